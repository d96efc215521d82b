#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vel {
namespace host {

// Comma-separated values as RFC 4180 has them: fields with a comma, a quote or
// a line break are quoted, quotes doubled, records end in CRLF. UTF-8.
class Csv
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::Csv)

public:
    struct Record
    {
        int line; // where the record starts, from 1
        QStringList fields;
    };

    // The whole of a small file at once; CsvWriter and CsvReader stream a large one.
    static QByteArray write(const QVector<QStringList>& records);
    // On failure answers false with the line of the fault in error.
    static bool read(const QByteArray& bytes, QVector<Record>* records, QString* error);
};

} // namespace host
} // namespace vel
