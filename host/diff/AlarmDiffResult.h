#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace vel::host {

// What differs between the alarms of two project files, in the page's terms.
struct AlarmDiffResult
{
    // One setting of a variable or of one of its alarms, as the dialog shows it
    // before and after; absent on the side that has no such alarm.
    struct Change
    {
        QString alarm;     // the alarm's id, empty for the variable's own settings
        QString alarmType; // the page's type text ("HI_HI")
        QString field;     // the export's column name ("deadband or time")
        QString column;    // the page's column title ("Deadband/Time")
        std::optional<QString> before;
        std::optional<QString> after;
    };

    enum class Kind { Changed, Added, Removed, Renamed };

    struct Variable
    {
        Kind kind = Kind::Changed;
        QString name;    // in the project, or in the base when removed
        QString oldName; // when renamed
        std::vector<Change> changes;
    };

    QString base;
    QString project;
    std::vector<Variable> variables; // by name
    // Properties and members the page does not show that differ, on variables in both.
    int hiddenChanges = 0;

    bool same() const { return variables.empty(); }
    int count(Kind kind) const
    {
        int n = 0;
        for (const Variable& v : variables)
            n += v.kind == kind;
        return n;
    }
};

} // namespace vel::host
