#pragma once

#include "csv/CsvFormat.h"

#include <QByteArray>
#include <QChar>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vel::host {

// Comma-separated values as RFC 4180 has them: fields with the separator, a
// quote or a line break are quoted, quotes doubled, records end in CRLF. UTF-8.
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
    static QByteArray write(const QVector<QStringList>& records, const CsvFormat& format = CsvFormat());
    // On failure answers false with the line and column of the fault in error.
    static bool read(const QByteArray& bytes, QVector<Record>* records, QString* error,
                     QChar separator = QLatin1Char(','));
    // The separator of a file: the first comma or semicolon of its first line.
    static QChar separatorOf(const QByteArray& bytes);

    // A text cell as a spreadsheet takes it for text, never for a formula: one
    // that begins with a formula character or an apostrophe gets an apostrophe
    // in front, which textOf takes away again.
    static QString cellOf(const QString& text);
    static QString textOf(const QString& cell);
    // Whether a text cell that begins so gets that apostrophe.
    static bool wantsApostrophe(QChar first);

    // Numbers in the decimal form of the format; nothing else is changed.
    static QString decimalCell(const QString& number, const CsvFormat& format);
    // The number text with a decimal point; false when the cell has the other
    // form's decimal sign.
    static bool decimalText(const QString& cell, const CsvFormat& format, QString* number);
};

// Inline: the writer asks it for every text cell it streams.
inline bool Csv::wantsApostrophe(QChar first)
{
    switch (first.unicode()) {
    // What makes a spreadsheet read a cell as a formula.
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    // No formula, but textOf takes a leading apostrophe away: a text of its
    // own that begins with one keeps it so.
    case '\'':
        return true;
    default:
        return false;
    }
}

} // namespace vel::host
