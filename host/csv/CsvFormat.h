#pragma once

#include <QChar>

namespace vel::host {

// How a CSV file is written: a comma with decimal points, or, as spreadsheets
// of decimal-comma locales expect, a semicolon with decimal commas.
struct CsvFormat
{
    QChar separator = QLatin1Char(',');
    bool byteOrderMark = false;

    bool decimalComma() const { return separator == QLatin1Char(';'); }
};

} // namespace vel::host
