/*
 * Loads the variables of a project on the page one after another and copies the cells of the
 * page's table into CSV records. So the file holds what the page makes of the settings, not the
 * stored properties themselves. Records go out as they are made, so a cancelled run leaves those
 * already written.
 */
#include "transfer/TransferExporter.h"

#include "csv/CsvWriter.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ProjectStore.h"
#include "project/Project.h"
#include "transfer/AlarmRecord.h"
#include "transfer/TransferLayout.h"

#include <QAbstractItemModel>

namespace vel::host {

TransferExporter::TransferExporter(HeadlessPage& page)
    : m_page(page)
{
}

bool TransferExporter::write(const Project& project, QIODevice* out, const CsvFormat& format,
                             const AlarmTransfer::Progress& progress)
{
    CsvWriter writer(out, format);
    writer.writeRecord(TransferLayout::header());
    const qint64 total = qint64(project.variables().size());
    qint64 done = 0;
    for (const Variable& variable : project.variables()) {
        // Asked at variables 0, 256, 512 and so on; one without a table counts too, as done grows
        // before it is skipped.
        if (progress && done % TransferLayout::progressStep == 0 && !progress(done, total))
            return false;
        ++done;
        // The project is const and the store takes a pointer to a variable it can change, so the
        // page works on a copy.
        Variable copy = variable;
        ProjectStore store(&copy, m_page.services()->alarmingCategory());
        m_page.load(&store);
        const QAbstractItemModel* table = m_page.shownTable();
        if (!table)
            continue;
        const QStringList ids = alarmIdsOf(AlarmRecord::tableOfVariable(variable));
        for (int row = 0; row < ids.size() && row < table->rowCount(); ++row) {
            // The cells as AlarmRecord::fileRecord makes them, straight into the writer.
            const QStringList shown = AlarmRecord::shown(table, row, variable, ids[row], store);
            for (int column = 0; column < shown.size(); ++column) {
                if (TransferLayout::isTextColumn(column))
                    writer.writeTextCell(shown[column]);
                else if (TransferLayout::isDecimalColumn(column))
                    writer.writeDecimalCell(shown[column]);
                else
                    writer.writeCell(shown[column]);
            }
            writer.endRecord();
        }
    }
    // The answer is not looked at: with all records made, only the flush decides the result.
    if (progress)
        progress(total, total);
    return writer.flush();
}

} // namespace vel::host
