/*
 * Turns CSV text into records and back in memory: both directions wrap the bytes in a QBuffer, so
 * that CsvWriter and CsvReader can work on them as on a device.
 */
#include "host/Csv.h"

#include "host/CsvReader.h"
#include "host/CsvWriter.h"

#include <QBuffer>

namespace vel {
namespace host {

QByteArray Csv::write(const QVector<QStringList>& records)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(&buffer);
    for (const QStringList& record : records)
        writer.writeRecord(record);
    writer.flush();
    return out;
}

bool Csv::read(const QByteArray& bytes, QVector<Record>* records, QString* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer);
    QVector<Record> result;
    Record record;
    while (reader.next(&record))
        result << record;
    // The loop also ends at a fault, and errorString alone tells that from the end; records is
    // left untouched then.
    if (!reader.errorString().isEmpty()) {
        *error = reader.errorString();
        return false;
    }
    *records = result;
    return true;
}

} // namespace host
} // namespace vel
