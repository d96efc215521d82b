/*
 * Adds a validator and a hint to the line edit that the base delegate creates, and leaves loading
 * and committing to the base class.
 */
#include "source/dialog/plugins/alarming/_NarrowTextItemDelegate.h"

#include "source/dialog/plugins/alarming/_NarrowTextHint.h"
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
    // An editor of another type, or none at all, is passed on unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // The line edit owns the validator, so the pointer the hint keeps to it stays good while
        // the user types.
        auto* validator = new NarrowTextValidator(line);
        line->setValidator(validator);
        NarrowTextHint::attach(line, validator);
    }
    return editor;
}

} // namespace vel::variable::dialog::plugins
