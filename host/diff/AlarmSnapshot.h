#pragma once

#include "project/PropertyMap.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace vel::host {

class HeadlessPage;
class ModuleLoader;
class Project;

// A project's alarms as the page shows them: each variable's records as the
// CSV export has them (its mapping of the page's table to texts), and the
// page's column titles. The properties the page does not show are kept
// aside, so that a diff can count their changes.
class AlarmSnapshot
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::AlarmSnapshot)

public:
    // The settings of an alarm, in the order of the page's columns.
    enum Field { Enabled, Name, Priority, AckType, Area, Description, Log, Level, Deadband, AlarmOn, Invert, Mask,
                 FieldCount };
    // The settings of a variable beside its alarms.
    enum VariableField { DataType, Alarming, EventOnChange, UserInputOnly, VariableFieldCount };

    struct Alarm
    {
        QString id;        // as the project's keys have it ("HiHi")
        QString type;      // as the page's Type column shows it ("HI_HI")
        QStringList values; // by Field, as the export writes them; empty where the alarm has no such setting
        bool operator==(const Alarm& other) const { return id == other.id && type == other.type && values == other.values; }
    };

    struct Variable
    {
        QString name;
        QStringList settings; // by VariableField: the type's name, then "true" or "false"
        // The export's records of the variable, as it writes them: two
        // variables whose records are the same bytes have the same alarms.
        QByteArray records;
        // What the page does not show: the properties of other categories and
        // the variable's other members.
        PropertyMap properties;
        QJsonObject extra;
    };

    // Reads a project file and loads each variable into a page of module; on
    // failure answers false with a message that names the file.
    bool read(const QString& path, const ModuleLoader& module, QString* error);
    // The same of a project in memory, the one a window has open say.
    bool take(const Project& project, const ModuleLoader& module, QString* error);
    // The same through a page of the caller's: the module keeps the context of
    // the last page made, so that a page made and gone under an open dialog
    // would leave the dialog's page a context that is no more.
    bool take(const Project& project, HeadlessPage& page, QString* error);

    const std::vector<Variable>& variables() const { return m_variables; }
    // A variable's alarms, from its records: read when they are needed only,
    // as most variables of two versions of a project are alike.
    static std::vector<Alarm> alarmsOf(const Variable& variable);
    // The page's title of a field's column ("Deadband/Time").
    QString columnTitle(Field field) const { return m_titles.value(field); }

    // The export's column names, which stand for the fields in JSON.
    static QString fieldKey(Field field);
    static QString variableFieldKey(VariableField field);
    static QString variableFieldTitle(VariableField field);
    // A value as the dialog shows it: a deadband in percent, truth values as words.
    static QString shownValue(const Alarm& alarm, Field field);
    static QString shownSetting(const Variable& variable, VariableField field);
    static QString onOff(bool on);
    // Whether an alarm of this kind has the setting (a level alarm has no mask).
    static bool hasField(const Alarm& alarm, Field field);
    // Whether a property is one the page shows.
    static bool isPageKey(const QString& key);

private:
    // path names the file in messages, when there is one.
    bool take(const Project& project, const ModuleLoader& module, const QString& path, QString* error);
    bool take(const Project& project, HeadlessPage& page, const QString& path, QString* error);

    std::vector<Variable> m_variables;
    QStringList m_titles;
};

} // namespace vel::host
