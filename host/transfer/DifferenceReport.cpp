/*
 * Compares a checked record with what the page showed before and after, and adds a warning for
 * each setting the import did not keep. The wanted switch decides which pair is compared. Cells
 * are compared in their plain form and brought into the file's form only for the message.
 */
#include "transfer/DifferenceReport.h"

#include "transfer/AlarmRecord.h"
#include "transfer/CellPlace.h"
#include "transfer/TransferLayout.h"

namespace vel::host {

using L = TransferLayout;

void DifferenceReport::add(int line, const QStringList& wanted, const QStringList& before, const QStringList& shown,
                           const CsvFormat& format, AlarmTransfer::Warnings* warnings)
{
    const bool enabled = wanted[L::EnabledColumn] == QLatin1String("true");
    for (const L::Column column : L::settingColumns) {
        // If the file wants 1200 and the page then shows 1000, the warning quotes both.
        if (enabled && shown[column] != wanted[column]) {
            // With the alarm off, the switch itself is left out here, because it is the one cell
            // that is saved.
            warnings->emplace_back(line, AlarmTransfer::tr("%1: \"%2\" is stored as \"%3\"")
                                             .arg(CellPlace::of(line, column), AlarmRecord::fileCell(wanted, column, format),
                                                  AlarmRecord::fileCell(shown, column, format)));
        } else if (!enabled && column != L::EnabledColumn && before[column] != wanted[column]) {
            warnings->emplace_back(line,
                                   AlarmTransfer::tr("%1: the alarm is off, so \"%2\" is not stored; it stays \"%3\"")
                                       .arg(CellPlace::of(line, column), AlarmRecord::fileCell(wanted, column, format),
                                            AlarmRecord::fileCell(before, column, format)));
        }
    }
}

} // namespace vel::host
