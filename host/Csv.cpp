#include "host/Csv.h"

#include <QCoreApplication>

namespace vel {
namespace host {

QByteArray Csv::write(const QVector<QStringList>& records)
{
    QByteArray out;
    for (const QStringList& record : records) {
        for (int i = 0; i < record.size(); ++i) {
            if (i > 0)
                out += ',';
            QString field = record[i];
            if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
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

bool Csv::read(const QByteArray& bytes, QVector<Record>* records, QString* error)
{
    const auto fail = [error](int line, const QString& text) {
        *error = tr("line %1: %2").arg(line).arg(text);
        return false;
    };
    const QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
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
        } else if (c == QLatin1Char(',')) {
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

} // namespace host
} // namespace vel
