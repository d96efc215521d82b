#pragma once

#include "source/dialog/plugins/alarming/TableModelBase.h"

namespace vel::variable::dialog::plugins {

// The alarms of a boolean variable: the boolean alarm with its "Alarm On"
// state, and bad status.
class BooleanTableModel : public TableModelBase
{
    Q_OBJECT

public:
    explicit BooleanTableModel(QObject* parent);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

} // namespace vel::variable::dialog::plugins
