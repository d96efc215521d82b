#pragma once

#include <array>
#include <cstdint>

#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace vel::host {

// The number of zero bits below the lowest one bit of a word that is not 0:
// std::countr_zero, which a C++17 build does not have. 0 has no answer, as
// with the instructions.
class BitScan
{
public:
    static int trailingZeros(std::uint64_t word)
    {
#if defined(__GNUC__) || defined(__clang__)
        return __builtin_ctzll(word);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
        unsigned long index = 0;
        _BitScanForward64(&index, word);
        return int(index);
#else
        return trailingZerosPortably(word);
#endif
    }

    // Without the instruction: the lowest bit alone, times a de Bruijn number,
    // gives a distinct top six bits for each of the 64 places.
    static int trailingZerosPortably(std::uint64_t word);

private:
    static constexpr std::uint64_t deBruijn = 0x03F79D71B4CB0A89u;

    static constexpr std::array<std::uint8_t, 64> placesOfTheTopBits()
    {
        std::array<std::uint8_t, 64> table{};
        for (int bit = 0; bit < 64; ++bit)
            table[std::size_t((deBruijn << bit) >> 58)] = std::uint8_t(bit);
        return table;
    }
};

inline int BitScan::trailingZerosPortably(std::uint64_t word)
{
    static constexpr std::array<std::uint8_t, 64> places = placesOfTheTopBits();
    return places[std::size_t(((word & (~word + 1)) * deBruijn) >> 58)];
}

} // namespace vel::host
