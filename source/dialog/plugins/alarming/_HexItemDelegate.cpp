#include "source/dialog/plugins/alarming/_HexItemDelegate.h"

#include "source/dialog/plugins/alarming/HexSpinBox.h"
#include "source/dialog/plugins/alarming/_EditorWidth.h"
#include "source/dialog/plugins/alarming/_RangeHint.h"

namespace vel::variable::dialog::plugins {

QWidget* HexItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* spin = new HexSpinBox(parent);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Room for the widest mask, so that the text does not scroll while typing.
    keepTextInView(spin, HexSpinBox::textFromValue(0xffffffffu).toUpper());
    RangeHint::attach(spin);
    return spin;
}

void HexItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* spin = static_cast<HexSpinBox*>(editor);
    spin->setValue(index.data(Qt::EditRole).toUInt());
    // As the other spin boxes open: the value selected, ready to be typed over.
    spin->selectAll();
}

void HexItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, uint(static_cast<HexSpinBox*>(editor)->value()), Qt::EditRole);
}

} // namespace vel::variable::dialog::plugins
