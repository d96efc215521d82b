#pragma once

#include "source/dialog/plugins/alarming/Alarm.h"

namespace vel::variable::dialog::plugins {

// The alarm on a bad status of the variable; every table has one, and all
// share its keys.
class BadStatusAlarm : public Alarm
{
public:
    BadStatusAlarm(bool enabled, QString id, std::int32_t priority, QString ackType, QString area,
                   QString description, bool allowLog);

    const vel::kor::SharedString& keyPrefix() const override;
};

} // namespace vel::variable::dialog::plugins
