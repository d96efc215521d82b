/*
 * Builds what a replay needs to know of a project variable: the kind of its values, its range and
 * its enabled alarms. fromPage loads the variable into the page and passes the table shown there
 * to fromTable, which reads it row by row. The row number alone links a table row to its alarm id,
 * so the order of alarmIdsOf must match the order of the rows.
 */
#include "replay/ReplayVariable.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ProjectStore.h"
#include "project/Variable.h"
#include "source/dialog/AlarmingDefinitions.h"

#include <QAbstractItemModel>
#include <QJsonObject>

namespace vel::host {
namespace {

namespace page = variable::dialog::plugins;

// None covers both an unknown type and a known one whose alarm table is the default one.
ReplayVariable::Values valuesOf(const QString& typeName)
{
    const std::optional<DataType> type = findDataType(typeName);
    if (!type)
        return ReplayVariable::Values::None;
    switch (tableOf(*type)) {
    case AlarmTable::Analog:
        return ReplayVariable::Values::Number;
    case AlarmTable::Boolean:
        return ReplayVariable::Values::Boolean;
    case AlarmTable::BitArray:
        return ReplayVariable::Values::Bits;
    case AlarmTable::Default:
        break;
    }
    return ReplayVariable::Values::None;
}

AlarmTable tableOfName(const QString& typeName)
{
    const std::optional<DataType> type = findDataType(typeName);
    return type ? tableOf(*type) : AlarmTable::Default;
}

} // namespace

ReplayVariable ReplayVariable::fromTable(const Variable& variable, const QAbstractItemModel& table)
{
    ReplayVariable out;
    out.name = variable.name;
    out.type = variable.type;
    out.alarming = variable.alarming;
    out.values = valuesOf(variable.type);
    out.hasRange = rangeOf(variable, &out.low, &out.high);

    // An unknown type is looked up as the default table here, the same as a known type without a
    // table of its own.
    const QStringList ids = alarmIdsOf(tableOfName(variable.type));
    const int columns = table.columnCount();
    const auto cell = [&table, columns](int row, page::CommonColumn column, int role = Qt::EditRole) {
        return table.data(table.index(row, page::modelColumnOf(column, columns)), role);
    };
    // These columns count from firstKindColumn and change their meaning with the alarm kind, so a
    // cell may be read only after the kind is known.
    const auto kindCell = [&table](int row, int column) {
        return table.data(table.index(row, page::firstKindColumn + column), Qt::EditRole);
    };
    for (int row = 0; row < ids.size() && row < table.rowCount(); ++row) {
        // Disabled alarms are left out, so a position in out.alarms is not a row number.
        if (cell(row, page::EnabledColumn, Qt::CheckStateRole).toInt() != Qt::Checked)
            continue;
        Alarm alarm;
        alarm.id = ids[row];
        alarm.kind = alarmKindOf(alarm.id);
        alarm.type = cell(row, page::TypeColumn).toString();
        alarm.name = cell(row, page::NameColumn).toString();
        alarm.priority = cell(row, page::PriorityColumn).toInt();
        alarm.area = cell(row, page::AreaColumn).toString();
        switch (alarm.kind) {
        case AlarmKind::Level:
            // Only these two ids alarm above their limit; the other level alarms do so below it.
            alarm.rising = alarm.id == QLatin1String("HiHi") || alarm.id == QLatin1String("Hi");
            alarm.limit = kindCell(row, page::LevelColumn).toDouble();
            alarm.deadband = kindCell(row, page::DeadbandColumn).toDouble();
            break;
        case AlarmKind::RateOfChange:
            alarm.limit = kindCell(row, page::LevelColumn).toDouble();
            // The column that holds the deadband of a level alarm holds the seconds of a rate of
            // change alarm.
            alarm.seconds = kindCell(row, page::DeadbandColumn).toUInt();
            break;
        case AlarmKind::Boolean:
            alarm.alarmOn = kindCell(row, page::BooleanAlarmOnColumn).toString();
            break;
        case AlarmKind::BitArray:
            alarm.alarmOn = kindCell(row, page::BitArrayAlarmOnColumn).toString();
            alarm.invert = kindCell(row, page::InvertColumn).toUInt();
            alarm.select = kindCell(row, page::MaskColumn).toUInt();
            break;
        case AlarmKind::BadStatus:
            break;
        }
        out.alarms.append(alarm);
    }
    return out;
}

bool ReplayVariable::fromPage(HeadlessPage& page, const Variable& variable, ReplayVariable* out)
{
    // Tested before the page is touched, so an unknown type leaves the page as it was.
    if (!findDataType(variable.type))
        return false;
    // The store takes a pointer it could write through, so it gets a copy and the project's own
    // variable stays unchanged.
    Variable copy = variable;
    ProjectStore store(&copy, page.services()->alarmingCategory());
    page.load(&store);
    const QAbstractItemModel* table = page.shownTable();
    if (!table)
        return false;
    *out = fromTable(variable, *table);
    return true;
}

bool ReplayVariable::rangeOf(const Variable& variable, double* low, double* high)
{
    const QJsonObject range = variable.extra.value(QLatin1String("range")).toObject();
    const QJsonValue l = range.value(QLatin1String("low"));
    const QJsonValue h = range.value(QLatin1String("high"));
    // Both ends must be numbers and high must lie above low: 4 to 20 is a range, 20 to 4 or 0 to 0
    // is not. Without a range, low and high keep the values they had.
    if (!l.isDouble() || !h.isDouble() || !(h.toDouble() > l.toDouble()))
        return false;
    *low = l.toDouble();
    *high = h.toDouble();
    return true;
}

} // namespace vel::host
