#pragma once

#include "transfer/AlarmTransfer.h"

#include <QString>
#include <QStringList>

namespace vel::host {

// The warnings of an import: what the page does not store as the file has it.
class DifferenceReport
{
public:
    // For an alarm that is on, the values the page clamps or rounds; for one
    // that is off, any change but the switch, since only that is saved.
    static void add(int line, const QStringList& wanted, const QStringList& before, const QStringList& shown,
                    const CsvFormat& format, AlarmTransfer::Warnings* warnings);
};

} // namespace vel::host
