/*
 * Adds a change and a time to the common alarm settings and stores them under keys with a prefix
 * of their own. load and save run the base version first; load then reports each value that
 * differs from the one held.
 */
#include "source/dialog/plugins/alarming/ROCAlarm.h"

#include "source/dialog/VariablePropertyStore.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"

#include <QObject>

#include <utility>

namespace vel::variable::dialog::plugins {
namespace {

const vel::kor::SharedString rocPrefix(rocKeyPrefix);

} // namespace

ROCAlarm::ROCAlarm(bool enabled, QString id, double change, std::uint32_t time, std::int32_t priority,
                   QString ackType, QString area, QString description, bool allowLog)
    : Alarm(enabled, RateOfChangeAlarmKind, QObject::tr("Rate of Change"), id, id, priority, std::move(ackType),
            std::move(area), std::move(description), allowLog)
    , m_change(change)
    , m_time(time)
{
}

const vel::kor::SharedString& ROCAlarm::keyPrefix() const
{
    return rocPrefix;
}

const double& ROCAlarm::change() const { return m_change; }
const std::uint32_t& ROCAlarm::time() const { return m_time; }
void ROCAlarm::setChange(const double& change) { m_change = change; }
void ROCAlarm::setTime(const std::uint32_t& time) { m_time = time; }

void ROCAlarm::load(VariablePropertyStore* store)
{
    Alarm::load(store);
    // Starts as the default, which therefore remains if getDouble writes nothing.
    double change = defaultRateOfChange;
    store->getDouble(key(ROCChangeField), &change);
    // A plain != would report a NaN as changed on every load.
    noteShownChange(!sameBits(change, m_change));
    m_change = change;
    std::uint32_t time = defaultRateTime;
    store->getUInt32(key(ROCTimeField), &time);
    noteShownChange(time != m_time);
    m_time = time;
}

void ROCAlarm::save(VariablePropertyStore* store)
{
    Alarm::save(store);
    // The change and time of a disabled alarm are not written, though Alarm::save has already run.
    if (!isEnabled())
        return;
    store->setDouble(key(ROCChangeField), &m_change);
    store->setUInt32(key(ROCTimeField), &m_time);
}

} // namespace vel::variable::dialog::plugins
