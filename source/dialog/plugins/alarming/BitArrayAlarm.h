#pragma once

#include "source/dialog/plugins/alarming/Alarm.h"

namespace vel::variable::dialog::plugins {

// The alarm of a bit-array variable: the state in which it is raised, and
// the invert and select masks.
class BitArrayAlarm : public Alarm
{
public:
    BitArrayAlarm(bool enabled, QString id, QString alarmOn, std::uint32_t invertMask, std::uint32_t selectMask,
                  std::int32_t priority, QString ackType, QString area, QString description, bool allowLog);

    void load(VariablePropertyStore* store) override;
    void save(VariablePropertyStore* store) override;

    virtual const std::uint32_t& invertMask() const;
    virtual void setInvertMask(const std::uint32_t& mask);
    virtual const std::uint32_t& selectMask() const;
    virtual void setSelectMask(const std::uint32_t& mask);
    virtual const QString& alarmOn() const;
    virtual void setAlarmOn(const QString& alarmOn);

private:
    QString m_alarmOn;
    std::uint32_t m_invertMask;
    std::uint32_t m_selectMask;
};

} // namespace vel::variable::dialog::plugins
