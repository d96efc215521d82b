/*
 * Takes from a project what a comparison of its alarms needs, in the terms of the alarm page. The
 * column titles come from tables the page shows for sample variables, the settings from the
 * project itself, and the alarms from the CSV export, cut into one slice of bytes per variable.
 * The overloads of take all lead to the last one; read parses a file first. The slices are parsed
 * only when alarmsOf is asked, and shownSetting, shownValue and hasField then turn the raw values
 * into what is displayed.
 */
#include "diff/AlarmSnapshot.h"

#include "source/dialog/AlarmingDefinitions.h"

#include "csv/Csv.h"
#include "csv/CsvReader.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ProjectStore.h"
#include "project/DataTypes.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "transfer/AlarmTransfer.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QFile>
#include <QLocale>

namespace vel::host {
namespace {

namespace page = variable::dialog::plugins;

// The export's columns: variable, alarm, type, then the fields in their order, then the switch.
constexpr int firstFieldColumn = 3;
constexpr int alarmingColumn = firstFieldColumn + AlarmSnapshot::FieldCount;
constexpr int idColumn = 1;
constexpr int typeColumn = 2;

// What the page reads when a variable has no such key.
constexpr bool defaultEventOnChange = false;
constexpr bool defaultUserInputOnly = true;

// shownSetting compares with this very spelling of "true".
QString flagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// absent stands in whenever the value is not a boolean, so a string "true" counts as no value too.
QString flagOf(const PropertyMap& properties, const char* key, bool absent)
{
    const QJsonValue value = properties.value(QLatin1String(key));
    return flagText(value.isBool() ? value.toBool() : absent);
}

// The model column a field is shown in, in a table of columns columns.
int modelColumnOf(AlarmSnapshot::Field field, int columns)
{
    switch (field) {
    case AlarmSnapshot::Enabled:
        return page::modelColumnOf(page::EnabledColumn, columns);
    case AlarmSnapshot::Name:
        return page::modelColumnOf(page::NameColumn, columns);
    case AlarmSnapshot::Priority:
        return page::modelColumnOf(page::PriorityColumn, columns);
    case AlarmSnapshot::AckType:
        return page::modelColumnOf(page::AckTypeColumn, columns);
    case AlarmSnapshot::Area:
        return page::modelColumnOf(page::AreaColumn, columns);
    case AlarmSnapshot::Description:
        return page::modelColumnOf(page::DescriptionColumn, columns);
    case AlarmSnapshot::Log:
        return page::modelColumnOf(page::LogColumn, columns);
    // From here on the column is counted from firstKindColumn and columns plays no part.
    // columnTitles asks for these fields only in a table of their own kind.
    case AlarmSnapshot::Level:
        return page::firstKindColumn + page::LevelColumn;
    case AlarmSnapshot::Deadband:
        return page::firstKindColumn + page::DeadbandColumn;
    case AlarmSnapshot::AlarmOn:
        return page::firstKindColumn + page::BitArrayAlarmOnColumn;
    case AlarmSnapshot::Invert:
        return page::firstKindColumn + page::InvertColumn;
    // Mask is answered after the switch, which gives each path a return value; FieldCount is only
    // the number of fields.
    case AlarmSnapshot::Mask:
    case AlarmSnapshot::FieldCount:
        break;
    }
    return page::firstKindColumn + page::MaskColumn;
}

// The column titles of the tables that have each field: the analog one for
// levels and deadbands, the bit-array one for the masks and "Alarm On".
QStringList columnTitles(HeadlessPage& page)
{
    QStringList titles;
    // The export's names come first, so each field has a title even if no table replaces it.
    for (int f = 0; f < AlarmSnapshot::FieldCount; ++f)
        titles << AlarmSnapshot::fieldKey(AlarmSnapshot::Field(f));
    // The two types bring up the two kinds of table. Fields common to both are set twice, and the
    // titles of the second table stand.
    for (const char* type : {"bitarray", "float"}) {
        Variable shown;
        shown.type = QLatin1String(type);
        ProjectStore store(&shown, page.services()->alarmingCategory());
        page.load(&store);
        const QAbstractItemModel* table = page.shownTable();
        if (!table)
            return titles; // another page: the export's names stand in
        const int columns = table->columnCount();
        const bool analog = tableOf(*findDataType(shown.type)) == AlarmTable::Analog;
        for (int f = 0; f < AlarmSnapshot::FieldCount; ++f) {
            const auto field = AlarmSnapshot::Field(f);
            // This relies on the order of Field: the common fields, then Level and Deadband, then
            // those of the bit-array table. For AlarmOn in the float table, analog is true but the
            // field lies past Deadband, so it is skipped.
            const bool kindOnly = field >= AlarmSnapshot::Level;
            if (kindOnly && analog != (field <= AlarmSnapshot::Deadband))
                continue;
            titles[f] = table->headerData(modelColumnOf(field, columns), Qt::Horizontal).toString();
        }
    }
    return titles;
}

// The decimal sign of the language of the texts.
QString localDecimals(const QString& number)
{
    // The application's default locale. With a decimal comma "1.5" becomes "1,5"; the replacing is
    // done on a copy, as number is the caller's.
    const QLocale locale;
    return locale.decimalPoint() == QLatin1Char('.') ? number
                                                     : QString(number).replace(QLatin1Char('.'), locale.decimalPoint());
}

} // namespace

bool AlarmSnapshot::read(const QString& path, const ModuleLoader& module, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    Project project;
    // parse leaves its own message in error, and the path is put in front of it. Both go into one
    // arg call, so a "%2" within the path is not taken for a place to fill.
    if (!ProjectFile::parse(project, file.readAll(), error)) {
        *error = QStringLiteral("%1: %2").arg(path, *error);
        return false;
    }
    file.close();
    return take(project, module, path, error);
}

bool AlarmSnapshot::take(const Project& project, const ModuleLoader& module, QString* error)
{
    // An empty path leaves the messages without a file name in front.
    return take(project, module, QString(), error);
}

bool AlarmSnapshot::take(const Project& project, const ModuleLoader& module, const QString& path, QString* error)
{
    // Made before the page, which is given a pointer to it: locals are destroyed in reverse order,
    // so the services outlive the page.
    HostServices services(&project);
    HeadlessPage page(module, &services);
    return take(project, page, path, error);
}

bool AlarmSnapshot::take(const Project& project, HeadlessPage& page, QString* error)
{
    return take(project, page, QString(), error);
}

bool AlarmSnapshot::take(const Project& project, HeadlessPage& page, const QString& path, QString* error)
{
    // Checked before any member is changed, so the snapshot stays as it was.
    if (!page.isValid()) {
        *error = tr("the page module gives no page");
        return false;
    }
    m_titles = columnTitles(page);
    QByteArray csv;
    {
        // The block ends the writing buffer before csv is opened for reading below.
        QBuffer out(&csv);
        out.open(QIODevice::WriteOnly);
        AlarmTransfer(page).exportCsv(project, &out);
    }

    m_variables.clear();
    m_variables.reserve(project.variables().size());
    QBuffer in(&csv);
    in.open(QIODevice::ReadOnly);
    CsvReader reader(&in);
    Csv::Record record;
    reader.next(&record); // the header
    // The reader is kept one record ahead: while more is true, record is the first one not yet
    // given to a variable.
    bool more = reader.next(&record);
    for (const host::Variable& v : project.variables()) {
        Variable shown;
        shown.name = v.name;
        // The list is read by VariableField as an index, so its order must match the enum's, as
        // must that of the keys in variableFieldKey.
        shown.settings << v.type << flagText(v.alarming)
                       << flagOf(v.properties, page::eventOnDataChangeKey, defaultEventOnChange)
                       << flagOf(v.properties, page::eventOnUserInputOnlyKey, defaultUserInputOnly);
        shown.properties = v.properties;
        shown.extra = v.extra;
        // The export's records come in the project's order, each variable's together.
        const qint64 first = more ? reader.recordPosition() : csv.size();
        // With records at 100 and 150 for this variable and the next variable's at 200, the loop
        // stops on the latter and the slice is bytes 100 to 199. A variable without records gets
        // an empty slice. A record that matched no variable would never be passed, and all later
        // variables would come out empty, hence the need for the same order.
        while (more && Csv::textOf(record.fields.value(0)) == v.name)
            more = reader.next(&record);
        const qint64 end = more ? reader.recordPosition() : csv.size();
        shown.records = csv.mid(int(first), int(end - first));
        m_variables.push_back(std::move(shown));
    }
    // A fault ends the loop above just as the end of the export does, so it is looked for here. By
    // then the titles and variables have already been replaced.
    if (!reader.errorString().isEmpty()) {
        *error = path.isEmpty() ? reader.errorString() : QStringLiteral("%1: %2").arg(path, reader.errorString());
        return false;
    }
    return true;
}

// Parses the slice anew at each call, so a caller that needs the alarms more than once should keep
// the list.
std::vector<AlarmSnapshot::Alarm> AlarmSnapshot::alarmsOf(const Variable& variable)
{
    std::vector<Alarm> alarms;
    QVector<Csv::Record> records;
    QString error;
    // take has already read these bytes without a fault and with the same default separator, so
    // error is not looked at.
    Csv::read(variable.records, &records, &error); // as the export wrote them
    for (const Csv::Record& record : records) {
        Alarm alarm;
        alarm.id = Csv::textOf(record.fields.value(idColumn));
        alarm.type = Csv::textOf(record.fields.value(typeColumn));
        // The switch column after the fields is left out, since settings has it from the variable.
        // A short record gives fewer values, and the missing ones later read as empty.
        alarm.values = record.fields.mid(firstFieldColumn, alarmingColumn - firstFieldColumn);
        for (QString& value : alarm.values)
            value = Csv::textOf(value);
        alarms.push_back(std::move(alarm));
    }
    return alarms;
}

QString AlarmSnapshot::fieldKey(Field field)
{
    // Taken from the export's own header, so the names in a comparison are those in the CSV file.
    return AlarmTransfer::header().value(firstFieldColumn + field);
}

QString AlarmSnapshot::variableFieldKey(VariableField field)
{
    // Unlike the titles below, these keys are not translated and stay the same in every language.
    static const QStringList keys = {"data type", "alarming", "event on value change", "on user input only"};
    return keys.value(field);
}

QString AlarmSnapshot::variableFieldTitle(VariableField field)
{
    switch (field) {
    case DataType:
        return tr("Data type");
    case Alarming:
        return tr("Alarming");
    case EventOnChange:
        return tr("Generate event on value change");
    case UserInputOnly:
    case VariableFieldCount:
        break;
    }
    return tr("On user input only");
}

QString AlarmSnapshot::shownSetting(const Variable& variable, VariableField field)
{
    // value() returns a temporary, which this reference keeps alive to the end of the method.
    const QString& value = variable.settings.value(field);
    return field == DataType ? value : onOff(value == QLatin1String("true"));
}

QString AlarmSnapshot::shownValue(const Alarm& alarm, Field field)
{
    const QString& value = alarm.values.value(field);
    switch (field) {
    case Enabled:
    case Log:
        return onOff(value == QLatin1String("true"));
    case Level:
        return localDecimals(value);
    // With a decimal comma, "0.5" is shown as "0,5 %" for a level alarm; for other kinds the text
    // is left as the export has it.
    case Deadband:
        // A level alarm's deadband is a percentage; a rate of change's, a time.
        if (alarmKindOf(alarm.id) == AlarmKind::Level)
            return tr("%1 %").arg(localDecimals(value));
        return value;
    default:
        return value;
    }
}

bool AlarmSnapshot::hasField(const Alarm& alarm, Field field)
{
    // The kind follows from the alarm's id alone. AlarmDiff asks this before shownValue, so that a
    // column the alarm has no use for is not reported.
    const AlarmKind kind = alarmKindOf(alarm.id);
    switch (field) {
    case Level:
    case Deadband:
        return kind == AlarmKind::Level || kind == AlarmKind::RateOfChange;
    case AlarmOn:
        return kind == AlarmKind::Boolean || kind == AlarmKind::BitArray;
    case Invert:
    case Mask:
        return kind == AlarmKind::BitArray;
    default:
        return true;
    }
}

QString AlarmSnapshot::onOff(bool on)
{
    return on ? tr("on") : tr("off");
}

bool AlarmSnapshot::isPageKey(const QString& key)
{
    // Goes by the prefix alone: a key that begins with it is left out of AlarmDiff's count of
    // hidden changes, even if no column shows it.
    return key.startsWith(QLatin1String(page::alarmKeyPrefix));
}

} // namespace vel::host
