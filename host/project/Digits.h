#pragma once

#include <cstdint>

namespace vel::host {

// Whole numbers below this (in magnitude) are written as their plain digits by
// QString::number and QByteArray::number of every Qt version in the shortest
// 'g' form (from 10^5 on, Qt 6 writes some with an exponent, 1e+05): those can
// skip the double-to-text conversion.
inline constexpr double digitsOnlyBelow = 1e5;
inline constexpr int digitsOnlyMaxDigits = 5;

// Room for the digits of any 64-bit whole number, its sign included.
inline constexpr int maxDigitsSize = 20;

// A whole number's digits as Qt's number() functions write them, without their
// detour through the locale's number formatting: written backwards so that
// they end at end; gives where they begin.
inline char* writeDigits(std::int64_t n, char* end)
{
    char* at = end;
    std::uint64_t magnitude = n < 0 ? 0u - std::uint64_t(n) : std::uint64_t(n);
    do {
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (n < 0)
        *--at = '-';
    return at;
}

} // namespace vel::host
