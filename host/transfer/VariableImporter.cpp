#include "transfer/VariableImporter.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ProjectStore.h"
#include "project/Project.h"
#include "transfer/AlarmRecord.h"
#include "transfer/AlarmTransferPending.h"
#include "transfer/CellPlace.h"
#include "transfer/DifferenceReport.h"

#include <cmath>

namespace vel::host {

using L = TransferLayout;

VariableImporter::VariableImporter(HeadlessPage& page, const CsvFormat& format, AlarmTransfer::Warnings* warnings)
    : m_page(page)
    , m_format(format)
    , m_warnings(warnings)
{
}

variable::dialog::PropertyCategory* VariableImporter::category() const
{
    return m_page.services()->alarmingCategory();
}

QVector<QStringList> VariableImporter::shownRecords(const Pending& pending, const Variable& shown,
                                                   const ProjectStore& store) const
{
    QVector<QStringList> result;
    const QAbstractItemModel* table = m_page.shownTable();
    for (const Pending::Record& r : pending.records)
        result << AlarmRecord::shown(table, r.row, shown, r.plain[L::AlarmColumn], store);
    return result;
}

bool VariableImporter::compare(const Pending& pending, const QVector<QStringList>& before, std::vector<bool>* same)
{
    same->resize(std::size_t(before.size()));
    bool changes = false;
    for (int i = 0; i < before.size(); ++i) {
        (*same)[std::size_t(i)] = AlarmRecord::sameSettings(before[i], pending.records[i].plain);
        changes = changes || !(*same)[std::size_t(i)];
    }
    return changes;
}

// A record as it was shows as it was: only the changed ones can differ.
void VariableImporter::reportDifferences(const Pending& pending, const QVector<QStringList>& before,
                                         const std::vector<bool>& same, const Variable& variable,
                                         const ProjectStore& store)
{
    const QAbstractItemModel* table = m_page.shownTable();
    for (int i = 0; i < before.size(); ++i) {
        const Pending::Record& r = pending.records[i];
        if (!same[std::size_t(i)])
            DifferenceReport::add(r.line, r.plain, before[i],
                                  AlarmRecord::shown(table, r.row, variable, r.plain[L::AlarmColumn], store), m_format,
                                  m_warnings);
    }
}

bool VariableImporter::checkFinite(const Pending& pending, const QVector<QStringList>& before,
                                   const std::vector<bool>& same, QString* error) const
{
    for (int i = 0; i < before.size(); ++i) {
        if (same[std::size_t(i)])
            continue;
        const Pending::Record& r = pending.records[i];
        for (const L::Column column : L::decimalColumns) {
            bool number = false;
            const double d = r.plain[column].toDouble(&number);
            if (number && !std::isfinite(d) && r.plain[column] != before[i][column]) {
                *error = CellPlace::with(r.line, column,
                                         AlarmTransfer::tr("\"%1\": %2")
                                             .arg(AlarmRecord::fileCell(r.plain, column, m_format),
                                                  AlarmTransfer::tr("a finite number is expected")));
                return false;
            }
        }
    }
    return true;
}

// The changed cells typed into the table the first load showed, as a user
// would: a second load, of the changes over the variable, took a fifth of an
// import. Only where the page then holds what that load shows; a store that
// handed a text it could not hold keeps an original the typed text may match.
bool VariableImporter::typeChanges(const Pending& pending, const QVector<QStringList>& before,
                                   const std::vector<bool>& same, const ProjectStore& loaded) const
{
    if (loaded.handedOriginals())
        return false;
    return m_page.type([&](QAbstractItemModel* table) {
        for (int i = 0; i < before.size(); ++i) {
            const Pending::Record& r = pending.records[i];
            if (!same[std::size_t(i)]
                && !AlarmRecord::typeChanges(table, r.row, r.plain, before[i], alarmKindOf(r.plain[L::AlarmColumn])))
                return false;
        }
        return true;
    });
}

bool VariableImporter::import(Variable* variable, const Pending& pending, bool* changedVariable, QString* error)
{
    *changedVariable = false;
    Variable original = *variable;
    ProjectStore originalStore(&original, category());
    m_page.load(&originalStore);
    const QVector<QStringList> before = shownRecords(pending, original, originalStore);
    std::vector<bool> same;
    const bool changes = compare(pending, before, &same);
    if (changes && !checkFinite(pending, before, same, error))
        return false;
    const bool wasOn = variable->alarming;
    const bool on = pending.alarming.value_or(wasOn);
    if (!changes && on == wasOn)
        return true; // the file has it as it is: not even the page rewrites it
    *changedVariable = true;

    // The texts the page writes back as its last load got them keep their originals.
    ProjectStore store(variable, category());
    if (changes && !typeChanges(pending, before, same, originalStore)) {
        // The page reads the variable as the project has it, with the changed cells over it.
        ProjectStore::Overlay changed;
        for (int i = 0; i < before.size(); ++i) {
            const QStringList& plain = pending.records[i].plain;
            if (!same[std::size_t(i)])
                AlarmRecord::insertChanges(plain, before[i], alarmKindOf(plain[L::AlarmColumn]), &changed);
        }
        ProjectStore viewStore(variable, category(), &changed);
        m_page.load(&viewStore);
        reportDifferences(pending, before, same, *variable, viewStore);
        store.keepOriginalsOf(viewStore);
    } else {
        if (changes)
            reportDifferences(pending, before, same, *variable, originalStore);
        store.keepOriginalsOf(originalStore);
    }
    // As the dialog would: switched on, the shown alarms are saved; switched
    // off, only the switch, after the file's values are saved as well.
    if (changes || on)
        m_page.save(&store, true);
    if (!on)
        m_page.save(&store, false);
    return true;
}

} // namespace vel::host
