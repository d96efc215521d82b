#pragma once

#include "source/dialog/plugins/alarming/TableModelBase.h"

namespace vel::variable::dialog::plugins {

// The alarms of a bit-array variable: the bit-array alarm with its "Alarm On"
// state and the "Invert" and "Mask" masks (shown as 0x%08x), and bad status.
class BitArrayTableModel : public TableModelBase
{
    Q_OBJECT

public:
    explicit BitArrayTableModel(QObject* parent);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

} // namespace vel::variable::dialog::plugins
