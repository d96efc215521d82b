#pragma once

#include "source/dialog/AlarmingDefinitions.h"
#include "vel/kor/SharedString.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace vel::variable::dialog {
class VariablePropertyStore;
}

namespace vel::variable::dialog::plugins {

// The kind of an alarm record; models and delegates tell the kinds apart by it.
enum AlarmKind : std::int32_t {
    AnalogLevelAlarmKind = 1,
    BadStatusAlarmKind = 2,
    RateOfChangeAlarmKind = 3,
    BooleanAlarmKind = 4,
    BitArrayAlarmKind = 5,
};

// One alarm of the variable being edited: the settings every alarm has, its
// property keys ("Alarming:" + id + suffix), and loading and saving them.
class Alarm
{
public:
    Alarm(bool enabled, std::int32_t kind, QString typeText, QString id, QString name, std::int32_t priority,
          QString ackType, QString area, QString description, bool allowLog);
    Alarm(const Alarm&) = delete;
    Alarm& operator=(const Alarm&) = delete;

    // The getters answer references to the members, valid while the alarm lives:
    // the records' virtual operations are called by their order and signature.
    virtual const bool& isEnabled() const;
    virtual const std::int32_t& kind() const;
    virtual const QString& typeText() const;
    virtual const QString& name() const;
    virtual const std::int32_t& priority() const;
    virtual const QString& ackType() const;
    virtual const QString& area() const;
    virtual const QString& description() const;
    virtual const bool& allowLog() const;
    virtual void setEnabled(const bool& enabled);
    virtual void setTypeText(const QString& typeText);
    virtual void setName(const QString& name);
    virtual void setPriority(const std::int32_t& priority);
    virtual void setAckType(const QString& ackType);
    virtual void setArea(const QString& area);
    virtual void setDescription(const QString& description);
    virtual void setAllowLog(const bool& allowLog);
    // Fetched from the host's property definitions on the first call, then kept.
    virtual const QStringList& ackTypeChoices();
    virtual const vel::kor::SharedString& keyPrefix() const;
    virtual void load(VariablePropertyStore* store);
    virtual void save(VariablePropertyStore* store);
    virtual ~Alarm();

    // Whether the last load changed a value the table shows (its text, check
    // state or enabled state); a load of what the row shows already did not.
    bool loadChangedShown() const { return m_loadChangedShown; }

protected:
    // The fields an alarm keeps in the store, each under prefix + suffix.
    using Field = AlarmField;
    static constexpr int FieldCount = AlarmFieldCount;

    // The key of a field. Keys are the same for every variable: each is built once.
    const vel::kor::SharedString& key(Field field) const
    {
        const std::unique_ptr<vel::kor::SharedString>& built = m_keys[std::size_t(field)];
        return built ? *built : buildKey(field);
    }
    // A string property into target, or preset when the store has none; true
    // when target changed.
    bool readString(VariablePropertyStore* store, Field field, const char* preset, QString& target);
    // A kind's load tells of the values it shows; the common load starts afresh.
    void noteShownChange(bool changed) { m_loadChangedShown = m_loadChangedShown || changed; }
    // Two doubles that show alike: the same bits (a NaN as itself, -0 apart from 0).
    static bool sameBits(double a, double b);
    void writeString(VariablePropertyStore* store, Field field, const QString& value);

private:
    bool m_enabled;
    std::int32_t m_kind;
    QString m_typeText;
    QString m_name;
    std::int32_t m_priority;
    QString m_ackType;
    QString m_area;
    QString m_description;
    bool m_allowLog;
    vel::kor::SharedString m_keyPrefix;
    vel::kor::SharedString m_id;
    bool m_ackChoicesFetched = false;
    QStringList m_ackChoices;
    mutable std::array<std::unique_ptr<vel::kor::SharedString>, FieldCount> m_keys;
    // The narrow text of each string field as last read or written: one buffer
    // a field, so that its length, much the same from variable to variable,
    // fits the buffer again and the store's copy into it allocates nothing.
    std::array<vel::kor::SharedString, 5> m_texts;
    bool m_loadChangedShown = false;
    vel::kor::SharedString& textOf(Field field);
    const vel::kor::SharedString& buildKey(Field field) const;
};

} // namespace vel::variable::dialog::plugins
