#include "source/dialog/plugins/alarming/_HexItemDelegate.h"

#include "source/dialog/plugins/alarming/HexSpinBox.h"

namespace vel::variable::dialog::plugins {

QWidget* HexItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* spin = new HexSpinBox(parent);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return spin;
}

void HexItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<HexSpinBox*>(editor)->setValue(index.data(Qt::EditRole).toUInt());
}

void HexItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, uint(static_cast<HexSpinBox*>(editor)->value()), Qt::EditRole);
}

} // namespace vel::variable::dialog::plugins
