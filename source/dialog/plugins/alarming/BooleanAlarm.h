#pragma once

#include "source/dialog/plugins/alarming/Alarm.h"

namespace vel::variable::dialog::plugins {

// The alarm of a boolean variable: the state in which it is raised.
class BooleanAlarm : public Alarm
{
public:
    BooleanAlarm(bool enabled, QString id, QString alarmOn, std::int32_t priority, QString ackType, QString area,
                 QString description, bool allowLog);

    void load(VariablePropertyStore* store) override;
    void save(VariablePropertyStore* store) override;

    virtual const QString& alarmOn() const;
    virtual void setAlarmOn(const QString& alarmOn);

private:
    QString m_alarmOn;
};

} // namespace vel::variable::dialog::plugins
