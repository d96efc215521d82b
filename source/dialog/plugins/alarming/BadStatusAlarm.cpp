/*
 * Defines an alarm whose store keys start with one fixed prefix, whatever its id.
 */
#include "source/dialog/plugins/alarming/BadStatusAlarm.h"

#include "source/dialog/plugins/alarming/_AlarmingConstants.h"

#include <QObject>

#include <utility>

namespace vel::variable::dialog::plugins {
namespace {

const vel::kor::SharedString statusPrefix(statusKeyPrefix);

} // namespace

// id is copied as both id and name; moving it could leave the other argument empty.
BadStatusAlarm::BadStatusAlarm(bool enabled, QString id, std::int32_t priority, QString ackType, QString area,
                               QString description, bool allowLog)
    : Alarm(enabled, BadStatusAlarmKind, QObject::tr("Bad Status"), id, id, priority, std::move(ackType),
            std::move(area), std::move(description), allowLog)
{
}

const vel::kor::SharedString& BadStatusAlarm::keyPrefix() const
{
    // Equal for each instance, so the page's key set holds it once.
    return statusPrefix;
}

} // namespace vel::variable::dialog::plugins
