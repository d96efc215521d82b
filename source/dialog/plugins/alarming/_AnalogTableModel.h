#pragma once

#include "source/dialog/plugins/alarming/TableModelBase.h"

namespace vel::variable::dialog::plugins {

// The alarms of a numeric variable: HI_HI, HI, LO, LO_LO, bad status and rate
// of change, with "Level/Change" and "Deadband/Time". Checks that the enabled
// levels fall strictly and lie in the range of the variable's type.
class AnalogTableModel : public TableModelBase
{
    Q_OBJECT

public:
    explicit AnalogTableModel(QObject* parent);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void followDataType(VariablePropertyStore* store) override;

private slots:
    void onAlarmEnabled(const vel::variable::dialog::plugins::Alarm*, bool);

private:
    void checkLevelOrder();

    std::int32_t m_levelMessageId = -1;
};

} // namespace vel::variable::dialog::plugins
