/*
 * Builds the place that stands before an import's faults and warnings, with columns counted from
 * 1: column 0 is told as column 1.
 */
#include "transfer/CellPlace.h"

#include "transfer/AlarmTransfer.h"
#include "transfer/TransferLayout.h"

namespace vel::host {

QString CellPlace::of(int line, int column)
{
    const QStringList titles = TransferLayout::header();
    // A column past the last title has no name, and titles[column] would be out of range.
    if (column >= titles.size())
        return AlarmTransfer::tr("line %1, column %2").arg(line).arg(column + 1);
    return AlarmTransfer::tr("line %1, column %2 (%3)").arg(line).arg(column + 1).arg(titles[column]);
}

QString CellPlace::with(int line, int column, const QString& text)
{
    return of(line, column) + QLatin1String(": ") + text;
}

} // namespace vel::host
