/*
 * Carries alarm settings between the alarm page's table model and flat text records laid out by
 * TransferLayout. shown reads a table row into a record, and fileRecord turns such a record into
 * the cells of a CSV file. The other way, insertChanges and typeChanges compare a record with the
 * one from before and pass on just the columns that differ, the first into a store's property
 * overlay, the second by setting the table's cells. These functions index records by column, so a
 * record must be complete and in the layout's order.
 */
#include "transfer/AlarmRecord.h"

#include "source/dialog/AlarmingDefinitions.h"
#include "source/dialog/DeadbandPercent.h"

#include "project/Project.h"
#include "transfer/CellText.h"

#include <QAbstractItemModel>

#include <string>

namespace vel::host {
namespace {

// The page's table layout, where the file's columns are read from.
namespace page = variable::dialog::plugins;
using L = TransferLayout;

// A mask or time cell of a checked record: hexadecimal after 0x, else decimal.
double unsigned32Of(const QString& text)
{
    // Answers a double because insertChanges stores numbers that way; a double holds any 32-bit
    // value exactly, so the casts back to uint lose nothing. "0x1F" and "31" both give 31, and
    // text that does not parse gives 0.
    return double(text.startsWith(QLatin1String("0x")) ? text.mid(2).toUInt(nullptr, 16) : text.toUInt());
}

} // namespace

// The type must be one that findDataType knows, since its answer is dereferenced untested.
AlarmTable AlarmRecord::tableOfVariable(const Variable& v)
{
    return tableOf(*findDataType(v.type));
}

QStringList AlarmRecord::shown(const QAbstractItemModel* table, int row, const Variable& variable, const QString& id,
                               const ProjectStore& store)
{
    // Keys made only for a store that has originals to give: most have none,
    // and every record of an import is read back so, some twice.
    const bool originals = store.handedOriginals();
    // The prefix ends with the alarm's id and the suffixes bring the colon, while insertChanges
    // has the colon in its prefix. Both must spell the same key, prefix, id, then ":Name" for
    // example.
    const std::string prefix = originals ? page::alarmKeyPrefix + ProjectStore::toNarrow(id).toStdString() : std::string();
    const auto text = [&store, &prefix, originals](const QVariant& shown, const char* suffix) {
        return originals ? store.originalOf(prefix + suffix, shown.toString()) : shown.toString();
    };
    const int c = table->columnCount();
    const auto cell = [table, row](int column, int role = Qt::EditRole) {
        return table->data(table->index(row, column), role);
    };
    // The common columns are placed by modelColumnOf, which needs the table's column count,
    // whereas the kind's own columns count up from firstKindColumn.
    const auto common = [&cell, c](page::CommonColumn column, int role = Qt::EditRole) {
        return cell(page::modelColumnOf(column, c), role);
    };
    const auto kind = [&cell](int column) { return cell(page::firstKindColumn + column); };
    // The cells of the alarm's kind first, so that the record is built in column order.
    QString level, deadband, alarmOn, invert, mask;
    // The kind follows from the id alone. Cells that a kind does not set stay empty in the record,
    // so a Boolean alarm has no level, deadband or masks.
    switch (alarmKindOf(id)) {
    case AlarmKind::Level:
        level = CellText::number(kind(page::LevelColumn).toDouble());
        deadband = CellText::number(kind(page::DeadbandColumn).toDouble());
        break;
    case AlarmKind::RateOfChange:
        level = CellText::number(kind(page::LevelColumn).toDouble());
        // For this kind the deadband column holds a whole number that insertChanges stores as
        // "ROCTime", so it is read as an unsigned integer and not as a decimal.
        deadband = CellText::integer(kind(page::DeadbandColumn).toUInt());
        break;
    case AlarmKind::Boolean:
        alarmOn = text(kind(page::BooleanAlarmOnColumn), ":AlarmOn");
        break;
    case AlarmKind::BitArray:
        alarmOn = text(kind(page::BitArrayAlarmOnColumn), ":AlarmOn");
        invert = CellText::mask(kind(page::InvertColumn).toUInt());
        mask = CellText::mask(kind(page::MaskColumn).toUInt());
        break;
    // Has the common columns only.
    case AlarmKind::BadStatus:
        break;
    }
    // The values must be added in the exact order of the layout's columns, as readers look them up
    // by index. The last one belongs to the variable, not to the alarm, and so repeats in the
    // records of its other alarms.
    QStringList r;
    r.reserve(L::ColumnCount);
    r << variable.name << id << common(page::TypeColumn).toString()
      << CellText::flagOfCheckState(common(page::EnabledColumn, Qt::CheckStateRole))
      << text(common(page::NameColumn), ":Name") << CellText::integer(common(page::PriorityColumn).toInt())
      << text(common(page::AckTypeColumn), ":AckType") << text(common(page::AreaColumn), ":Area")
      << text(common(page::DescriptionColumn), ":Description")
      << CellText::flagOfCheckState(common(page::LogColumn, Qt::CheckStateRole)) << level << deadband << alarmOn
      << invert << mask << CellText::flag(variable.alarming);
    return r;
}

// Only text and decimal columns need a conversion, and only decimals depend on the format. The
// remaining columns, such as flags, go into the file as the record has them.
QString AlarmRecord::fileCell(const QStringList& record, int column, const CsvFormat& format)
{
    if (L::isTextColumn(column))
        return Csv::cellOf(record[column]);
    if (L::isDecimalColumn(column))
        return Csv::decimalCell(record[column], format);
    return record[column];
}

// The position in the list doubles as the column number, so the record must start at the layout's
// first column.
QStringList AlarmRecord::fileRecord(const QStringList& shown, const CsvFormat& format)
{
    QStringList cells;
    cells.reserve(shown.size());
    for (int column = 0; column < shown.size(); ++column)
        cells << fileCell(shown, column, format);
    return cells;
}

// Compares text, not values: 31 and 0x1F differ here although unsigned32Of reads them alike. Both
// records should therefore come from the same formatting. Columns outside settingColumns may
// differ unnoticed.
bool AlarmRecord::sameSettings(const QStringList& a, const QStringList& b)
{
    for (const Column column : L::settingColumns)
        if (a[column] != b[column])
            return false;
    return true;
}

// Overwrites or adds a property for a column that differs and leaves the overlay's other entries
// alone. Equal records thus add nothing.
void AlarmRecord::insertChanges(const QStringList& f, const QStringList& before, const AlarmKind kind,
                                ProjectStore::Overlay* properties)
{
    const std::string prefix = page::alarmKeyPrefix + ProjectStore::toNarrow(f[L::AlarmColumn]).toStdString() + ':';
    const auto set = [&](Column column, const char* key, const PropertyMap::Value& value) {
        if (f[column] != before[column])
            (*properties)[prefix + key] = value;
    };
    set(L::EnabledColumn, "Enabled", f[L::EnabledColumn] == QLatin1String("true"));
    set(L::NameColumn, "Name", f[L::NameColumn]);
    set(L::PriorityColumn, "Priority", double(f[L::PriorityColumn].toInt())); // JSON has one kind of number
    set(L::AckTypeColumn, "AckType", f[L::AckTypeColumn]);
    set(L::AreaColumn, "Area", f[L::AreaColumn]);
    set(L::DescriptionColumn, "Description", f[L::DescriptionColumn]);
    set(L::LogColumn, "AllowLog", f[L::LogColumn] == QLatin1String("true"));
    // The kind decides which property a shared column means: the level column is "Limit" for Level
    // but "ROCChange" for RateOfChange. The Level deadband is a percentage in the record and is
    // stored as a fraction.
    switch (kind) {
    case AlarmKind::Level:
        set(L::LevelColumn, "Limit", ProjectStore::valueOf(f[L::LevelColumn].toDouble()));
        set(L::DeadbandColumn, "Deadband",
            ProjectStore::valueOf(vel::variable::dialog::deadbandFraction(f[L::DeadbandColumn].toDouble())));
        break;
    case AlarmKind::RateOfChange:
        set(L::LevelColumn, "ROCChange", ProjectStore::valueOf(f[L::LevelColumn].toDouble()));
        set(L::DeadbandColumn, "ROCTime", unsigned32Of(f[L::DeadbandColumn]));
        break;
    case AlarmKind::Boolean:
        set(L::AlarmOnColumn, "AlarmOn", f[L::AlarmOnColumn]);
        break;
    // The masks may be hexadecimal in the record but are stored as plain numbers.
    case AlarmKind::BitArray:
        set(L::AlarmOnColumn, "AlarmOn", f[L::AlarmOnColumn]);
        set(L::InvertColumn, "InvertMask", unsigned32Of(f[L::InvertColumn]));
        set(L::MaskColumn, "SelectMask", unsigned32Of(f[L::MaskColumn]));
        break;
    case AlarmKind::BadStatus:
        break;
    }
}

// Sets the differing cells in the table and answers whether that worked. The checks at the top
// come before the first setData, so when one of them fails the table is untouched. When setData
// itself refuses a value, the cells set before it keep their new values, and a caller that gets
// false must allow for both cases.
bool AlarmRecord::typeChanges(QAbstractItemModel* table, int row, const QStringList& f, const QStringList& before,
                              const AlarmKind kind)
{
    const int c = table->columnCount();
    const auto common = [table, row, c](page::CommonColumn column) {
        return table->index(row, page::modelColumnOf(column, c));
    };
    const auto kindCell = [table, row](int column) { return table->index(row, page::firstKindColumn + column); };
    const auto changed = [&f, &before](Column column) { return f[column] != before[column]; };

    // Whether typing shows what a load shows, before anything is typed: a text
    // typed shows as loaded only when the narrow text holds it.
    for (const Column column : {L::NameColumn, L::AckTypeColumn, L::AreaColumn, L::DescriptionColumn, L::AlarmOnColumn})
        if (changed(column) && !ProjectStore::narrowHolds(f[column]))
            return false;
    // Tested only when it changes, so a priority already outside the page's range does not stop
    // other columns from being typed.
    if (changed(L::PriorityColumn)) {
        const int priority = f[L::PriorityColumn].toInt();
        if (priority < page::lowestPriority || priority > page::highestPriority)
            return false;
    }
    if (kind == AlarmKind::Level && changed(L::DeadbandColumn)) {
        // The page keeps a deadband typed as it is, one loaded as its fraction's percent.
        const double percent = f[L::DeadbandColumn].toDouble();
        // The comparison is exact on purpose: turning a percentage into a fraction and back can
        // alter its last digits, and then the typed value would not show as the loaded one.
        if (vel::variable::dialog::deadbandPercent(vel::variable::dialog::deadbandFraction(percent)) != percent)
            return false;
    }

    // Works as a latch: after the first refusal the later calls of type do nothing, and the
    // refusal is what gets returned.
    bool typed = true;
    const auto type = [&](Column column, const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) {
        if (typed && changed(column))
            typed = table->setData(index, value, role);
    };
    // Cast to int, since a check state travels through the model as a number in a QVariant.
    const auto check = [&f](Column column) {
        return int(f[column] == QLatin1String("true") ? Qt::Checked : Qt::Unchecked);
    };
    type(L::EnabledColumn, common(page::EnabledColumn), check(L::EnabledColumn), Qt::CheckStateRole);
    type(L::NameColumn, common(page::NameColumn), f[L::NameColumn]);
    type(L::PriorityColumn, common(page::PriorityColumn), f[L::PriorityColumn].toInt());
    type(L::AckTypeColumn, common(page::AckTypeColumn), f[L::AckTypeColumn]);
    type(L::AreaColumn, common(page::AreaColumn), f[L::AreaColumn]);
    type(L::DescriptionColumn, common(page::DescriptionColumn), f[L::DescriptionColumn]);
    type(L::LogColumn, common(page::LogColumn), check(L::LogColumn), Qt::CheckStateRole);
    // The columns per kind mirror those in insertChanges and shown; a new kind or column has to be
    // added in all three.
    switch (kind) {
    case AlarmKind::Level:
        type(L::LevelColumn, kindCell(page::LevelColumn), f[L::LevelColumn].toDouble());
        // Typed as the percentage itself, whereas insertChanges stores the fraction.
        type(L::DeadbandColumn, kindCell(page::DeadbandColumn), f[L::DeadbandColumn].toDouble());
        break;
    case AlarmKind::RateOfChange:
        type(L::LevelColumn, kindCell(page::LevelColumn), f[L::LevelColumn].toDouble());
        // Typed as an unsigned integer, the form in which shown reads this cell back.
        type(L::DeadbandColumn, kindCell(page::DeadbandColumn), uint(unsigned32Of(f[L::DeadbandColumn])));
        break;
    case AlarmKind::Boolean:
        type(L::AlarmOnColumn, kindCell(page::BooleanAlarmOnColumn), f[L::AlarmOnColumn]);
        break;
    case AlarmKind::BitArray:
        type(L::AlarmOnColumn, kindCell(page::BitArrayAlarmOnColumn), f[L::AlarmOnColumn]);
        type(L::InvertColumn, kindCell(page::InvertColumn), uint(unsigned32Of(f[L::InvertColumn])));
        type(L::MaskColumn, kindCell(page::MaskColumn), uint(unsigned32Of(f[L::MaskColumn])));
        break;
    case AlarmKind::BadStatus:
        break;
    }
    return typed;
}

} // namespace vel::host
