/*
 * Forwards applying, exporting and importing of alarm settings to SettingsApplier,
 * TransferExporter and TransferImporter, each built for one call around the same page. The
 * overloads that take or give a QByteArray wrap it in a QBuffer and go on to those that work on a
 * QIODevice. importCsv adds the way back to applyCsv: it keeps the variables as they were and
 * restores them when applyCsv answers false.
 */
#include "transfer/AlarmTransfer.h"

#include "project/Project.h"
#include "transfer/SettingsApplier.h"
#include "transfer/TransferExporter.h"
#include "transfer/TransferImporter.h"
#include "transfer/TransferLayout.h"

#include <QBuffer>

#include <algorithm>
#include <vector>

namespace vel::host {

AlarmTransfer::AlarmTransfer(HeadlessPage& page)
    : m_page(page)
{
}

QStringList AlarmTransfer::header()
{
    return TransferLayout::header();
}

AlarmTransfer::Applied AlarmTransfer::apply(Project& project, const QString& source, const QStringList& targets,
                                            const Progress& progress)
{
    return SettingsApplier(m_page).apply(project, source, targets, progress);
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
    return TransferExporter(m_page).write(project, out, format, progress);
}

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
        // Puts the whole list back, so variables saved before the fault are undone as well.
        // imported is already filled by then and still names them.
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
    const bool read = TransferImporter(m_page, project, csv, progress, &changed, &warnings).read(error);
    // A variable whose records are in more than one place in the file went
    // through the page once for each.
    std::sort(changed.begin(), changed.end());
    // unique drops only equal neighbours, hence the sort before it: 7, 2, 7 becomes 2, 7, 7 and
    // then 2, 7. The names below come out in the project's order for the same reason.
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    Imported report;
    for (const std::size_t index : changed)
        report.changed << project.variables()[index].name;
    if (read) {
        // Compares the line alone and is stable, so warnings of the same line keep the order they
        // were added in.
        std::stable_sort(warnings.begin(), warnings.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& warning : warnings)
            report.warnings << warning.second;
    }
    // Filled after a failed read too, then with the changed names but without warnings.
    if (imported)
        *imported = report;
    return read;
}

} // namespace vel::host
