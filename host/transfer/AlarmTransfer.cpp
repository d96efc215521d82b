#include "transfer/AlarmTransfer.h"

#include "source/dialog/DeadbandPercent.h"
#include "source/dialog/AlarmingDefinitions.h"

#include "csv/Csv.h"
#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"
#include "project/DataTypes.h"
#include "project/Digits.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "project/NameIndex.h"
#include "project/Project.h"
#include "pagehost/ProjectStore.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vel::host {
namespace {

// The page's table layout, where the file's columns are read from.
namespace page = variable::dialog::plugins;
// How often a long run reports its progress, in variables.
constexpr int progressStep = 256;
// Enough of a file's start for its header line.
constexpr qint64 headerPeekSize = 4096;

enum Column { VariableColumn, AlarmColumn, TypeColumn, EnabledColumn, NameColumn, PriorityColumn, AckTypeColumn,
              AreaColumn, DescriptionColumn, LogColumn, LevelColumn, DeadbandColumn, AlarmOnColumn, InvertColumn,
              MaskColumn, AlarmingColumn, ColumnCount };

// Files from before the alarming switch had a column end with the select mask.
constexpr int columnCountWithoutSwitch = AlarmingColumn;

// The cells a user writes text into, or a project brings from elsewhere.
constexpr Column textColumns[] = {VariableColumn, AlarmColumn, TypeColumn, NameColumn, AckTypeColumn,
                                  AreaColumn, DescriptionColumn, AlarmOnColumn};
// The cells whose numbers can have a fraction.
constexpr Column decimalColumns[] = {LevelColumn, DeadbandColumn};
// The cells the page loads and saves; the type text is only shown.
constexpr Column settingColumns[] = {EnabledColumn, NameColumn, PriorityColumn, AckTypeColumn, AreaColumn,
                                     DescriptionColumn, LogColumn, LevelColumn, DeadbandColumn, AlarmOnColumn,
                                     InvertColumn, MaskColumn};

using Kind = AlarmKind;

AlarmTable tableOfVariable(const Variable& v)
{
    return tableOf(*findDataType(v.type));
}

// A whole number's digits, as QString::number writes them.
QString integerText(qint64 n)
{
    // Priorities, limits and times are small numbers as a rule: those texts are made once.
    constexpr int madeOnce = 1000;
    static const std::vector<QString> small = [] {
        std::vector<QString> texts;
        for (int i = 0; i < madeOnce; ++i)
            texts.push_back(QString::number(i));
        return texts;
    }();
    if (n >= 0 && n < madeOnce)
        return small[std::size_t(n)];
    char digits[maxDigitsSize];
    const char* begin = writeDigits(n, digits + maxDigitsSize);
    return QString::fromLatin1(begin, int(digits + maxDigitsSize - begin));
}

QString number(double d)
{
    if (std::abs(d) < digitsOnlyBelow && d == std::trunc(d))
        return integerText(qint64(d)); // also for -0, which is written as 0
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// Whether text is a whole number as QString::number writes it (digits, a
// minus only before a nonzero number, no leading zeros), of at most maxDigits:
// such a cell needs no rewriting into that form.
bool isWrittenInteger(const QString& text, int maxDigits)
{
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int digits = int(text.size()) - sign;
    if (digits < 1 || digits > maxDigits || (text[sign] == QLatin1Char('0') && (digits > 1 || sign)))
        return false;
    return std::all_of(text.begin() + sign, text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString flag(const QVariant& checkState)
{
    return flagText(checkState.toInt() == Qt::Checked);
}

QString maskText(std::uint32_t mask)
{
    return QStringLiteral("0x%1").arg(mask, 8, 16, QLatin1Char('0'));
}

// A variable's properties as the page reads them, under the type of another.
Variable viewOf(const Variable& properties, const QString& type)
{
    Variable view = properties;
    view.type = type;
    return view;
}

// The texts of every alarm that may name its variable, with target's name for the placeholder.
void fillPlaceholder(Variable& view, const QString& target)
{
    std::vector<PropertyMap::Property> filled;
    for (const PropertyMap::Property& p : view.properties) {
        const bool text = p.key.endsWith(QLatin1String(":Name")) || p.key.endsWith(QLatin1String(":Area"))
            || p.key.endsWith(QLatin1String(":Description"));
        if (!text || !p.key.startsWith(QLatin1String(page::alarmKeyPrefix)) || p.value.userType() != QMetaType::QString)
            continue;
        const QString value = p.value.toString();
        if (value.contains(AlarmTransfer::placeholder()))
            filled.push_back({p.key, QString(value).replace(AlarmTransfer::placeholder(), target)});
    }
    for (const PropertyMap::Property& p : filled)
        view.properties.set(p.key, p.value);
}

// The record of one alarm as the page shows it in row: texts as they are,
// numbers with a decimal point.
QStringList shownRecord(const QAbstractItemModel* table, int row, const Variable& variable, const QString& id)
{
    const int c = table->columnCount();
    const auto cell = [table, row](int column, int role = Qt::EditRole) {
        return table->data(table->index(row, column), role);
    };
    const auto common = [&cell, c](page::CommonColumn column, int role = Qt::EditRole) {
        return cell(page::modelColumnOf(column, c), role);
    };
    const auto kind = [&cell](int column) { return cell(page::firstKindColumn + column); };
    // The cells of the alarm's kind first, so that the record is built in column order.
    QString level, deadband, alarmOn, invert, mask;
    switch (alarmKindOf(id)) {
    case Kind::Level:
        level = number(kind(page::LevelColumn).toDouble());
        deadband = number(kind(page::DeadbandColumn).toDouble());
        break;
    case Kind::RateOfChange:
        level = number(kind(page::LevelColumn).toDouble());
        deadband = integerText(kind(page::DeadbandColumn).toUInt());
        break;
    case Kind::Boolean:
        alarmOn = kind(page::BooleanAlarmOnColumn).toString();
        break;
    case Kind::BitArray:
        alarmOn = kind(page::BitArrayAlarmOnColumn).toString();
        invert = maskText(kind(page::InvertColumn).toUInt());
        mask = maskText(kind(page::MaskColumn).toUInt());
        break;
    case Kind::BadStatus:
        break;
    }
    QStringList r;
    r.reserve(ColumnCount);
    r << variable.name << id << common(page::TypeColumn).toString()
      << flag(common(page::EnabledColumn, Qt::CheckStateRole)) << common(page::NameColumn).toString()
      << integerText(common(page::PriorityColumn).toInt()) << common(page::AckTypeColumn).toString()
      << common(page::AreaColumn).toString() << common(page::DescriptionColumn).toString()
      << flag(common(page::LogColumn, Qt::CheckStateRole)) << level << deadband << alarmOn << invert << mask
      << flagText(variable.alarming);
    return r;
}

// A cell as the file has it: texts safe from formulas, decimals in the file's form.
QString fileCell(const QStringList& record, int column, const CsvFormat& format)
{
    if (std::find(std::begin(textColumns), std::end(textColumns), column) != std::end(textColumns))
        return Csv::cellOf(record[column]);
    if (std::find(std::begin(decimalColumns), std::end(decimalColumns), column) != std::end(decimalColumns))
        return Csv::decimalCell(record[column], format);
    return record[column];
}

QStringList fileRecord(const QStringList& shown, const CsvFormat& format)
{
    QStringList cells;
    cells.reserve(shown.size());
    for (int column = 0; column < shown.size(); ++column)
        cells << fileCell(shown, column, format);
    return cells;
}

} // namespace

AlarmTransfer::AlarmTransfer(HeadlessPage& page)
    : m_page(page)
{
}

variable::dialog::PropertyCategory* AlarmTransfer::category() const
{
    return m_page.services()->alarmingCategory();
}

QStringList AlarmTransfer::header()
{
    // Built once: an import's warnings name their column by it.
    static const QStringList names = {"variable", "alarm", "type", "enabled", "name", "priority", "ack type",
                                      "area", "description", "log", "level or change", "deadband or time",
                                      "alarm on", "invert mask", "select mask", "alarming"};
    return names;
}

AlarmTransfer::Applied AlarmTransfer::apply(Project& project, const QString& sourceName, const QStringList& targets,
                                            const Progress& progress)
{
    Applied result;
    const Variable* found = project.find(sourceName);
    if (!found)
        return result;
    const Variable source = *found;
    const NameIndex byName(project.variables());
    for (int i = 0; i < targets.size(); ++i) {
        if (progress && i % progressStep == 0 && !progress(i, targets.size()))
            return Applied{{}, {}, true};
        const QString& name = targets[i];
        const std::int64_t at = byName.find(name);
        if (at < 0 || name == sourceName)
            continue;
        Variable* target = &project.variables()[std::size_t(at)];
        if (tableOfVariable(*target) != tableOfVariable(source)) {
            result.skipped << name;
            continue;
        }
        Variable view = viewOf(source, target->type);
        fillPlaceholder(view, name);
        ProjectStore viewStore(&view, category());
        m_page.load(&viewStore);
        ProjectStore targetStore(target, category());
        m_page.save(&targetStore, true);
        result.changed << name;
    }
    if (progress)
        progress(targets.size(), targets.size());
    return result;
}

QByteArray AlarmTransfer::exportCsv(const Project& project, const CsvFormat& format)
{
    QByteArray csv;
    QBuffer buffer(&csv);
    buffer.open(QIODevice::WriteOnly);
    exportCsv(project, &buffer, format);
    return csv;
}

bool AlarmTransfer::exportCsv(const Project& project, QIODevice* out, const CsvFormat& format,
                              const Progress& progress)
{
    CsvWriter writer(out, format);
    writer.writeRecord(header());
    const qint64 total = qint64(project.variables().size());
    qint64 done = 0;
    for (const Variable& variable : project.variables()) {
        if (progress && done % progressStep == 0 && !progress(done, total))
            return false;
        ++done;
        Variable copy = variable;
        ProjectStore store(&copy, category());
        m_page.load(&store);
        const QAbstractItemModel* table = m_page.shownTable();
        if (!table)
            continue;
        const QStringList ids = alarmIdsOf(tableOfVariable(variable));
        for (int row = 0; row < ids.size() && row < table->rowCount(); ++row)
            writer.writeRecord(fileRecord(shownRecord(table, row, variable, ids[row]), format));
    }
    if (progress)
        progress(total, total);
    return writer.flush();
}

struct AlarmTransfer::Pending
{
    struct Record
    {
        int line;
        int row; // of the alarm in the page's table
        QStringList plain; // as shownRecord has it
    };

    QVector<Record> records;
    std::optional<bool> alarming; // unset when the file has no switch column
    int alarmingLine = 0;
};

namespace {

// Checks one record and brings it into the form shownRecord gives: texts
// without their protecting apostrophe, numbers in their shortest form.
bool plainRecord(const Csv::Record& record, const Kind kind, const CsvFormat& format, QStringList* plain,
                 QString* error)
{
    QStringList& f = *plain;
    f = record.fields;
    while (f.size() < ColumnCount)
        f << QString();
    const auto fail = [&](Column column, const QString& why) {
        *error = AlarmTransfer::tr("line %1: %2 \"%3\": %4")
                     .arg(record.line)
                     .arg(AlarmTransfer::header()[column], record.fields.value(column), why);
        return false;
    };
    // In any case: a spreadsheet saves the cells it took for truth values as TRUE and FALSE.
    const auto boolean = [&](Column column) {
        const auto isTruthValue = [](const QString& text) {
            return text == QLatin1String("true") || text == QLatin1String("false");
        };
        if (isTruthValue(f[column]))
            return true; // as the host writes it
        f[column] = f[column].toLower();
        if (!isTruthValue(f[column]))
            return fail(column, AlarmTransfer::tr("true or false is expected"));
        return true;
    };
    const auto real = [&](Column column) {
        if (isWrittenInteger(f[column], digitsOnlyMaxDigits))
            return true; // a number as it is written already
        QString text;
        if (!Csv::decimalText(f[column], format, &text))
            return fail(column, format.decimalComma() ? AlarmTransfer::tr("a number with a decimal comma is expected")
                                                      : AlarmTransfer::tr("a number with a decimal point is expected"));
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok)
            return fail(column, AlarmTransfer::tr("a number is expected"));
        f[column] = number(d);
        return true;
    };
    const auto unsigned32 = [&](Column column, bool hex) {
        bool ok = false;
        const QString& text = f[column];
        const uint u = text.startsWith(QLatin1String("0x")) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
        if (!ok || (text.startsWith(QLatin1String("0x")) && text.size() == 2))
            return fail(column, AlarmTransfer::tr("a whole number from 0 to 4294967295 is expected"));
        f[column] = hex ? maskText(u) : integerText(u);
        return true;
    };
    const auto empty = [&](std::initializer_list<Column> columns) {
        for (Column column : columns)
            if (!f[column].isEmpty())
                return fail(column, AlarmTransfer::tr("this alarm has no such setting; leave the cell empty"));
        return true;
    };

    for (const Column column : textColumns)
        f[column] = Csv::textOf(f[column]);
    bool ok = false;
    const int priority = f[PriorityColumn].toInt(&ok);
    if (!ok)
        return fail(PriorityColumn, AlarmTransfer::tr("a whole number is expected"));
    if (!isWrittenInteger(f[PriorityColumn], std::numeric_limits<int>::digits10 + 1))
        f[PriorityColumn] = integerText(priority);
    if (!boolean(EnabledColumn) || !boolean(LogColumn))
        return false;
    if (record.fields.size() > AlarmingColumn && !boolean(AlarmingColumn))
        return false;

    switch (kind) {
    case Kind::Level:
        return real(LevelColumn) && real(DeadbandColumn) && empty({AlarmOnColumn, InvertColumn, MaskColumn});
    case Kind::RateOfChange:
        return real(LevelColumn) && unsigned32(DeadbandColumn, false) && empty({AlarmOnColumn, InvertColumn, MaskColumn});
    case Kind::Boolean:
        return empty({LevelColumn, DeadbandColumn, InvertColumn, MaskColumn});
    case Kind::BitArray:
        return unsigned32(InvertColumn, true) && unsigned32(MaskColumn, true) && empty({LevelColumn, DeadbandColumn});
    case Kind::BadStatus:
        return empty({LevelColumn, DeadbandColumn, AlarmOnColumn, InvertColumn, MaskColumn});
    }
    return true;
}

// The properties of the cells of a checked record that differ from what the
// page showed before, in the store's units. Cells as they were are left to
// the page, which then keeps their stored values as a dialog's OK would.
void insertChanges(const QStringList& f, const QStringList& before, const Kind kind, ProjectStore::Overlay* properties)
{
    const std::string prefix = page::alarmKeyPrefix + ProjectStore::toNarrow(f[AlarmColumn]).toStdString() + ':';
    const auto set = [&](Column column, const char* key, const PropertyMap::Value& value) {
        if (f[column] != before[column])
            (*properties)[prefix + key] = value;
    };
    const auto unsigned32 = [&](Column column) {
        const QString& text = f[column];
        return double(text.startsWith(QLatin1String("0x")) ? text.mid(2).toUInt(nullptr, 16) : text.toUInt());
    };
    set(EnabledColumn, "Enabled", f[EnabledColumn] == QLatin1String("true"));
    set(NameColumn, "Name", f[NameColumn]);
    set(PriorityColumn, "Priority", double(f[PriorityColumn].toInt())); // JSON has one kind of number
    set(AckTypeColumn, "AckType", f[AckTypeColumn]);
    set(AreaColumn, "Area", f[AreaColumn]);
    set(DescriptionColumn, "Description", f[DescriptionColumn]);
    set(LogColumn, "AllowLog", f[LogColumn] == QLatin1String("true"));
    switch (kind) {
    case Kind::Level:
        set(LevelColumn, "Limit", ProjectStore::valueOf(f[LevelColumn].toDouble()));
        set(DeadbandColumn, "Deadband", ProjectStore::valueOf(vel::variable::dialog::deadbandFraction(f[DeadbandColumn].toDouble())));
        break;
    case Kind::RateOfChange:
        set(LevelColumn, "ROCChange", ProjectStore::valueOf(f[LevelColumn].toDouble()));
        set(DeadbandColumn, "ROCTime", unsigned32(DeadbandColumn));
        break;
    case Kind::Boolean:
        set(AlarmOnColumn, "AlarmOn", f[AlarmOnColumn]);
        break;
    case Kind::BitArray:
        set(AlarmOnColumn, "AlarmOn", f[AlarmOnColumn]);
        set(InvertColumn, "InvertMask", unsigned32(InvertColumn));
        set(MaskColumn, "SelectMask", unsigned32(MaskColumn));
        break;
    case Kind::BadStatus:
        break;
    }
}

bool sameSettings(const QStringList& a, const QStringList& b)
{
    for (const Column column : settingColumns)
        if (a[column] != b[column])
            return false;
    return true;
}

QString where(int line, int column)
{
    return AlarmTransfer::tr("line %1, column %2 (%3)").arg(line).arg(column + 1).arg(AlarmTransfer::header()[column]);
}

// What the page does not store as the file has it: for an alarm that is on,
// the values it clamps or rounds; for one that is off, any change but the
// switch, since only that is saved.
void reportDifferences(int line, const QStringList& wanted, const QStringList& before, const QStringList& shown,
                       const CsvFormat& format, AlarmTransfer::Warnings* warnings)
{
    const bool enabled = wanted[EnabledColumn] == QLatin1String("true");
    for (const Column column : settingColumns) {
        if (enabled && shown[column] != wanted[column]) {
            warnings->emplace_back(line, AlarmTransfer::tr("%1: \"%2\" is stored as \"%3\"")
                                             .arg(where(line, column), fileCell(wanted, column, format),
                                                  fileCell(shown, column, format)));
        } else if (!enabled && column != EnabledColumn && before[column] != wanted[column]) {
            warnings->emplace_back(line,
                                   AlarmTransfer::tr("%1: the alarm is off, so \"%2\" is not stored; it stays \"%3\"")
                                       .arg(where(line, column), fileCell(wanted, column, format),
                                            fileCell(before, column, format)));
        }
    }
}

} // namespace

bool AlarmTransfer::importCsv(Project& project, const QByteArray& csv, QString* error, Imported* imported)
{
    QBuffer buffer;
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    return importCsv(project, &buffer, error, imported);
}

bool AlarmTransfer::importCsv(Project& project, QIODevice* csv, QString* error, Imported* imported,
                              const Progress& progress)
{
    const std::vector<Variable> before = project.variables(); // shares the data until a variable changes
    if (!applyCsv(project, csv, error, progress, imported)) {
        project.variables() = before;
        return false;
    }
    return true;
}

bool AlarmTransfer::applyCsv(Project& project, QIODevice* csv, QString* error, const Progress& progress,
                             Imported* imported)
{
    std::vector<std::size_t> changed;
    Warnings warnings;
    const bool read = applyRecords(project, csv, error, progress, &changed, &warnings);
    // A variable whose records are in more than one place in the file went
    // through the page once for each.
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    Imported report;
    for (const std::size_t index : changed)
        report.changed << project.variables()[index].name;
    if (read) {
        std::stable_sort(warnings.begin(), warnings.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& warning : warnings)
            report.warnings << warning.second;
    }
    if (imported)
        *imported = report;
    return read;
}

bool AlarmTransfer::applyRecords(Project& project, QIODevice* csv, QString* error, const Progress& progress,
                                 std::vector<std::size_t>* changed, Warnings* warnings)
{
    CsvFormat format;
    format.separator = Csv::separatorOf(csv->peek(headerPeekSize));
    CsvReader reader(csv, format.separator);
    Csv::Record record;
    const bool headerRead = reader.next(&record);
    const bool hasSwitch = headerRead && record.fields == header();
    if (!headerRead || (!hasSwitch && record.fields != header().mid(0, columnCountWithoutSwitch))) {
        *error = !reader.errorString().isEmpty()
            ? reader.errorString()
            : tr("line 1: the header must be: %1").arg(header().join(format.separator));
        return false;
    }
    const int fieldCount = hasSwitch ? int(ColumnCount) : columnCountWithoutSwitch;

    // One pass: a variable's records, one after the other as an export has
    // them, go through the page together as soon as the next variable's begin.
    // A fault further on leaves the project partly changed, for the caller to
    // put back; reading the file twice instead cost a tenth of an import.
    std::vector<Variable>& variables = project.variables();
    const NameIndex byName(variables);
    std::vector<std::uint16_t> seen(variables.size(), 0); // a bit per alarm of the variable's table
    // The line of a variable's last switch so far, negative when it is off.
    std::vector<int> switchLines(hasSwitch ? variables.size() : 0, 0);
    const qint64 size = std::max<qint64>(csv->size(), 1);
    Pending pending;
    std::int64_t current = -1;
    const auto importPending = [&] {
        if (current >= 0 && importVariable(&variables[std::size_t(current)], pending, format, warnings))
            changed->push_back(std::size_t(current));
        pending = Pending();
    };
    for (qint64 count = 0; reader.next(&record); ++count) {
        if (progress && count % progressStep == 0 && !progress(reader.recordPosition(), size)) {
            error->clear();
            return false;
        }
        if (record.fields.size() != fieldCount) {
            *error = tr("line %1: %2 fields expected, %3 found").arg(record.line).arg(fieldCount).arg(record.fields.size());
            return false;
        }
        const QString name = Csv::textOf(record.fields[VariableColumn]);
        const QString id = Csv::textOf(record.fields[AlarmColumn]);
        const std::int64_t at = byName.find(name);
        if (at < 0) {
            *error = tr("line %1: the project has no variable \"%2\"").arg(record.line).arg(name);
            return false;
        }
        const Variable* variable = &variables[std::size_t(at)];
        const QStringList& ids = alarmIdsOf(tableOfVariable(*variable));
        const int alarm = int(ids.indexOf(id));
        if (alarm < 0) {
            *error = tr("line %1: the variable \"%2\" (%3) has no alarm \"%4\"; it has %5")
                         .arg(record.line)
                         .arg(name, variable->type, id, ids.join(QLatin1String(", ")));
            return false;
        }
        const auto bit = std::uint16_t(1u << alarm);
        if (seen[std::size_t(at)] & bit) {
            *error = tr("line %1: the alarm \"%2\" of \"%3\" is there twice").arg(record.line).arg(id, name);
            return false;
        }
        seen[std::size_t(at)] |= bit;
        QStringList plain;
        if (!plainRecord(record, alarmKindOf(id), format, &plain, error))
            return false;
        if (hasSwitch) {
            const bool on = plain[AlarmingColumn] == QLatin1String("true");
            int& last = switchLines[std::size_t(at)];
            if (last != 0 && (last > 0) != on) {
                *error = tr("line %1: alarming of \"%2\" is %3 here but %4 on line %5")
                             .arg(record.line)
                             .arg(name, flagText(on), flagText(last > 0))
                             .arg(std::abs(last));
                return false;
            }
            last = on ? record.line : -record.line;
        }
        if (at != current) {
            importPending();
            current = at;
        }
        if (hasSwitch)
            pending.alarming = plain[AlarmingColumn] == QLatin1String("true");
        pending.records << Pending::Record{record.line, alarm, plain};
    }
    if (!reader.errorString().isEmpty()) {
        *error = reader.errorString();
        return false;
    }
    importPending();
    // A cancel up to the last report still counts: nothing is written yet.
    if (progress && !progress(size, size)) {
        error->clear();
        return false;
    }
    return true;
}

bool AlarmTransfer::importVariable(Variable* variable, const Pending& pending, const CsvFormat& format,
                                   Warnings* warnings)
{
    const auto shownRecords = [&](const Variable& shown) {
        QVector<QStringList> result;
        const QAbstractItemModel* table = m_page.shownTable();
        for (const Pending::Record& r : pending.records)
            result << shownRecord(table, r.row, shown, r.plain[AlarmColumn]);
        return result;
    };
    Variable original = *variable;
    ProjectStore originalStore(&original, category());
    m_page.load(&originalStore);
    const QVector<QStringList> before = shownRecords(original);
    std::vector<bool> same(std::size_t(before.size()));
    bool changes = false;
    for (int i = 0; i < before.size(); ++i) {
        same[std::size_t(i)] = sameSettings(before[i], pending.records[i].plain);
        changes = changes || !same[std::size_t(i)];
    }
    const bool wasOn = variable->alarming;
    const bool on = pending.alarming.value_or(wasOn);
    if (!changes && on == wasOn)
        return false; // the file has it as it is: not even the page rewrites it

    // The page reads the variable as the project has it, with the changed cells over it.
    ProjectStore::Overlay changed;
    if (changes) {
        for (int i = 0; i < before.size(); ++i) {
            const QStringList& plain = pending.records[i].plain;
            if (!same[std::size_t(i)])
                insertChanges(plain, before[i], alarmKindOf(plain[AlarmColumn]), &changed);
        }
        ProjectStore viewStore(variable, category(), &changed);
        m_page.load(&viewStore);
        // A record as it was shows as it was: only the changed ones can differ.
        const QAbstractItemModel* table = m_page.shownTable();
        for (int i = 0; i < before.size(); ++i) {
            const Pending::Record& r = pending.records[i];
            if (!same[std::size_t(i)])
                reportDifferences(r.line, r.plain, before[i], shownRecord(table, r.row, *variable, r.plain[AlarmColumn]),
                                  format, warnings);
        }
    }
    // As the dialog would: switched on, the shown alarms are saved; switched
    // off, only the switch, after the file's values are saved as well.
    ProjectStore store(variable, category());
    if (changes || on)
        m_page.save(&store, true);
    if (!on)
        m_page.save(&store, false);
    return true;
}

} // namespace vel::host
