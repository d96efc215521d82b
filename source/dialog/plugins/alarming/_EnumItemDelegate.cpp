/*
 * Edits a cell with a combo box whose texts are fixed at construction. The shared choice functions
 * cast the editor to QComboBox unchecked, so setEditorData and setModelData must be given an
 * editor from createEditor.
 */
#include "source/dialog/plugins/alarming/_EnumItemDelegate.h"

#include "source/dialog/plugins/alarming/_ChoiceEditor.h"

namespace vel::variable::dialog::plugins {

EnumItemDelegate::EnumItemDelegate(const QStringList& choices, QObject* parent)
    : QItemDelegate(parent)
    , m_choices(choices)
{
}

// The index is ignored: each cell served by one delegate offers the same choices.
QWidget* EnumItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return createChoiceEditor(parent, m_choices);
}

void EnumItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    setChoiceEditorData(editor, index);
}

void EnumItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    setChoiceModelData(editor, model, index);
}

} // namespace vel::variable::dialog::plugins
