#include "project/BitScan.h"

#include <gtest/gtest.h>

#include <cstdint>

using vel::host::BitScan;

namespace {

// Both ways, the one the compiler offers and the one without it, for each
// place of the lowest bit, alone and under higher bits of every pattern.
TEST(BitScan, CountsTheZerosBelowTheLowestBit)
{
    const std::uint64_t above[] = {0, ~std::uint64_t(0), 0xAAAAAAAAAAAAAAAAu, 0x5555555555555555u,
                                   std::uint64_t(1) << 63, 0x8000000100000000u};
    for (int bit = 0; bit < 64; ++bit)
        for (const std::uint64_t higher : above) {
            const std::uint64_t lowest = std::uint64_t(1) << bit;
            const std::uint64_t word = lowest | (higher & ~(lowest | (lowest - 1)));
            EXPECT_EQ(BitScan::trailingZeros(word), bit) << std::hex << word;
            EXPECT_EQ(BitScan::trailingZerosPortably(word), bit) << std::hex << word;
        }
    const struct
    {
        std::uint64_t word;
        int zeros;
    } mixed[] = {
        {~std::uint64_t(0), 0},   {0xFFFFFFFFFFFFFFFEu, 1}, {0x00000000FFFFFFF0u, 4},
        {0x0000000100000000u, 32}, {0x00FF00FF00FF0000u, 16}, {0xFF00000000000000u, 56},
        {0xA000000000000000u, 61}, {0x0000000000000006u, 1},  {0x0101010101010100u, 8},
    };
    for (const auto& c : mixed) {
        EXPECT_EQ(BitScan::trailingZeros(c.word), c.zeros) << std::hex << c.word;
        EXPECT_EQ(BitScan::trailingZerosPortably(c.word), c.zeros) << std::hex << c.word;
    }
}

} // namespace
