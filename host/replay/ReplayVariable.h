#pragma once

#include "project/DataTypes.h"

#include <QString>
#include <QVector>

#include <cstdint>

class QAbstractItemModel;

namespace vel::host {

class HeadlessPage;
struct Variable;

// A variable as a replay needs it: its enabled alarms as the page shows them
// (so an open dialog's unsaved edits replay too) and its measuring range.
struct ReplayVariable
{
    // How the trace's values of the variable are read.
    enum class Values { Number, Boolean, Bits, None };

    struct Alarm
    {
        QString id;   // "HiHi", "ROC", ...
        QString type; // as the page shows it
        AlarmKind kind = AlarmKind::Level;
        QString name;
        int priority = 0;
        QString area;
        bool rising = true;   // HI_HI and HI; LO and LO_LO fall
        double limit = 0.0;   // level limit or rate of change
        double deadband = 0.0; // percent of span
        double seconds = 0.0; // the rate of change's time
        QString alarmOn;      // the boolean's or bit array's choice
        std::uint32_t invert = 0;
        std::uint32_t select = 0;
    };

    QString name;
    QString type;
    bool alarming = false;
    Values values = Values::None;
    bool hasRange = false; // from the project's "range"
    double low = 0.0;
    double high = 0.0;
    QVector<Alarm> alarms; // the enabled ones, in the table's order

    // The enabled alarms as table (a page's model of the variable's type) shows them.
    static ReplayVariable fromTable(const Variable& variable, const QAbstractItemModel& table);
    // Loads the variable into the headless page, as its dialog would; false
    // for a type the host does not know or a page that shows no table.
    static bool fromPage(HeadlessPage& page, const Variable& variable, ReplayVariable* out);
    // The project's {"range": {"low": L, "high": H}} of the variable; false
    // when it has none or one with high not above low.
    static bool rangeOf(const Variable& variable, double* low, double* high);
};

} // namespace vel::host
