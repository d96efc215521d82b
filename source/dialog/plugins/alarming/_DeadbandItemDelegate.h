#pragma once

#include <QItemDelegate>

namespace vel::variable::dialog::plugins {

// Edits "Deadband/Time": a level alarm's deadband in percent (0 to 100) or the
// rate-of-change alarm's time (0 to 2147483647). An unchanged value is not written.
class DeadbandItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // A deadband's cell shows its unit, as its editor does.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                     const QString& text) const override;

private:
    // Set while a deadband's cell paints: drawDisplay, which draws its text, is not told the cell.
    mutable bool m_paintingPercent = false;
};

} // namespace vel::variable::dialog::plugins
