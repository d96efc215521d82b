#include "source/dialog/plugins/alarming/AnalogAlarm.h"

#include "source/dialog/DeadbandPercent.h"
#include "source/dialog/HostContext.h"
#include "source/dialog/HostEnvironment.h"
#include "source/dialog/VariablePropertyStore.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_ModuleState.h"

#include <cmath>
#include <utility>

namespace vel::variable::dialog::plugins {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

AnalogAlarm::AnalogAlarm(bool enabled, QString typeText, QString id, QString name, double limit, double deadband,
                         std::int32_t priority, QString ackType, QString area, QString description, bool allowLog)
    : Alarm(enabled, AnalogLevelAlarmKind, std::move(typeText), std::move(id), std::move(name), priority,
            std::move(ackType), std::move(area), std::move(description), allowLog)
    , m_limit(limit)
    , m_unfittedLimit(limit)
    , m_deadband(deadband)
    , m_deadbandFraction(deadbandFraction(deadband))
{
}

const double& AnalogAlarm::limit() const { return m_limit; }

const double& AnalogAlarm::deadband() const
{
    if (m_deadbandPending) {
        m_deadband = deadbandPercent(m_deadbandFraction);
        m_deadbandPending = false;
    }
    return m_deadband;
}

void AnalogAlarm::setLimit(const double& limit)
{
    m_limit = limit;
    m_unfittedLimit = limit;
}

// The same percent again keeps the stored fraction: 0.007 is written back as read.
void AnalogAlarm::setDeadband(const double& deadband)
{
    const double shown = this->deadband();
    const bool same = deadband == shown || (std::isnan(deadband) && std::isnan(shown));
    if (same)
        return;
    m_deadband = deadband;
    m_deadbandFraction = deadbandFraction(deadband);
}

double AnalogAlarm::limitForType(double limit) const
{
    if (limit > m_highestLimit)
        limit = m_highestLimit;
    if (limit < m_lowestLimit)
        limit = m_lowestLimit;
    return m_wholeLimits ? std::floor(limit + 0.5) : limit;
}

void AnalogAlarm::load(VariablePropertyStore* store)
{
    // What the row shows before: the limit fitted to a type, and the deadband,
    // still its stored fraction unless worked out (shown) or typed since. The
    // percent of the new fraction is worked out here only in that case, and
    // left to be worked out when shown: a bulk load never converts.
    const double limit = m_limit;
    const double lowest = m_lowestLimit;
    const double highest = m_highestLimit;
    const std::int32_t code = m_dataTypeCode;
    const bool whole = m_wholeLimits;
    const double fraction = m_deadbandFraction;
    const bool deadbandAsStored = m_deadbandPending;
    const double shownDeadband = m_deadband;
    Alarm::load(store);

    double stored = 0.0;
    if (store->getDouble(key(LimitField), &stored)) {
        m_limit = stored;
    } else {
        for (const LevelDefault& level : levelDefaults)
            if (typeText() == QLatin1String(level.typeText))
                m_limit = level.limit;
    }
    m_unfittedLimit = m_limit;

    double deadband = defaultDeadband;
    store->getDouble(key(DeadbandField), &deadband);
    m_deadbandFraction = deadband;
    m_deadbandPending = true;
    followDataType(store);
    noteShownChange(!sameBits(limit, m_limit) || !sameBits(lowest, m_lowestLimit) || !sameBits(highest, m_highestLimit)
                    || code != m_dataTypeCode || whole != m_wholeLimits
                    || (deadbandAsStored ? !sameBits(fraction, m_deadbandFraction)
                                         : !sameBits(shownDeadband, deadbandPercent(m_deadbandFraction))));
}

void AnalogAlarm::followDataType(VariablePropertyStore* store)
{
    m_lowestLimit = -infinity;
    m_highestLimit = infinity;
    m_wholeLimits = false;
    // A host that cannot classify the type leaves the limit as loaded or set.
    if (currentHostContext->environment()->classifyType(store->dataType(), &m_dataTypeCode, nullptr, nullptr) != 0) {
        m_limit = m_unfittedLimit;
        return;
    }

    const LimitRange range = limitRangeOf(m_dataTypeCode);
    m_lowestLimit = range.lowest;
    m_highestLimit = range.highest;
    m_wholeLimits = !isFloatingPointType(m_dataTypeCode);
    m_limit = limitForType(m_unfittedLimit);
}

void AnalogAlarm::save(VariablePropertyStore* store)
{
    Alarm::save(store);
    if (!isEnabled())
        return;
    store->setDouble(key(LimitField), &m_limit);
    store->setDouble(key(DeadbandField), &m_deadbandFraction);
}

} // namespace vel::variable::dialog::plugins
