#pragma once

#include "csv/CsvFormat.h"

#include <QByteArray>
#include <QStringList>

class QIODevice;

namespace vel::host {

// Writes CSV records one at a time to a device (see Csv for the format), so
// that a large export is never held in memory whole.
class CsvWriter
{
public:
    // Begins with the byte-order mark when the format asks for it.
    explicit CsvWriter(QIODevice* device, const CsvFormat& format = CsvFormat());

    void writeRecord(const QStringList& fields);
    // Writes out what is buffered; false when the device refused it.
    bool flush();

private:
    void writeField(const QString& field);

    QIODevice* m_device;
    CsvFormat m_format;
    QByteArray m_buffer;
    bool m_failed = false;
};

} // namespace vel::host
