#include "host/Csv.h"

#include <QCoreApplication>

namespace vel {
namespace host {
namespace {

const char byteOrderMark[] = "\xEF\xBB\xBF";
const QChar apostrophe = QLatin1Char('\'');

// The first characters that make a spreadsheet read a cell as a formula.
bool beginsAsFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    switch (text[0].unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray Csv::write(const QVector<QStringList>& records, const CsvFormat& format)
{
    QByteArray out;
    if (format.byteOrderMark)
        out += byteOrderMark;
    for (const QStringList& record : records) {
        for (int i = 0; i < record.size(); ++i) {
            if (i > 0)
                out += format.separator.toLatin1();
            QString field = record[i];
            if (field.contains(format.separator) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
                || field.contains(QLatin1Char('\r'))) {
                field.replace(QLatin1String("\""), QLatin1String("\"\""));
                field = QLatin1Char('"') + field + QLatin1Char('"');
            }
            out += field.toUtf8();
        }
        out += "\r\n";
    }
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
    const auto fail = [error](int line, const QString& text) {
        *error = tr("line %1: %2").arg(line).arg(text);
        return false;
    };
    const QString text = QString::fromUtf8(bytes.startsWith(byteOrderMark) ? bytes.mid(3) : bytes);
    QVector<Record> result;
    Record record{1, {}};
    QString field;
    int line = 1;
    bool quoted = false;
    bool wasQuoted = false;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == QLatin1Char('\n'))
                    ++line;
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            if (!field.isEmpty() || wasQuoted)
                return fail(line, tr("a quote inside a field that is not quoted"));
            quoted = wasQuoted = true;
        } else if (c == separator) {
            record.fields << field;
            field.clear();
            wasQuoted = false;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            record.fields << field;
            if (!(record.fields.size() == 1 && record.fields[0].isEmpty() && !wasQuoted))
                result << record; // blank lines are skipped
            field.clear();
            wasQuoted = false;
            ++line;
            record = Record{line, {}};
        } else {
            if (wasQuoted)
                return fail(line, tr("text after the closing quote of a field"));
            field += c;
        }
    }
    if (quoted)
        return fail(record.line, tr("a quoted field is not closed"));
    if (!field.isEmpty() || wasQuoted || !record.fields.isEmpty()) {
        record.fields << field;
        result << record;
    }
    *records = result;
    return true;
}

QString Csv::cellOf(const QString& text)
{
    return beginsAsFormula(text) || text.startsWith(apostrophe) ? apostrophe + text : text;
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
    if (cell.contains(other))
        return false;
    *number = cell;
    number->replace(ours, QLatin1Char('.'));
    return true;
}

} // namespace host
} // namespace vel
