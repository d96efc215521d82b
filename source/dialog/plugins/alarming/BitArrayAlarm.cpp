/*
 * Holds a bit-array alarm's state and two 32-bit masks between store and table. load fills them
 * from the store, the setters change them in memory, and save writes them back after the base
 * alarm's part.
 */
#include "source/dialog/plugins/alarming/BitArrayAlarm.h"

#include "source/dialog/VariablePropertyStore.h"

#include <utility>

namespace vel::variable::dialog::plugins {

// id serves as both id and name, so it is copied; the strings used once are moved.
BitArrayAlarm::BitArrayAlarm(bool enabled, QString id, QString alarmOn, std::uint32_t invertMask,
                             std::uint32_t selectMask, std::int32_t priority, QString ackType, QString area,
                             QString description, bool allowLog)
    : Alarm(enabled, BitArrayAlarmKind, QStringLiteral("BitArray"), id, id, priority, std::move(ackType),
            std::move(area), std::move(description), allowLog)
    , m_alarmOn(std::move(alarmOn))
    , m_invertMask(invertMask)
    , m_selectMask(selectMask)
{
}

const std::uint32_t& BitArrayAlarm::invertMask() const { return m_invertMask; }
void BitArrayAlarm::setInvertMask(const std::uint32_t& mask) { m_invertMask = mask; }
const std::uint32_t& BitArrayAlarm::selectMask() const { return m_selectMask; }
void BitArrayAlarm::setSelectMask(const std::uint32_t& mask) { m_selectMask = mask; }
const QString& BitArrayAlarm::alarmOn() const { return m_alarmOn; }
void BitArrayAlarm::setAlarmOn(const QString& alarmOn) { m_alarmOn = alarmOn; }

// All three are read before any is stored, so a failure part-way keeps the old ones.
void BitArrayAlarm::load(VariablePropertyStore* store)
{
    Alarm::load(store);
    QString alarmOn;
    readString(store, AlarmOnField, defaultBitArrayAlarmOn, alarmOn);
    // Each mask starts at its default, which stands if the store writes no value.
    std::uint32_t invertMask = defaultInvertMask;
    store->getUInt32(key(InvertMaskField), &invertMask);
    std::uint32_t selectMask = defaultSelectMask;
    store->getUInt32(key(SelectMaskField), &selectMask);
    // Compared before the members are overwritten, or no difference could be found. With 0 held, a
    // loaded invert mask of 4 counts as a change; loading 4 again does not.
    noteShownChange(alarmOn != m_alarmOn || invertMask != m_invertMask || selectMask != m_selectMask);
    m_alarmOn = std::move(alarmOn);
    m_invertMask = invertMask;
    m_selectMask = selectMask;
}

// The state and masks are written also while the alarm is disabled.
void BitArrayAlarm::save(VariablePropertyStore* store)
{
    Alarm::save(store);
    writeString(store, AlarmOnField, m_alarmOn);
    // The masks go out as held, so a load followed by a save without edits writes back what was
    // read.
    store->setUInt32(key(InvertMaskField), &m_invertMask);
    store->setUInt32(key(SelectMaskField), &m_selectMask);
}

} // namespace vel::variable::dialog::plugins
