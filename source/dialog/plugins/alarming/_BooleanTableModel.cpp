#include "source/dialog/plugins/alarming/_BooleanTableModel.h"

#include "source/dialog/plugins/alarming/BooleanAlarm.h"

namespace vel::variable::dialog::plugins {

BooleanTableModel::BooleanTableModel(QObject* parent)
    : TableModelBase(parent, {QObject::tr("Alarm On")})
{
    std::vector<std::unique_ptr<Alarm>> rows;
    rows.push_back(std::make_unique<BooleanAlarm>(defaultEnabled, "Boolean", defaultBooleanAlarmOn, defaultPriority, defaultAckType, "", "",
                                                  defaultAllowLog));
    rows.push_back(makeBadStatusAlarm());
    setAlarms(std::move(rows));
}

QVariant BooleanTableModel::data(const QModelIndex& index, int role) const
{
    if (kindColumn(index) < 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return TableModelBase::data(index, role);
    const Alarm* alarm = alarmAt(index.row());
    if (alarm->kind() != BooleanAlarmKind)
        return QVariant();
    return static_cast<const BooleanAlarm*>(alarm)->alarmOn();
}

// No dataChanged for a kind-specific cell: the view repaints it as its editor
// closes, and a table sends only the signals of its common columns.
bool BooleanTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (kindColumn(index) < 0 || role != Qt::EditRole)
        return TableModelBase::setData(index, value, role);
    Alarm* alarm = alarmAt(index.row());
    if (alarm->kind() != BooleanAlarmKind)
        return false;
    static_cast<BooleanAlarm*>(alarm)->setAlarmOn(value.toString());
    return true;
}

// Marked editable in every row; a disabled row's cell stays disabled.
Qt::ItemFlags BooleanTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TableModelBase::flags(index);
    if (kindColumn(index) >= 0)
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace vel::variable::dialog::plugins
