#pragma once

#include "source/dialog/plugins/alarming/Alarm.h"

#include <limits>

namespace vel::variable::dialog::plugins {

// A level alarm (HI_HI, HI, LO, LO_LO): a limit in the variable's units and a
// deadband in percent. Each load learns the variable's type from the host,
// clamps the limit into its range and rounds it for integer types. The deadband
// keeps the fraction it was stored as until a different percent is set.
class AnalogAlarm : public Alarm
{
public:
    AnalogAlarm(bool enabled, QString typeText, QString id, QString name, double limit, double deadband,
                std::int32_t priority, QString ackType, QString area, QString description, bool allowLog);

    void load(VariablePropertyStore* store) override;
    void save(VariablePropertyStore* store) override;

    virtual const double& limit() const;
    virtual const double& deadband() const;
    virtual void setLimit(const double& limit);
    virtual void setDeadband(const double& deadband);

    double lowestLimit() const { return m_lowestLimit; }
    double highestLimit() const { return m_highestLimit; }
    std::int32_t dataTypeCode() const { return m_dataTypeCode; }
    // limit as a load would keep it for the variable's type: clamped, and whole for integer types.
    double limitForType(double limit) const;
    // Learns the variable's type from the host again and keeps the limit within it, as load does.
    // The limit is fitted from the one loaded or last set, so that a type changed
    // and changed back shows that limit again (80.5 through int8 stays 80.5).
    void followDataType(VariablePropertyStore* store);

private:
    double m_limit;
    // The limit as loaded or last set, before any type fitted it.
    double m_unfittedLimit;
    // The percent is worked out from the stored fraction when first asked for:
    // a load and save that show nothing need not convert.
    mutable double m_deadband;
    mutable bool m_deadbandPending = false;
    // What save writes for the deadband.
    double m_deadbandFraction;
    // Until the first load: unbounded, and a floating-point type.
    double m_lowestLimit = -std::numeric_limits<double>::infinity();
    double m_highestLimit = std::numeric_limits<double>::infinity();
    std::int32_t m_dataTypeCode = 0;
    bool m_wholeLimits = false;
};

} // namespace vel::variable::dialog::plugins
