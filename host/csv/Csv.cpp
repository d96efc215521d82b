/*
 * Turns whole CSV files to and from memory by running the streaming CsvWriter and CsvReader over a
 * QBuffer, and converts single cells between their text and their form in the file. The two jobs
 * do not meet: write and read pass fields on as they stand, so a caller applies the apostrophe and
 * decimal conversions itself. Nothing is kept between calls.
 */
#include "csv/Csv.h"

#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"

#include <QBuffer>

namespace vel::host {
namespace {

const QChar apostrophe = QLatin1Char('\'');

} // namespace

QByteArray Csv::write(const QVector<QStringList>& records, const CsvFormat& format)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    CsvWriter writer(&buffer, format);
    for (const QStringList& record : records)
        writer.writeRecord(record);
    // The writer has no destructor that writes, so without this the records still in its buffer
    // would be missing from out.
    writer.flush();
    return out;
}

QChar Csv::separatorOf(const QByteArray& bytes)
{
    for (const char c : bytes) {
        if (c == ',' || c == ';')
            return QLatin1Char(c);
        if (c == '\n' || c == '\r')
            break;
    }
    return QLatin1Char(',');
}

bool Csv::read(const QByteArray& bytes, QVector<Record>* records, QString* error, QChar separator)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer, separator);
    QVector<Record> result;
    Record record;
    while (reader.next(&record))
        result << record;
    // next() answers false at the end as well as on a fault; only the error text tells them apart.
    // On a fault the caller's records stay untouched.
    if (!reader.errorString().isEmpty()) {
        *error = reader.errorString();
        return false;
    }
    *records = result;
    return true;
}

QString Csv::cellOf(const QString& text)
{
    return !text.isEmpty() && wantsApostrophe(text[0]) ? apostrophe + text : text;
}

QString Csv::textOf(const QString& cell)
{
    return cell.startsWith(apostrophe) ? cell.mid(1) : cell;
}

QString Csv::decimalCell(const QString& number, const CsvFormat& format)
{
    if (!format.decimalComma())
        return number;
    QString cell = number;
    return cell.replace(QLatin1Char('.'), QLatin1Char(','));
}

bool Csv::decimalText(const QString& cell, const CsvFormat& format, QString* number)
{
    const QChar ours = format.decimalComma() ? QLatin1Char(',') : QLatin1Char('.');
    const QChar other = format.decimalComma() ? QLatin1Char('.') : QLatin1Char(',');
    // With a semicolon format "1,5" becomes "1.5", while "1.5" is refused and number is left as it
    // was.
    if (cell.contains(other))
        return false;
    *number = cell;
    number->replace(ours, QLatin1Char('.'));
    return true;
}

} // namespace vel::host
