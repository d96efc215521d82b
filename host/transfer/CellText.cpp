/*
 * Turns numbers into the text a record's cell holds and tells whether a text has that form
 * already. number hands whole values to integer, so 5.0 and 5 give the same cell.
 */
#include "transfer/CellText.h"

#include "project/Digits.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vel::host {

QString CellText::integer(qint64 n)
{
    // Priorities, limits and times are small numbers as a rule: those texts are made once.
    constexpr int madeOnce = 1000;
    // Filled on the first call and only read afterwards.
    static const std::vector<QString> small = [] {
        std::vector<QString> texts;
        for (int i = 0; i < madeOnce; ++i)
            texts.push_back(QString::number(i));
        return texts;
    }();
    if (n >= 0 && n < madeOnce)
        return small[std::size_t(n)];
    char digits[maxDigitsSize];
    // The text ends where the buffer ends, so its length is the distance from begin to there.
    const char* begin = writeDigits(n, digits + maxDigitsSize);
    return QString::fromLatin1(begin, int(digits + maxDigitsSize - begin));
}

QString CellText::number(double d)
{
    // Infinity and NaN fail the first comparison, so they never reach the cast to qint64.
    if (std::abs(d) < digitsOnlyBelow && d == std::trunc(d))
        return integer(qint64(d)); // also for -0, which is written as 0
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

bool CellText::isWrittenInteger(const QString& text, int maxDigits)
{
    const int sign = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const int digits = int(text.size()) - sign;
    // Turns away "", "-", "007" and "-0" but takes "0". The count is tested first, so text[sign]
    // exists when it is read.
    if (digits < 1 || digits > maxDigits || (text[sign] == QLatin1Char('0') && (digits > 1 || sign)))
        return false;
    return std::all_of(text.begin() + sign, text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace vel::host
