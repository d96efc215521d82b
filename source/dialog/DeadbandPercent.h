#pragma once

#include <QLocale>
#include <QString>

#include <cmath>

namespace vel::variable::dialog {

// The decimal point of value's shortest decimal form moved by places: 0.007
// moved by 2 is exactly the double of 0.7, where 0.007 * 100 is 0.7000000000000001.
// A result beyond the range of doubles falls back to plain scaling.
inline double shiftDecimalPoint(double value, int places)
{
    if (value == 0.0 || !std::isfinite(value))
        return value;
    const QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const int e = text.indexOf(QLatin1Char('e'));
    const int exponent = text.mid(e + 1).toInt();
    bool ok = false;
    const double shifted = (text.left(e + 1) + QString::number(exponent + places)).toDouble(&ok);
    return ok ? shifted : value * std::pow(10.0, places);
}

// A deadband is stored as a fraction (0.01) and shown in percent (1 %).
inline double deadbandPercent(double fraction)
{
    return shiftDecimalPoint(fraction, 2);
}

inline double deadbandFraction(double percent)
{
    return shiftDecimalPoint(percent, -2);
}

} // namespace vel::variable::dialog
