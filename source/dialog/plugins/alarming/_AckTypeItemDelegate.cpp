/*
 * Edits the acknowledge type with a choice editor. createEditor asks the alarm of the edited row
 * for its choices, so the list can differ between rows, and gets an empty list when the index
 * belongs to no alarm table. The other two methods use the shared choice-editor helpers.
 */
#include "source/dialog/plugins/alarming/_AckTypeItemDelegate.h"

#include "source/dialog/plugins/alarming/TableModelBase.h"
#include "source/dialog/plugins/alarming/_ChoiceEditor.h"

namespace vel::variable::dialog::plugins {

QWidget* AckTypeItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const
{
    Alarm* alarm = TableModelBase::alarmOf(index);
    return createChoiceEditor(parent, alarm ? alarm->ackTypeChoices() : QStringList());
}

void AckTypeItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    setChoiceEditorData(editor, index);
}

void AckTypeItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    setChoiceModelData(editor, model, index);
}

} // namespace vel::variable::dialog::plugins
