/*
 * Edits a priority in a spin box limited to the allowed range. A digit that would pass the range
 * is refused while typing, and the commit then stores the bound through RangeHint.
 */
#include "source/dialog/plugins/alarming/_PriorityItemDelegate.h"

#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_RangeHint.h"

#include <QSpinBox>

namespace vel::variable::dialog::plugins {

QWidget* PriorityItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* spin = new QSpinBox(parent);
    spin->setRange(lowestPriority, highestPriority);
    RangeHint::attach(spin);
    return spin;
}

void PriorityItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<QSpinBox*>(editor)->setValue(int(index.data(Qt::DisplayRole).toUInt()));
}

void PriorityItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* spin = static_cast<QSpinBox*>(editor);
    // With 5000 typed, the last 0 is refused and 500 shows; settling first makes value() the
    // bound, 1000.
    RangeHint::settle(spin);
    model->setData(index, spin->value(), Qt::EditRole);
}

} // namespace vel::variable::dialog::plugins
