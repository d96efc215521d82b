/*
 * Holds the change and the time beside the settings of Alarm, and overrides keyPrefix, load and
 * save to store them under their own prefix. AnalogTableModel shows the two values in its
 * kind-specific columns and edits them through the setters.
 */
#pragma once

#include "source/dialog/plugins/alarming/Alarm.h"

namespace vel::variable::dialog::plugins {

// The rate-of-change alarm of a numeric variable: a change within a time.
class ROCAlarm : public Alarm
{
public:
    ROCAlarm(bool enabled, QString id, double change, std::uint32_t time, std::int32_t priority, QString ackType,
             QString area, QString description, bool allowLog);

    const vel::kor::SharedString& keyPrefix() const override;
    void load(VariablePropertyStore* store) override;
    void save(VariablePropertyStore* store) override;

    virtual const double& change() const;
    virtual const std::uint32_t& time() const;
    virtual void setChange(const double& change);
    virtual void setTime(const std::uint32_t& time);

private:
    double m_change;
    std::uint32_t m_time;
};

} // namespace vel::variable::dialog::plugins
