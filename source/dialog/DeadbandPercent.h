#pragma once

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace vel::variable::dialog {

// The decimal point of value's shortest decimal form moved by places: 0.007
// moved by 2 is exactly the double of 0.7, where 0.007 * 100 is 0.7000000000000001.
// A result beyond the range of doubles falls back to plain scaling.
inline double shiftDecimalPoint(double value, int places)
{
    if (value == 0.0 || !std::isfinite(value))
        return value;
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    const char* const end = written.ptr;

    // digits * 10^exponent, the digits as one integer.
    std::uint64_t digits = 0;
    int exponent = places;
    const char* p = text[0] == '-' ? text + 1 : text;
    bool fraction = false;
    for (; p != end && *p != 'e'; ++p) {
        if (*p == '.') {
            fraction = true;
            continue;
        }
        digits = digits * 10 + std::uint64_t(*p - '0');
        if (fraction)
            --exponent;
    }
    int printedExponent = 0;
    std::from_chars(p + (p[1] == '+' ? 2 : 1), end, printedExponent);
    exponent += printedExponent;

    // Both factors exact, so the one operation rounds correctly (the common case).
    constexpr std::uint64_t exactDigits = std::uint64_t(1) << 53;
    constexpr int exactPowers = 22;
    if (digits <= exactDigits && exponent >= -exactPowers && exponent <= exactPowers) {
        double power = 1.0;
        for (int i = 0; i < std::abs(exponent); ++i)
            power *= 10.0;
        const double magnitude = exponent < 0 ? double(digits) / power : double(digits) * power;
        return value < 0 ? -magnitude : magnitude;
    }
    const QString shiftedText = QString::fromLatin1(text, int(p - text)) + QLatin1Char('e')
        + QString::number(printedExponent + places);
    bool ok = false;
    const double shifted = shiftedText.toDouble(&ok);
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
