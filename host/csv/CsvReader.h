#pragma once

#include "csv/Csv.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>

class QIODevice;

namespace vel::host {

// Reads CSV records one at a time from a device (see Csv for the format), so
// that a large import is never held in memory whole.
class CsvReader
{
public:
    explicit CsvReader(QIODevice* device, QChar separator = QLatin1Char(','));

    // The next record, blank lines skipped; false at the end or on a fault
    // (then errorString() names the line and column, and record holds nothing
    // of use). A field must be UTF-8; a NUL in it is kept.
    bool next(Csv::Record* record);
    QString errorString() const { return m_error; }

    // Where the record next() read last began.
    qint64 recordPosition() const { return m_recordStart; }

private:
    int get();
    int peek();
    // Appends the byte get() returned last and the plain bytes after it.
    void appendRun(std::string* field, bool quoted);
    bool fill();
    // The field gathered so far as the text at index of fields; false when it
    // is not UTF-8 (the record's line is the fault's).
    bool setField(QStringList* fields, int index, int line);
    // field counts from 0, as the record's fields do.
    bool fail(int line, int field, const QString& text);

    QIODevice* m_device;
    char m_separator;
    QByteArray m_buffer;
    int m_at = 0;           // next byte in m_buffer
    qint64 m_bufferStart = 0; // device position of m_buffer[0]
    qint64 m_recordStart = 0;
    int m_line = 1;
    QString m_error;
    std::string m_field; // the bytes of the field being read; keeps its room when cleared
};

} // namespace vel::host
