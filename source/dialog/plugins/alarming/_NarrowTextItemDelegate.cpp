#include "source/dialog/plugins/alarming/_NarrowTextItemDelegate.h"

#include "source/dialog/plugins/alarming/_NarrowTextValidator.h"

#include <QLineEdit>

namespace vel::variable::dialog::plugins {

NarrowTextItemDelegate::NarrowTextItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* NarrowTextItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setValidator(new NarrowTextValidator(line));
    return editor;
}

} // namespace vel::variable::dialog::plugins
