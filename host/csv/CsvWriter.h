#pragma once

#include "csv/CsvFormat.h"

#include <QStringList>

#include <array>
#include <string>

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

    // A record cell by cell, without a list of its cells: a cell as it is, a
    // text as Csv::cellOf makes it safe from formulas, a number in the
    // format's decimal form as Csv::decimalCell has it; then its end.
    void writeCell(const QString& field);
    void writeTextCell(const QString& text);
    void writeDecimalCell(const QString& number);
    void endRecord();

    // Writes out what is buffered; false when the device refused it.
    bool flush();

private:
    enum class Cell { AsItIs, Text, Decimal };
    void write(const QString& field, Cell cell);
    void writeQuotable(const QString& field);

    QIODevice* m_device;
    CsvFormat m_format;
    char m_separator;
    // What each ASCII character is written as in a cell as it is and in a
    // decimal one; 0 for one that makes the cell quoted.
    std::array<char, 128> m_plainBytes;
    std::array<char, 128> m_decimalBytes;
    std::string m_buffer;
    bool m_inRecord = false;
    bool m_failed = false;
};

} // namespace vel::host
