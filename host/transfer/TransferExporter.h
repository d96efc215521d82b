#pragma once

#include "transfer/AlarmTransfer.h"

namespace vel::host {

// Writes one record per variable and alarm of its table, as the page shows it.
class TransferExporter
{
public:
    explicit TransferExporter(HeadlessPage& page);

    // With a header, to out as it goes; false when cancelled or when out refused the text.
    bool write(const Project& project, QIODevice* out, const CsvFormat& format,
               const AlarmTransfer::Progress& progress);

private:
    HeadlessPage& m_page;
};

} // namespace vel::host
