/*
 * Checks a CSV file against the project and changes its variables in the same pass. The header
 * settles how many fields a record has; each record is then checked for its variable, alarm, cells
 * and switch before it joins m_pending. When a record names another variable, and once more at the
 * end, the gathered ones go to the VariableImporter. What was seen per variable is kept for the
 * whole run, so variables whose records are scattered through the file are checked as well.
 */
#include "transfer/TransferImporter.h"

#include "project/Project.h"
#include "transfer/AlarmRecord.h"
#include "transfer/CellPlace.h"
#include "transfer/CellText.h"
#include "transfer/RecordChecker.h"
#include "transfer/TransferLayout.h"

#include <QIODevice>

#include <algorithm>
#include <cstdlib>

namespace vel::host {

using L = TransferLayout;

// The members are set up in the order of their declaration: m_format has to come before m_reader,
// which takes its separator, and before m_importer, which keeps a reference to it.
TransferImporter::TransferImporter(HeadlessPage& page, Project& project, QIODevice* csv,
                                   const AlarmTransfer::Progress& progress, std::vector<std::size_t>* changed,
                                   AlarmTransfer::Warnings* warnings)
    : m_csv(csv)
    , m_progress(progress)
    , m_changed(changed)
    , m_format(formatOf(csv))
    , m_reader(csv, m_format.separator)
    , m_variables(project.variables())
    , m_importer(page, m_format, warnings)
{
}

CsvFormat TransferImporter::formatOf(QIODevice* csv)
{
    CsvFormat format;
    // Peeking leaves the bytes in the device, so the reader still gets the header.
    format.separator = Csv::separatorOf(csv->peek(L::headerPeekSize));
    return format;
}

bool TransferImporter::readHeader(Csv::Record* record, QString* error)
{
    const bool headerRead = m_reader.next(record);
    // Two headers are accepted: all 16 titles, or the first 15 without the switch.
    m_hasSwitch = headerRead && record->fields == L::header();
    if (!headerRead || (!m_hasSwitch && record->fields != L::header().mid(0, L::columnCountWithoutSwitch))) {
        if (!m_reader.errorString().isEmpty()) {
            *error = m_reader.errorString();
            return false;
        }
        // The first title that is not ours; an empty file has none at all.
        const QStringList ours = L::header();
        // Stops at the first field that differs: with a wrong third title, column is 2. If the
        // titles match but end early, it is the first one missing.
        int column = 0;
        while (headerRead && column < record->fields.size() && column < ours.size()
               && record->fields[column] == ours[column])
            ++column;
        *error = CellPlace::with(1, column,
                                 AlarmTransfer::tr("the header must be: %1").arg(ours.join(m_format.separator)));
        return false;
    }
    m_fieldCount = m_hasSwitch ? int(L::ColumnCount) : L::columnCountWithoutSwitch;
    return true;
}

// One pass: a variable's records, one after the other as an export has
// them, go through the page together as soon as the next variable's begin.
// A fault further on leaves the project partly changed, for the caller to
// put back; reading the file twice instead cost a tenth of an import.
bool TransferImporter::read(QString* error)
{
    Csv::Record record;
    if (!readHeader(&record, error))
        return false;
    // These all go by a variable's index, so the project's list must keep its size and order until
    // the import is done.
    m_byName.emplace(m_variables);
    m_seen.assign(m_variables.size(), 0);
    m_switchLines.assign(m_hasSwitch ? m_variables.size() : 0, 0);
    // At least 1, so that progress never gets a total of zero.
    const qint64 size = std::max<qint64>(m_csv->size(), 1);
    for (qint64 count = 0; m_reader.next(&record); ++count) {
        if (m_progress && count % L::progressStep == 0 && !m_progress(m_reader.recordPosition(), size)) {
            // The empty error is how the caller tells a cancel from a fault.
            error->clear();
            return false;
        }
        if (!take(record, error))
            return false;
    }
    // The reader's next gives false at the end as well as on a fault. Asked before the last
    // import, so that the records gathered before a fault are not stored.
    if (!m_reader.errorString().isEmpty()) {
        *error = m_reader.errorString();
        return false;
    }
    // No further variable follows to hand over the last one's records. After a header alone there
    // are none, and this does nothing.
    if (!importPending(error))
        return false;
    // A cancel up to the last report still counts: nothing is written yet.
    if (m_progress && !m_progress(size, size)) {
        error->clear();
        return false;
    }
    return true;
}

bool TransferImporter::take(const Csv::Record& record, QString* error)
{
    // With 16 expected, 14 found points at column 14 and 18 found at column 16, counted from 0.
    if (record.fields.size() != m_fieldCount) {
        // At the first field missing or too many.
        *error = CellPlace::with(record.line, std::min(int(record.fields.size()), m_fieldCount),
                                 AlarmTransfer::tr("%1 fields expected, %2 found")
                                     .arg(m_fieldCount)
                                     .arg(record.fields.size()));
        return false;
    }
    const QString name = Csv::textOf(record.fields[L::VariableColumn]);
    const QString id = Csv::textOf(record.fields[L::AlarmColumn]);
    std::int64_t at = -1;
    int alarm = -1;
    if (!locate(record, name, id, &at, &alarm, error))
        return false;
    QStringList plain;
    if (!RecordChecker::plainRecord(record, alarmKindOf(id), m_format, &plain, error))
        return false;
    // Without the column m_switchLines is empty, so it must not be indexed.
    if (m_hasSwitch && !checkSwitch(record, at, name, plain[L::AlarmingColumn] == QLatin1String("true"), error))
        return false;
    // Handed over before the new record is added, as importPending empties m_pending. Records in
    // the order A, A, B, A make three imports, two of them for A.
    if (at != m_current) {
        if (!importPending(error))
            return false;
        m_current = at;
    }
    // Left unset for a file without the column, the import then keeps the variable's own switch.
    if (m_hasSwitch)
        m_pending.alarming = plain[L::AlarmingColumn] == QLatin1String("true");
    m_pending.records << Pending::Record{record.line, alarm, plain};
    return true;
}

bool TransferImporter::locate(const Csv::Record& record, const QString& name, const QString& id, std::int64_t* at,
                              int* alarm, QString* error)
{
    *at = m_byName->find(name);
    if (*at < 0) {
        *error = CellPlace::with(record.line, L::VariableColumn,
                                 AlarmTransfer::tr("the project has no variable \"%1\"").arg(name));
        return false;
    }
    const Variable* variable = &m_variables[std::size_t(*at)];
    const QStringList& ids = alarmIdsOf(AlarmRecord::tableOfVariable(*variable));
    *alarm = int(ids.indexOf(id));
    if (*alarm < 0) {
        *error = CellPlace::with(record.line, L::AlarmColumn,
                                 AlarmTransfer::tr("the variable \"%1\" (%2) has no alarm \"%3\"; it has %4")
                                     .arg(name, variable->type, id, ids.join(QLatin1String(", "))));
        return false;
    }
    // The alarm's row is its bit: row 0 gives 1, row 3 gives 8.
    const auto bit = std::uint16_t(1u << *alarm);
    if (m_seen[std::size_t(*at)] & bit) {
        *error = CellPlace::with(record.line, L::AlarmColumn,
                                 AlarmTransfer::tr("the alarm \"%1\" of \"%2\" is there twice").arg(id, name));
        return false;
    }
    m_seen[std::size_t(*at)] |= bit;
    return true;
}

bool TransferImporter::checkSwitch(const Csv::Record& record, std::int64_t at, const QString& name, bool on,
                                   QString* error)
{
    int& last = m_switchLines[std::size_t(at)];
    if (last != 0 && (last > 0) != on) {
        *error = CellPlace::with(record.line, L::AlarmingColumn,
                                 AlarmTransfer::tr("alarming of \"%1\" is %2 here but %3 on line %4")
                                     .arg(name, CellText::flag(on), CellText::flag(last > 0))
                                     .arg(std::abs(last)));
        return false;
    }
    last = on ? record.line : -record.line;
    return true;
}

bool TransferImporter::importPending(QString* error)
{
    bool changed = false;
    if (m_current >= 0 && !m_importer.import(&m_variables[std::size_t(m_current)], m_pending, &changed, error))
        return false;
    // m_current is still the variable just imported; take moves it on only afterwards.
    if (changed)
        m_changed->push_back(std::size_t(m_current));
    // Clears the switch along with the records, or the next variable could inherit it.
    m_pending = Pending();
    return true;
}

} // namespace vel::host
