/*
 * Adds the alarm-on state to the common alarm settings and carries it to and from the property
 * store. load and save run the base version first, then handle this one field.
 */
#include "source/dialog/plugins/alarming/BooleanAlarm.h"

#include <utility>

namespace vel::variable::dialog::plugins {

// id is copied, not moved, because the base constructor gets it twice.
BooleanAlarm::BooleanAlarm(bool enabled, QString id, QString alarmOn, std::int32_t priority, QString ackType,
                           QString area, QString description, bool allowLog)
    : Alarm(enabled, BooleanAlarmKind, QStringLiteral("Boolean"), id, id, priority, std::move(ackType),
            std::move(area), std::move(description), allowLog)
    , m_alarmOn(std::move(alarmOn))
{
}

const QString& BooleanAlarm::alarmOn() const { return m_alarmOn; }
void BooleanAlarm::setAlarmOn(const QString& alarmOn) { m_alarmOn = alarmOn; }

void BooleanAlarm::load(VariablePropertyStore* store)
{
    Alarm::load(store);
    // The default goes in along with the member, and readString's answer is passed on as the shown
    // change.
    noteShownChange(readString(store, AlarmOnField, defaultBooleanAlarmOn, m_alarmOn));
}

// The alarm-on state is written also while the alarm is disabled.
void BooleanAlarm::save(VariablePropertyStore* store)
{
    Alarm::save(store);
    writeString(store, AlarmOnField, m_alarmOn);
}

} // namespace vel::variable::dialog::plugins
