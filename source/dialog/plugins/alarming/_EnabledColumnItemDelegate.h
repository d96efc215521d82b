#pragma once

#include <QApplication>
#include <QItemDelegate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace vel::variable::dialog::plugins {

// Paints a check-box cell as a check indicator centred in the cell (no text,
// no icon) and flips its check state on a mouse release over the indicator or
// on Space or Select.
class EnabledColumnItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Q_ASSERT(index.isValid());
        QStyleOptionViewItem opt = setOptions(index, option);
        opt.features = option.features;
        opt.locale = option.locale;
        opt.widget = option.widget;

        painter->save();
        if (hasClipping())
            painter->setClipRect(opt.rect);
        const QVariant value = index.data(Qt::CheckStateRole);
        const auto state = value.isValid() ? Qt::CheckState(value.toInt()) : Qt::Unchecked;
        drawBackground(painter, opt, index);
        drawCheck(painter, opt, opt.rect, state);
        drawFocus(painter, opt, opt.rect);
        painter->restore();
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        Q_ASSERT(event);
        Q_ASSERT(model);
        const Qt::ItemFlags flags = model->flags(index);
        if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
            return false;
        const QVariant value = index.data(Qt::CheckStateRole);
        if (!value.isValid())
            return false;
        // Any button toggles, not only the left one as in QItemDelegate: the page has always done so.
        if (event->type() == QEvent::MouseButtonRelease) {
            if (!indicatorRect(option).contains(static_cast<QMouseEvent*>(event)->pos()))
                return false;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Space && key != Qt::Key_Select)
                return false;
        } else {
            return false;
        }
        const Qt::CheckState next = value.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        return model->setData(index, int(next), Qt::CheckStateRole);
    }

protected:
    // The focus frame goes round the whole cell.
    void drawFocus(QPainter* painter, const QStyleOptionViewItem& option, const QRect&) const override
    {
        QItemDelegate::drawFocus(painter, option, option.rect);
    }

    // The indicator is centred in the cell, whatever rectangle is given.
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect&,
                   Qt::CheckState state) const override
    {
        QItemDelegate::drawCheck(painter, option, indicatorRect(option), state);
    }

private:
    // Shared by painting and hit-testing, so a click lands where the box is drawn.
    QRect indicatorRect(const QStyleOptionViewItem& option) const
    {
        // The application's style even without a widget in the option, so painting and hit-testing agree.
        const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, nullptr) + 1;
        const QRect inner = option.rect.adjusted(margin, 0, -margin, 0);
        const QSize size = doCheck(option, option.rect, Qt::Checked).size();
        return QStyle::alignedRect(option.direction, Qt::AlignHCenter | Qt::AlignVCenter, size, inner);
    }
};

} // namespace vel::variable::dialog::plugins
