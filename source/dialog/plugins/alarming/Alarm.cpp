/*
 * Holds one alarm's common settings in memory and moves them between the variable's property store
 * and the members a table row shows. Loading presets each value with its default, lets the store
 * overwrite it and records whether a shown value changed; saving writes the members back. Both
 * reach the store through keys built on first use from the alarm's prefix and a field suffix.
 * String fields pass through narrow buffers that are reused from one load or save to the next.
 */
#include "source/dialog/plugins/alarming/Alarm.h"

#include "source/dialog/VariablePropertyStore.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_ModuleState.h"
#include "source/dialog/plugins/alarming/_NarrowText.h"

#include <cstring>
#include <utility>

namespace vel::variable::dialog::plugins {

using vel::kor::SharedString;

// The id is converted twice, for the prefix and for m_id, so it is not moved from like the other
// texts. An id of "HiHi" gives the prefix "Alarming:HiHi".
Alarm::Alarm(bool enabled, std::int32_t kind, QString typeText, QString id, QString name, std::int32_t priority,
             QString ackType, QString area, QString description, bool allowLog)
    : m_enabled(enabled)
    , m_kind(kind)
    , m_typeText(std::move(typeText))
    , m_name(std::move(name))
    , m_priority(priority)
    , m_ackType(std::move(ackType))
    , m_area(std::move(area))
    , m_description(std::move(description))
    , m_allowLog(allowLog)
    , m_keyPrefix(SharedString::concatenate(SharedString(alarmKeyPrefix), toNarrow(id).c_str()))
    , m_id(toNarrow(id))
{
}

Alarm::~Alarm() = default;

const bool& Alarm::isEnabled() const { return m_enabled; }
const std::int32_t& Alarm::kind() const { return m_kind; }
const QString& Alarm::typeText() const { return m_typeText; }
const QString& Alarm::name() const { return m_name; }
const std::int32_t& Alarm::priority() const { return m_priority; }
const QString& Alarm::ackType() const { return m_ackType; }
const QString& Alarm::area() const { return m_area; }
const QString& Alarm::description() const { return m_description; }
const bool& Alarm::allowLog() const { return m_allowLog; }
void Alarm::setEnabled(const bool& enabled) { m_enabled = enabled; }
void Alarm::setTypeText(const QString& typeText) { m_typeText = typeText; }
void Alarm::setName(const QString& name) { m_name = name; }
void Alarm::setPriority(const std::int32_t& priority) { m_priority = priority; }
void Alarm::setAckType(const QString& ackType) { m_ackType = ackType; }
void Alarm::setArea(const QString& area) { m_area = area; }
void Alarm::setDescription(const QString& description) { m_description = description; }
void Alarm::setAllowLog(const bool& allowLog) { m_allowLog = allowLog; }

const SharedString& Alarm::keyPrefix() const
{
    return m_keyPrefix;
}

const SharedString& Alarm::buildKey(Field field) const
{
    std::unique_ptr<SharedString>& key = m_keys[std::size_t(field)];
    // The field indexes both the key slots and alarmFieldSuffixes, so enum and suffixes must keep
    // the same order: "Alarming:HiHi" with PriorityField gives "Alarming:HiHi:Priority".
    key = std::make_unique<SharedString>(SharedString::concatenate(keyPrefix(), alarmFieldSuffixes[field]));
    return *key;
}

SharedString& Alarm::textOf(Field field)
{
    switch (field) {
    case NameField:
        return m_texts[0];
    case AckTypeField:
        return m_texts[1];
    case AreaField:
        return m_texts[2];
    case DescriptionField:
        return m_texts[3];
    // Every other field lands in this one buffer, so a kind with a second string field would need
    // a case of its own.
    default: // the alarm-on state, the one string of a kind
        return m_texts[4];
    }
}

bool Alarm::readString(VariablePropertyStore* store, Field field, const char* preset, QString& target)
{
    SharedString& text = textOf(field);
    // The buffer still holds the text of the last read or write. It must hold the preset before
    // getString, which leaves it untouched when the key is absent.
    text.clear();
    text.append(preset);
    store->getString(key(field), &text);
    return assignFromNarrow(target, text);
}

bool Alarm::sameBits(double a, double b)
{
    // With == a NaN would differ from itself and count as a change on every load.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void Alarm::writeString(VariablePropertyStore* store, Field field, const QString& value)
{
    SharedString& text = textOf(field);
    assignToNarrow(text, value);
    store->setString(key(field), &text);
}

const QStringList& Alarm::ackTypeChoices()
{
    if (m_ackChoicesFetched)
        return m_ackChoices;
    // Set before the fetch, so that an empty answer is kept too and not asked for again.
    m_ackChoicesFetched = true;
    m_ackChoices = hostEnumChoices(vel::kor::SharedWideString(key(AckTypeField)).c_str());
    return m_ackChoices;
}

void Alarm::load(VariablePropertyStore* store)
{
    // A kind's load must run this one before noting its own values, or this reset loses them.
    m_loadChangedShown = false;
    bool enabled = defaultEnabled;
    store->getBool(key(EnabledField), &enabled);
    noteShownChange(enabled != m_enabled);
    m_enabled = enabled;

    std::int32_t priority = defaultPriority;
    store->getInt32(key(PriorityField), &priority);
    // Clamped before the comparison: a stored 1500 becomes 1000 and is no change for a row that
    // already shows 1000.
    priority = priority < lowestPriority ? lowestPriority : priority > highestPriority ? highestPriority : priority;
    noteShownChange(priority != m_priority);
    m_priority = priority;

    // The read is an argument, so it runs even when a change is already noted.
    noteShownChange(readString(store, NameField, m_id.c_str(), m_name));
    noteShownChange(readString(store, AckTypeField, defaultAckType, m_ackType));
    noteShownChange(readString(store, AreaField, "", m_area));
    noteShownChange(readString(store, DescriptionField, "", m_description));

    bool allowLog = defaultAllowLog;
    store->getBool(key(AllowLogField), &allowLog);
    noteShownChange(allowLog != m_allowLog);
    m_allowLog = allowLog;
}

void Alarm::save(VariablePropertyStore* store)
{
    store->setBool(key(EnabledField), &m_enabled);
    // A disabled alarm writes only its Enabled key; whatever the store holds under the other keys
    // stays as it was.
    if (!m_enabled)
        return;
    writeString(store, NameField, m_name);
    store->setInt32(key(PriorityField), &m_priority);
    writeString(store, AckTypeField, m_ackType);
    writeString(store, AreaField, m_area);
    writeString(store, DescriptionField, m_description);
    store->setBool(key(AllowLogField), &m_allowLog);
}

} // namespace vel::variable::dialog::plugins
