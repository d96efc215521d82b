#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vel::host {

// Whole numbers below this (in magnitude) are written as their plain digits by
// QString::number and QByteArray::number of every Qt version in the shortest
// 'g' form (from 10^5 on, Qt 6 writes some with an exponent, 1e+05): those can
// skip the double-to-text conversion.
inline constexpr double digitsOnlyBelow = 1e5;
inline constexpr int digitsOnlyMaxDigits = 5;

// Room for the digits of any 64-bit whole number, its sign included.
inline constexpr int maxDigitsSize = 20;

// A whole number's digits as Qt's number() functions write them (std::to_chars,
// without their detour through the locale's number formatting), so that they
// end at end; gives where they begin.
inline char* writeDigits(std::int64_t n, char* end)
{
    char digits[maxDigitsSize];
    const char* last = std::to_chars(digits, digits + maxDigitsSize, n).ptr;
    const std::ptrdiff_t size = last - digits;
    std::memcpy(end - size, digits, std::size_t(size));
    return end - size;
}

} // namespace vel::host
