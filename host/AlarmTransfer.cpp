/*
 * Copies alarm settings between variables, and to and from CSV, by passing them through the page's
 * own load and save, so the page's reading rules apply to them. apply() loads the source and saves
 * into each target; exportCsv() loads each variable and reads the cells of the table shown. An
 * import reads the file twice: checkCsv() tests the records and notes their places, then
 * applyCsv() seeks back to them and saves one variable at a time. The page is shared and holds one
 * variable at once, so each load must be used before the next.
 */
#include "host/AlarmTransfer.h"

#include "host/Csv.h"
#include "host/CsvReader.h"
#include "host/CsvWriter.h"
#include "host/DataTypes.h"
#include "host/HeadlessPage.h"
#include "host/HostServices.h"
#include "host/Project.h"
#include "host/ProjectStore.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QJsonObject>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vel {
namespace host {
namespace {

// How often a long run reports its progress, in variables.
constexpr int progressStep = 256;

// This order is the layout of the file and must match header() name for name, since cells and
// error messages are both looked up by these numbers.
enum Column { VariableColumn, AlarmColumn, TypeColumn, EnabledColumn, NameColumn, PriorityColumn, AckTypeColumn,
              AreaColumn, DescriptionColumn, LogColumn, LevelColumn, DeadbandColumn, AlarmOnColumn, InvertColumn,
              MaskColumn, ColumnCount };

// What the alarm of a row has besides the common settings.
enum class Kind { Level, RateOfChange, BadStatus, Boolean, BitArray };

// An id not named here counts as a level alarm, as "HiHi" and "Lo" do. An alarm with other
// settings needs its own branch, or its cells are read as a limit and a deadband.
Kind kindOf(const QString& id)
{
    if (id == QLatin1String("ROC"))
        return Kind::RateOfChange;
    if (id == QLatin1String("Status"))
        return Kind::BadStatus;
    if (id == QLatin1String("Boolean"))
        return Kind::Boolean;
    if (id == QLatin1String("BitArray"))
        return Kind::BitArray;
    return Kind::Level;
}

// The type must be one findDataType knows, since the result is dereferenced at once.
AlarmTable tableOfVariable(const Variable& v)
{
    return tableOf(*findDataType(v.type));
}

QString number(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// A partly checked box counts as false. The import accepts exactly these two words.
QString flag(const QVariant& checkState)
{
    return checkState.toInt() == Qt::Checked ? QStringLiteral("true") : QStringLiteral("false");
}

// Padded to eight digits, so 255 becomes 0x000000ff; the prefix tells the import to read it as
// hexadecimal.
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

} // namespace

AlarmTransfer::AlarmTransfer(HeadlessPage& page)
    : m_page(page)
{
}

variable::dialog::PropertyCategory* AlarmTransfer::category() const
{
    return m_page.services()->alarmingCategory();
}

// Left untranslated, because checkCsv() compares the first record with this list exactly and a
// file must load under another interface language.
QStringList AlarmTransfer::header()
{
    return {"variable", "alarm", "type", "enabled", "name", "priority", "ack type", "area", "description", "log",
            "level or change", "deadband or time", "alarm on", "invert mask", "select mask"};
}

// An unknown source gives an empty result. When progress returns false the run stops with empty
// lists, and targets already saved keep their new settings.
AlarmTransfer::Applied AlarmTransfer::apply(Project& project, const QString& sourceName, const QStringList& targets,
                                            const Progress& progress)
{
    Applied result;
    const Variable* found = project.find(sourceName);
    if (!found)
        return result;
    const Variable source = *found;
    // Spares a search of the project for each target. The pointers hold because the list of
    // variables is not resized in the loop; of two equal names, the later is found.
    QHash<QString, Variable*> byName;
    byName.reserve(int(project.variables().size()));
    for (Variable& v : project.variables())
        byName.insert(v.name, &v);
    for (int i = 0; i < targets.size(); ++i) {
        if (progress && i % progressStep == 0 && !progress(i, targets.size()))
            return Applied{{}, {}, true};
        const QString& name = targets[i];
        Variable* target = byName.value(name);
        // Unknown names and the source itself are passed over without a report; only a differing
        // table lands in skipped.
        if (!target || name == sourceName)
            continue;
        // Another table has other alarms, so the settings would not fit. Two types that share a
        // table go through.
        if (tableOfVariable(*target) != tableOfVariable(source)) {
            result.skipped << name;
            continue;
        }
        // Under the target's type the page loads the settings as it would for the target, so the
        // save that follows writes them in the target's terms.
        Variable view = viewOf(source, target->type);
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

QByteArray AlarmTransfer::exportCsv(const Project& project)
{
    QByteArray csv;
    QBuffer buffer(&csv);
    buffer.open(QIODevice::WriteOnly);
    exportCsv(project, &buffer);
    return csv;
}

bool AlarmTransfer::exportCsv(const Project& project, QIODevice* out, const Progress& progress)
{
    CsvWriter writer(out);
    writer.writeRecord(header());
    const qint64 total = qint64(project.variables().size());
    qint64 done = 0;
    QStringList r;
    for (const Variable& variable : project.variables()) {
        if (progress && done % progressStep == 0 && !progress(done, total))
            return false;
        ++done;
        // The store takes a variable it may change, and the project is const here; the copy is
        // only loaded from.
        Variable copy = variable;
        ProjectStore store(&copy, category());
        m_page.load(&store);
        const QAbstractItemModel* table = m_page.shownTable();
        if (!table)
            continue;
        // Tables differ in their middle columns, so the five common ones at the end are counted
        // back from c. With 10 columns priority is column 5 and log is column 9, leaving 3 and 4
        // for the alarm's own settings; a bit array's third setting moves priority to 6.
        const int c = table->columnCount();
        const auto cell = [table](int row, int column, int role = Qt::EditRole) {
            return table->data(table->index(row, column), role);
        };
        const QStringList ids = alarmIdsOf(tableOfVariable(variable));
        // Row n of the table is taken to be the nth id, so the two orders must agree.
        for (int row = 0; row < ids.size() && row < table->rowCount(); ++row) {
            r.clear();
            // Cells the alarm has no setting for stay empty, which the import insists on.
            for (int i = 0; i < ColumnCount; ++i)
                r << QString();
            r[VariableColumn] = variable.name;
            r[AlarmColumn] = ids[row];
            r[TypeColumn] = cell(row, 1).toString();
            r[EnabledColumn] = flag(cell(row, 0, Qt::CheckStateRole));
            r[NameColumn] = cell(row, 2).toString();
            r[PriorityColumn] = QString::number(cell(row, c - 5).toInt());
            r[AckTypeColumn] = cell(row, c - 4).toString();
            r[AreaColumn] = cell(row, c - 3).toString();
            r[DescriptionColumn] = cell(row, c - 2).toString();
            r[LogColumn] = flag(cell(row, c - 1, Qt::CheckStateRole));
            switch (kindOf(ids[row])) {
            case Kind::Level:
                r[LevelColumn] = number(cell(row, 3).toDouble());
                r[DeadbandColumn] = number(cell(row, 4).toDouble());
                break;
            case Kind::RateOfChange:
                r[LevelColumn] = number(cell(row, 3).toDouble());
                r[DeadbandColumn] = QString::number(cell(row, 4).toUInt());
                break;
            case Kind::Boolean:
                r[AlarmOnColumn] = cell(row, 3).toString();
                break;
            case Kind::BitArray:
                r[AlarmOnColumn] = cell(row, 3).toString();
                r[InvertColumn] = maskText(cell(row, 4).toUInt());
                r[MaskColumn] = maskText(cell(row, 5).toUInt());
                break;
            case Kind::BadStatus:
                break;
            }
            writer.writeRecord(r);
        }
    }
    if (progress)
        progress(total, total);
    // A false here comes from the writer, while the one in the loop means that progress asked to
    // stop.
    return writer.flush();
}

namespace {

// Where parseRecord puts each property it reads: its field (what follows
// "Alarming:<alarm>:" in the key) and its value.
using PropertySink = std::function<void(const char* field, const QJsonValue& value)>;

// Reads one record into the properties it sets, in the store's units; without
// properties the record is only checked.
bool parseRecord(const Csv::Record& record, const Kind kind, const PropertySink* properties, QString* error)
{
    // Indexed by Column without a check, so both callers compare the number of fields with
    // ColumnCount first.
    const QStringList& f = record.fields;
    // Values before a bad cell may already have been put when the record fails, so a caller must
    // drop what it collected on false.
    const auto put = [&](const char* field, const QJsonValue& value) {
        if (properties)
            (*properties)(field, value);
    };
    // Returns false so that a check can return it directly. The three texts go into one arg call,
    // so a "%1" inside a cell is not taken for a place to fill.
    const auto fail = [&](Column column, const QString& why) {
        *error = AlarmTransfer::tr("line %1: %2 \"%3\": %4").arg(record.line).arg(AlarmTransfer::header()[column], f[column], why);
        return false;
    };
    const auto boolean = [&](Column column, const char* key) {
        if (f[column] != QLatin1String("true") && f[column] != QLatin1String("false"))
            return fail(column, AlarmTransfer::tr("true or false is expected"));
        put(key, f[column] == QLatin1String("true"));
        return true;
    };
    // The cell is scale times the stored value: a deadband cell of 2.5 with scale 100 is stored as
    // 0.025, while limits use 1 and stay as they are.
    const auto real = [&](Column column, const char* key, double scale) {
        bool ok = false;
        const double d = f[column].toDouble(&ok);
        if (!ok)
            return fail(column, AlarmTransfer::tr("a number is expected"));
        put(key, ProjectStore::jsonOf(d / scale));
        return true;
    };
    // "0x10" gives 16 and "10" gives 10. Base 10 is explicit, so "010" is ten and not octal.
    const auto unsigned32 = [&](Column column, const char* key) {
        bool ok = false;
        const QString& text = f[column];
        const uint u = text.startsWith(QLatin1String("0x")) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
        if (!ok || (text.startsWith(QLatin1String("0x")) && text.size() == 2))
            return fail(column, AlarmTransfer::tr("a whole number from 0 to 4294967295 is expected"));
        // A double holds each 32-bit value exactly, so no mask bit is lost in the JSON number.
        put(key, double(u));
        return true;
    };
    // A filled cell that does not apply is refused rather than ignored, so a value put in the
    // wrong column is noticed.
    const auto empty = [&](std::initializer_list<Column> columns) {
        for (Column column : columns)
            if (!f[column].isEmpty())
                return fail(column, AlarmTransfer::tr("this alarm has no such setting; leave the cell empty"));
        return true;
    };

    bool ok = false;
    const int priority = f[PriorityColumn].toInt(&ok);
    if (!ok)
        return fail(PriorityColumn, AlarmTransfer::tr("a whole number is expected"));
    if (!boolean(EnabledColumn, "Enabled") || !boolean(LogColumn, "AllowLog"))
        return false;
    put("Priority", priority);
    // These texts are taken as they stand. The type cell is not read; the alarm id alone decides
    // the kind.
    put("Name", f[NameColumn]);
    put("AckType", f[AckTypeColumn]);
    put("Area", f[AreaColumn]);
    put("Description", f[DescriptionColumn]);

    // Each chain stops at its first bad cell, whose message is the one reported.
    switch (kind) {
    case Kind::Level:
        return real(LevelColumn, "Limit", 1.0) && real(DeadbandColumn, "Deadband", 100.0)
            && empty({AlarmOnColumn, InvertColumn, MaskColumn});
    case Kind::RateOfChange:
        return real(LevelColumn, "ROCChange", 1.0) && unsigned32(DeadbandColumn, "ROCTime")
            && empty({AlarmOnColumn, InvertColumn, MaskColumn});
    case Kind::Boolean:
        put("AlarmOn", f[AlarmOnColumn]);
        return empty({LevelColumn, DeadbandColumn, InvertColumn, MaskColumn});
    case Kind::BitArray:
        put("AlarmOn", f[AlarmOnColumn]);
        return unsigned32(InvertColumn, "InvertMask") && unsigned32(MaskColumn, "SelectMask")
            && empty({LevelColumn, DeadbandColumn});
    case Kind::BadStatus:
        return empty({LevelColumn, DeadbandColumn, AlarmOnColumn, InvertColumn, MaskColumn});
    }
    return true;
}

} // namespace

bool AlarmTransfer::importCsv(Project& project, const QByteArray& csv, QString* error)
{
    QBuffer buffer;
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    return importCsv(project, &buffer, error);
}

bool AlarmTransfer::importCsv(Project& project, QIODevice* csv, QString* error, const Progress& progress)
{
    ImportPlan plan;
    // The project is const during the check, so a failure here has nothing to undo.
    if (!checkCsv(project, csv, &plan, error, progress))
        return false;
    const std::vector<Variable> before = project.variables(); // shares the data until a variable changes
    if (!applyCsv(project, csv, plan, error, progress)) {
        // Takes back the variables saved before the failure or stop, so an import changes the
        // whole project or none of it.
        project.variables() = before;
        return false;
    }
    return true;
}

// The plan is filled only on success. On false, an empty error means that progress stopped the
// run; otherwise it holds the reason.
bool AlarmTransfer::checkCsv(const Project& project, QIODevice* csv, ImportPlan* plan, QString* error,
                             const Progress& progress)
{
    CsvReader reader(csv);
    Csv::Record record;
    // Names and order must match exactly. A reader's own error is reported in preference to the
    // header message.
    if (!reader.next(&record) || record.fields != header()) {
        *error = !reader.errorString().isEmpty()
            ? reader.errorString()
            : tr("line 1: the header must be: %1").arg(header().join(QLatin1Char(',')));
        return false;
    }

    // Every record first: nothing changes unless all of them are right. What is
    // kept of each is its place in the file, not its text.
    const std::vector<Variable>& variables = project.variables();
    QHash<QString, std::uint32_t> byName;
    byName.reserve(int(variables.size()));
    for (std::size_t i = 0; i < variables.size(); ++i)
        byName.insert(variables[i].name, std::uint32_t(i));
    std::vector<std::uint16_t> seen(variables.size(), 0); // a bit per alarm of the variable's table
    std::vector<ImportPlan::Place> places;
    // At least 1, so a device that reports no size does not give progress a total of 0.
    const qint64 size = std::max<qint64>(csv->size(), 1);
    while (reader.next(&record)) {
        // The check is the first half of the total: for a file of 1000 bytes it runs from 0
        // towards 1000 of 2000.
        if (progress && places.size() % progressStep == 0 && !progress(reader.recordPosition(), 2 * size)) {
            error->clear();
            return false;
        }
        if (record.fields.size() != ColumnCount) {
            *error = tr("line %1: %2 fields expected, %3 found").arg(record.line).arg(int(ColumnCount)).arg(record.fields.size());
            return false;
        }
        const QString& name = record.fields[VariableColumn];
        const QString& id = record.fields[AlarmColumn];
        const auto at = byName.constFind(name);
        if (at == byName.constEnd()) {
            *error = tr("line %1: the project has no variable \"%2\"").arg(record.line).arg(name);
            return false;
        }
        const Variable* variable = &variables[*at];
        const QStringList ids = alarmIdsOf(tableOfVariable(*variable));
        const int alarm = ids.indexOf(id);
        if (alarm < 0) {
            *error = tr("line %1: the variable \"%2\" (%3) has no alarm \"%4\"; it has %5")
                         .arg(record.line)
                         .arg(name, variable->type, id, ids.join(QLatin1String(", ")));
            return false;
        }
        // The third alarm of a table, index 2, is bit 4. Sixteen bits limit a table to 16 alarms;
        // a longer one needs a wider type here and in seen.
        const auto bit = std::uint16_t(1u << alarm);
        if (seen[*at] & bit) {
            *error = tr("line %1: the alarm \"%2\" of \"%3\" is there twice").arg(record.line).arg(id, name);
            return false;
        }
        seen[*at] |= bit;
        // Checked without a sink: only the message matters now, and the values are read again when
        // applied.
        if (!parseRecord(record, kindOf(id), nullptr, error))
            return false;
        places.push_back(ImportPlan::Place{*at, record.line, reader.recordPosition()});
    }
    if (!reader.errorString().isEmpty()) {
        *error = reader.errorString();
        return false;
    }
    // Applied variable by variable, in the project's order.
    std::stable_sort(places.begin(), places.end(),
                     [](const ImportPlan::Place& a, const ImportPlan::Place& b) { return a.variable < b.variable; });
    plan->places = std::move(places);
    plan->size = size;
    return true;
}

// Needs the same file and the same list of variables that checkCsv() saw, since the plan holds
// file positions and indexes. It saves as it goes and undoes nothing; importCsv() restores the
// project on false.
bool AlarmTransfer::applyCsv(Project& project, QIODevice* csv, const ImportPlan& plan, QString* error,
                             const Progress& progress)
{
    CsvReader reader(csv);
    Csv::Record record;
    std::vector<Variable>& variables = project.variables();
    const std::vector<ImportPlan::Place>& places = plan.places;
    const qint64 size = plan.size;
    // The inner loop advances i, so each turn handles one variable with its whole run of records.
    for (std::size_t i = 0; i < places.size();) {
        // The second half of the total: with 1000 bytes and half the places done, 1000 + 500 of
        // 2000.
        if (progress && i % progressStep == 0
            && !progress(size + qint64(double(size) * double(i) / double(places.size())), 2 * size)) {
            error->clear();
            return false;
        }
        const std::uint32_t index = places[i].variable;
        ProjectStore::Overlay overlay;
        std::string prefix;
        // Takes prefix by reference, so setting it for each record sends the fields to that alarm:
        // "Alarming:Lo:" and "Limit" make "Alarming:Lo:Limit".
        const PropertySink collect = [&](const char* field, const QJsonValue& value) { overlay[prefix + field] = value; };
        for (; i < places.size() && places[i].variable == index; ++i) {
            // The line goes along with the position because the reader cannot count the lines it
            // jumps over.
            const bool read = reader.seek(places[i].position, places[i].line) && reader.next(&record)
                && record.fields.size() == ColumnCount;
            if (read)
                prefix = "Alarming:" + ProjectStore::toNarrow(record.fields[AlarmColumn]).toStdString() + ':';
            // This record passed the same parse during the check, so a failure now means other
            // text, and the message says so in place of parseRecord's own.
            if (!read || !parseRecord(record, kindOf(record.fields[AlarmColumn]), &collect, error)) {
                *error = tr("line %1: the file changed while it was read").arg(places[i].line);
                return false;
            }
        }
        // The page reads the variable as the file has it, with the record's values over it.
        Variable* variable = &variables[index];
        // The overlay serves this load only. Alarms without a record keep the project's values,
        // and the save goes through a second store without the overlay, so the results land in the
        // variable itself.
        ProjectStore viewStore(variable, category(), &overlay);
        m_page.load(&viewStore);
        ProjectStore store(variable, category());
        m_page.save(&store, true);
    }
    if (progress)
        progress(2 * size, 2 * size);
    return true;
}

} // namespace host
} // namespace vel
