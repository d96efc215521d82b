/*
 * Shows the level alarms, the bad-status alarm and the rate-of-change alarm in one table, with two
 * extra columns whose meaning depends on the row: limit and deadband for a level, change and time
 * for the rate of change. Other cells go to TableModelBase. Edits in the first extra column and
 * switching an alarm on or off lead to checkLevelOrder, which posts or clears one message but
 * never refuses a value.
 */
#include "source/dialog/plugins/alarming/_AnalogTableModel.h"

#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "source/dialog/plugins/alarming/ROCAlarm.h"
#include "source/dialog/plugins/alarming/_ModuleState.h"

#include <limits>

namespace vel::variable::dialog::plugins {
namespace {

constexpr int levelModelColumn = firstKindColumn + LevelColumn;

std::unique_ptr<Alarm> makeLevel(const LevelDefault& level)
{
    return std::make_unique<AnalogAlarm>(false, level.typeText, level.id, level.id, level.limit, 1.0, defaultPriority,
                                         defaultAckType, "", "", defaultAllowLog);
}

} // namespace

AnalogTableModel::AnalogTableModel(QObject* parent)
    : TableModelBase(parent, {QObject::tr("Level/Change"), QObject::tr("Deadband/Time")})
{
    std::vector<std::unique_ptr<Alarm>> rows;
    // The levels must come first and in falling order: followDataType and checkLevelOrder cast
    // rows 0 to levelCount - 1 to AnalogAlarm without looking at the kind.
    for (const LevelDefault& level : levelDefaults)
        rows.push_back(makeLevel(level));
    rows.push_back(makeBadStatusAlarm());
    rows.push_back(std::make_unique<ROCAlarm>(false, "ROC", 1.0, 1u, defaultPriority, defaultAckType, "", "",
                                              defaultAllowLog));
    setAlarms(std::move(rows));
    // The base class handles the check box, so its signal is how this model learns of the change.
    connect(this, &TableModelBase::alarmEnabled, this, &AnalogTableModel::onAlarmEnabled);
}

QVariant AnalogTableModel::data(const QModelIndex& index, int role) const
{
    const int j = kindColumn(index);
    // Other roles of these cells, such as the check state, are left to the base, which has nothing
    // to show for them.
    if (j < 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return TableModelBase::data(index, role);
    const Alarm* alarm = alarmAt(index.row());
    if (alarm->kind() == AnalogLevelAlarmKind) {
        const auto* a = static_cast<const AnalogAlarm*>(alarm);
        return j == LevelColumn ? a->limit() : a->deadband();
    }
    if (alarm->kind() == RateOfChangeAlarmKind) {
        const auto* a = static_cast<const ROCAlarm*>(alarm);
        // Both branches are wrapped because a bare double and uint would merge into a double.
        return j == LevelColumn ? QVariant(a->change()) : QVariant(uint(a->time()));
    }
    return QVariant();
}

bool AnalogTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Unlike the base, this path compares no names, as none can change here.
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
        j == LevelColumn ? a->setLimit(a->limitForType(v)) : a->setDeadband(v);
    } else if (alarm->kind() == RateOfChangeAlarmKind) {
        auto* a = static_cast<ROCAlarm*>(alarm);
        if (j == LevelColumn) {
            const double v = value.toDouble(&ok);
            if (!ok)
                return false;
            a->setChange(v);
        } else {
            // A negative number or other text that does not convert is refused and the old time
            // stays.
            const uint v = value.toUInt(&ok);
            if (!ok)
                return false;
            a->setTime(v);
        }
    } else {
        return false;
    }
    // No dataChanged, as in every kind-specific cell (see BooleanTableModel::setData).
    if (j == LevelColumn)
        checkLevelOrder();
    return true;
}

Qt::ItemFlags AnalogTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = TableModelBase::flags(index);
    // The bad-status row has neither value, so its two cells are empty and cannot be edited.
    if (kindColumn(index) >= 0 && alarmAt(index.row())->kind() == BadStatusAlarmKind)
        f &= ~Qt::ItemIsEditable;
    return f;
}

// Like a load, this checks nothing: a limit moved into the new range is shown at once.
void AnalogTableModel::followDataType(VariablePropertyStore* store)
{
    for (int row = 0; row < levelCount; ++row)
        static_cast<AnalogAlarm*>(alarmAt(row))->followDataType(store);
    // Only the limits are announced, since the type affects no other column here.
    emit dataChanged(index(0, levelModelColumn), index(levelCount - 1, levelModelColumn));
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
    for (int row = 0; row < levelCount && !failed; ++row) {
        const auto* alarm = static_cast<const AnalogAlarm*>(alarmAt(row));
        // A disabled level is skipped without touching previous, so its neighbours are compared
        // with each other.
        if (!alarm->isEnabled())
            continue;
        const double v = alarm->limit();
        // With 90, 75, 25 and 10 all enabled the order holds. Raising HI from 75 to 90 fails,
        // because equal limits count as out of order; with HI_HI disabled, that same 90 is
        // compared with infinity and passes if it is within range.
        failed = v < alarm->lowestLimit() || v > alarm->highestLimit() || v >= previous;
        previous = v;
    }
    // Cleared on success too, so the message goes away once the order is right.
    clearValidationMessage(m_levelMessageId);
    if (failed)
        m_levelMessageId = postValidationMessage(QObject::tr("Alarm levels should be HI_HI > HI > LO > LO_LO."));
}

} // namespace vel::variable::dialog::plugins
