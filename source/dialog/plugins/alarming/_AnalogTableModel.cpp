#include "source/dialog/plugins/alarming/_AnalogTableModel.h"

#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "source/dialog/plugins/alarming/BadStatusAlarm.h"
#include "source/dialog/plugins/alarming/ROCAlarm.h"

#include <limits>

namespace vel::variable::dialog::plugins {
namespace {

constexpr int levelRows = 4; // HI_HI, HI, LO, LO_LO lead the table
constexpr int levelColumn = 3; // "Level/Change"

std::unique_ptr<Alarm> level(const char* typeText, const char* id, double limit)
{
    return std::make_unique<AnalogAlarm>(false, typeText, id, id, limit, 1.0, 1, "Auto", "", "", true);
}

} // namespace

AnalogTableModel::AnalogTableModel(QObject* parent)
    : TableModelBase(parent, {QObject::tr("Level/Change"), QObject::tr("Deadband/Time")})
{
    std::vector<std::unique_ptr<Alarm>> rows;
    rows.push_back(level("HI_HI", "HiHi", 90.0));
    rows.push_back(level("HI", "Hi", 75.0));
    rows.push_back(level("LO", "Lo", 25.0));
    rows.push_back(level("LO_LO", "LoLo", 10.0));
    rows.push_back(std::make_unique<BadStatusAlarm>(false, "Status", 1, "Auto", "", "", true));
    rows.push_back(std::make_unique<ROCAlarm>(false, "ROC", 1.0, 1u, 1, "Auto", "", "", true));
    setAlarms(std::move(rows));
    connect(this, &TableModelBase::alarmEnabled, this, &AnalogTableModel::onAlarmEnabled);
}

QVariant AnalogTableModel::data(const QModelIndex& index, int role) const
{
    const int j = kindColumn(index);
    if (j < 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return TableModelBase::data(index, role);
    const Alarm* alarm = alarmAt(index.row());
    if (alarm->kind() == AnalogLevelAlarmKind) {
        const auto* a = static_cast<const AnalogAlarm*>(alarm);
        return j == 0 ? a->limit() : a->deadband();
    }
    if (alarm->kind() == RateOfChangeAlarmKind) {
        const auto* a = static_cast<const ROCAlarm*>(alarm);
        return j == 0 ? QVariant(a->change()) : QVariant(uint(a->time()));
    }
    return QVariant();
}

bool AnalogTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int j = kindColumn(index);
    if (j < 0 || role != Qt::EditRole)
        return TableModelBase::setData(index, value, role);
    Alarm* alarm = alarmAt(index.row());
    bool ok = false;
    if (alarm->kind() == AnalogLevelAlarmKind) {
        const double v = value.toDouble(&ok);
        if (!ok)
            return false;
        auto* a = static_cast<AnalogAlarm*>(alarm);
        // A limit is kept as the next load would show it, so that what is stored is what shows.
        j == 0 ? a->setLimit(a->limitForType(v)) : a->setDeadband(v);
    } else if (alarm->kind() == RateOfChangeAlarmKind) {
        auto* a = static_cast<ROCAlarm*>(alarm);
        if (j == 0) {
            const double v = value.toDouble(&ok);
            if (!ok)
                return false;
            a->setChange(v);
        } else {
            const uint v = value.toUInt(&ok);
            if (!ok)
                return false;
            a->setTime(v);
        }
    } else {
        return false;
    }
    if (j == 0)
        checkLevelOrder();
    return true;
}

Qt::ItemFlags AnalogTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TableModelBase::flags(index);
    if (kindColumn(index) >= 0 && alarmAt(index.row())->kind() == BadStatusAlarmKind)
        f &= ~Qt::ItemIsEditable;
    return f;
}

// Like a load, this checks nothing: a limit moved into the new range is shown at once.
void AnalogTableModel::followDataType(VariablePropertyStore* store)
{
    for (int row = 0; row < levelRows; ++row)
        static_cast<AnalogAlarm*>(alarmAt(row))->followDataType(store);
    emit dataChanged(index(0, levelColumn), index(levelRows - 1, levelColumn));
}

void AnalogTableModel::onAlarmEnabled(const Alarm*, bool)
{
    checkLevelOrder();
}

void AnalogTableModel::checkLevelOrder()
{
    // Strictly falling among the enabled levels, each within its type's range.
    // NaN compares false everywhere, so it breaks nothing.
    double previous = std::numeric_limits<double>::infinity();
    bool failed = false;
    for (int row = 0; row < levelRows && !failed; ++row) {
        const auto* alarm = static_cast<const AnalogAlarm*>(alarmAt(row));
        if (!alarm->isEnabled())
            continue;
        const double v = alarm->limit();
        failed = v < alarm->lowestLimit() || v > alarm->highestLimit() || v >= previous;
        previous = v;
    }
    clearValidationMessage(m_levelMessageId);
    if (failed)
        m_levelMessageId = postValidationMessage(QObject::tr("Alarm levels should be HI_HI > HI > LO > LO_LO."));
}

} // namespace vel::variable::dialog::plugins
