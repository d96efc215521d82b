/*
 * Checks the limits of the 32-bit integer helpers: NumericCast must give back a value that fits
 * and throw OutOfRange for one that doesn't, and SafeInteger must do the same for sums and
 * products. Every operation runs through checked, which turns the exception into an empty optional
 * so that one table can hold both outcomes.
 */
#include "vel/kor/NumericCast.h"
#include "vel/kor/OutOfRange.h"
#include "vel/kor/SafeInteger.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

using namespace vel::kor;

namespace {

// Runs f and reports the value, or nothing when it threw OutOfRange from file.
template <typename F>
std::optional<std::int64_t> checked(F f, const char* file)
{
    try {
        // 64 signed bits hold every uint32_t and int32_t, so widening can't hide a wrong result.
        return std::int64_t(f());
    } catch (const exception::OutOfRange& e) {
        EXPECT_STREQ(e.file, file);
        EXPECT_GT(e.line, 0);
        return std::nullopt;
    }
}

TEST(NumericCast, ToUnsigned32)
{
    const struct
    {
        std::uint64_t value;
        bool fits;
    } cases[] = {{0, true}, {4294967295u, true}, {4294967296u, false}, {UINT64_MAX, false}};
    for (const auto& c : cases) {
        const auto result = checked([&] { return NumericCast<std::uint32_t>(c.value); }, "vel/kor/NumericCast");
        EXPECT_EQ(result.has_value(), c.fits) << c.value;
        if (c.fits) {
            EXPECT_EQ(std::uint64_t(*result), c.value);
        }
    }
}

TEST(NumericCast, ToSigned32)
{
    // The lowest value is written as -2147483647 - 1 because 2147483648 alone doesn't fit a 32-bit
    // int.
    const struct
    {
        std::int64_t value;
        bool fits;
    } cases[] = {{0, true},           {2147483647, true},   {-2147483647 - 1, true}, {2147483648, false},
                 {-2147483649, false}, {INT64_MAX, false}, {INT64_MIN, false}};
    for (const auto& c : cases) {
        const auto result = checked([&] { return NumericCast<std::int32_t>(c.value); }, "vel/kor/NumericCast");
        EXPECT_EQ(result.has_value(), c.fits) << c.value;
        if (c.fits) {
            EXPECT_EQ(*result, c.value);
        }
    }
}

TEST(SafeInteger, Arithmetic)
{
    // The products sit on both sides of the limit: 65535 * 65537 is exactly 4294967295, while
    // 65536 * 65536 is 4294967296, one too many.
    const struct
    {
        char op;
        std::uint32_t a, b;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {'+', 4294967294u, 1, 4294967295u}, {'+', 4294967295u, 1, std::nullopt}, {'+', 4294967295u, 0, 4294967295u},
        {'+', 1, 4294967295u, std::nullopt}, {'*', 65535, 65537, 4294967295u}, {'*', 65536, 65536, std::nullopt},
        {'*', 2147483647, 2, 4294967294u},   {'*', 2147483648u, 2, std::nullopt}, {'*', 4294967295u, 0, 0},
        {'*', 0, 4294967295u, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << c.op << c.b);
        // Both the compound and the plain form, and the value survives a failure.
        SafeInteger compound(c.a);
        // The lambda captures by reference, so the operation changes compound itself and its value
        // can be checked afterwards.
        const auto viaCompound = checked(
            [&] { return (c.op == '+' ? compound += c.b : compound *= c.b).value(); }, "vel/kor/SafeInteger");
        const auto viaPlain = checked(
            [&] { return (c.op == '+' ? SafeInteger(c.a) + c.b : SafeInteger(c.a) * c.b).value(); },
            "vel/kor/SafeInteger");
        // These two must be ASSERTs: the lines below dereference the optionals, which is only
        // allowed when they hold a value.
        ASSERT_EQ(viaCompound.has_value(), c.expected.has_value());
        ASSERT_EQ(viaPlain.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(*viaCompound, *c.expected);
            EXPECT_EQ(*viaPlain, *c.expected);
        } else {
            EXPECT_EQ(compound.value(), c.a);
        }
    }
}

} // namespace
