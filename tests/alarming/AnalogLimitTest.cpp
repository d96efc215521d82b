/*
 * Checks how an analog alarm loads, shows and stores its limit and deadband. The tests put a type
 * and values into the store, load an alarm from it and read the getters, or save the alarm and
 * read the store back. The type has to be set before load(), which asks the host to classify it
 * and takes the limit's range from the answer. The last test changes the type after loading and
 * expects the original limit to survive.
 */
#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "tests/alarming/RecordFixture.h"
#include "tests/support/CaseFixture.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace vel::variable::dialog::plugins;
using vel::test::RecordFixture;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One stored limit with the value and range expected after loading. Half rounds towards positive
// infinity: 12.5 gives 13 but -12.5 gives -12.
struct LimitCase
{
    std::int32_t code;
    std::optional<double> stored; // nothing: no ":Limit" key
    double expected;
    // Bounds are doubles, so the largest ones are 2^63 and 2^64; a double can't hold the whole
    // numbers one below them.
    double lowest, highest;
};

// Stored limits against loaded ones: the range by type code, the clamp, and
// the round-half-up of integer types.
const LimitCase limitCases[] = {
    {3, 300, 255, 0, 255},
    {3, -5, 0, 0, 255},
    {4, 12.5, 13, -32768, 32767},
    {4, -12.5, -12, -32768, 32767},
    {4, 12.4, 12, -32768, 32767},
    {2, 2.5, 3, -128, 127},
    {2, -2.5, -2, -128, 127},
    {2, -129, -128, -128, 127},
    {5, 65535.4, 65535, 0, 65535},
    {6, -2147483648.6, -2147483648.0, -2147483648.0, 2147483647},
    {7, 4294967295.4, 4294967295.0, 0, 4294967295.0},
    {8, 1e30, 9223372036854775808.0, -9223372036854775808.0, 9223372036854775808.0},
    {8, -1e30, -9223372036854775808.0, -9223372036854775808.0, 9223372036854775808.0},
    {9, 1e30, 18446744073709551616.0, 0, 18446744073709551616.0},
    {9, -1, 0, 0, 18446744073709551616.0},
    {0, 12.5, 12.5, -inf, inf},
    {1, 1e300, 1e300, -inf, inf},
    {1, -inf, -inf, -inf, inf},
    {3, inf, 255, 0, 255},
    {3, -inf, 0, 0, 255},
    {14, 2.5, 3, -inf, inf},   // any other code: unbounded but rounded
    {-1, 1e30, 1e30, -inf, inf},
    {6, 0, 0, -2147483648.0, 2147483647},
    {6, std::nullopt, 90, -2147483648.0, 2147483647},
    {3, std::nullopt, 90, 0, 255},
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << "code " << c.code << " stored " << (c.stored ? std::to_string(*c.stored) : "none");
}

using AnalogLimit = vel::test::CaseFixture<LimitCase, RecordFixture>;

TEST_P(AnalogLimit, LoadsIntoTheRangeOfTheType)
{
    const LimitCase& c = GetParam();
    // The cast wraps -1 to 4294967295, and the last expectation of this test wants -1 back from
    // dataTypeCode().
    store.type = vel::variable::dialog::DataTypeHandle(std::uint32_t(c.code));
    if (c.stored)
        store.values["Alarming:HiHi:Limit"] = *c.stored;
    // 1234 is not among the expected values, so the 90 of a missing key can only come from load().
    AnalogAlarm alarm(false, "HI_HI", "HiHi", "HiHi", 1234.0, 1.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    EXPECT_EQ(alarm.limit(), c.expected);
    EXPECT_EQ(alarm.lowestLimit(), c.lowest);
    EXPECT_EQ(alarm.highestLimit(), c.highest);
    EXPECT_EQ(alarm.dataTypeCode(), c.code);
}

INSTANTIATE_TEST_SUITE_P(Table, AnalogLimit, ::testing::ValuesIn(limitCases));

class AnalogAlarmRecord : public RecordFixture
{
};

// Type 3 has the range 0 to 255, yet NaN is neither clamped nor replaced by the default 90. The
// check needs isnan(), as NaN compares unequal even to itself.
TEST_F(AnalogAlarmRecord, NaNIsKeptAsStored)
{
    store.type = 3;
    store.values["Alarming:HiHi:Limit"] = nan;
    AnalogAlarm alarm(false, "HI_HI", "HiHi", "HiHi", 90.0, 1.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    EXPECT_TRUE(std::isnan(alarm.limit()));
}

// The type text is matched with its case: "LO_LO" gives 10, while "lo_lo" counts as unknown, like
// "OTHER", and leaves the limit at the -3 it had before loading.
TEST_F(AnalogAlarmRecord, MissingLimitGivesTheDefaultOfTheTypeText)
{
    const struct
    {
        const char* typeText;
        double expected;
    } cases[] = {{"HI_HI", 90}, {"HI", 75}, {"LO", 25}, {"LO_LO", 10}, {"lo_lo", -3}, {"OTHER", -3}};
    for (const auto& c : cases) {
        AnalogAlarm alarm(false, c.typeText, "X", "X", -3.0, 1.0, 1, "Auto", "", "", true);
        alarm.setLimit(-3.0);
        alarm.load(&store);
        EXPECT_EQ(alarm.limit(), c.expected) << c.typeText;
    }
}

// The percent shown reads as the user would write it, and an unchanged
// deadband is written back exactly as stored.
TEST_F(AnalogAlarmRecord, DeadbandShowsItsPercentAndKeepsItsFraction)
{
    const struct
    {
        std::optional<double> stored;
        // The percent can't come from a plain multiplication: 0.007 * 100 is 0.7000000000000001 in
        // double arithmetic, where 0.7 is expected. Digits that were really stored stay, as in
        // 30.000000000000004 for 0.1 + 0.2.
        double shown, written;
    } cases[] = {
        {std::nullopt, 1.0, 0.01}, {0.025, 2.5, 0.025},   {0.007, 0.7, 0.007},       {0.013, 1.3, 0.013},
        {0.029, 2.9, 0.029},       {0.0, 0.0, 0.0},       {1.5, 150.0, 1.5},         {1e-300, 1e-298, 1e-300},
        {0.1 + 0.2, 30.000000000000004, 0.1 + 0.2},        {inf, inf, inf},
    };
    for (const auto& c : cases) {
        // Removes what the previous case saved, so that a case without a stored deadband really
        // finds none.
        store.values.clear();
        store.values["Alarming:Hi:Enabled"] = true;
        if (c.stored)
            store.values["Alarming:Hi:Deadband"] = *c.stored;
        // The 5.0 passed here is not among the expected values, so the 1 % of a missing key comes
        // from load().
        AnalogAlarm alarm(false, "HI", "Hi", "Hi", 75.0, 5.0, 1, "Auto", "", "", true);
        alarm.load(&store);
        EXPECT_EQ(alarm.deadband(), c.shown);
        alarm.setDeadband(alarm.deadband()); // the editor committed unchanged
        alarm.save(&store);
        // The comparison is exact, and std::get throws if the entry holds another type than
        // double.
        EXPECT_EQ(std::get<double>(store.values["Alarming:Hi:Deadband"]), c.written);
    }
}

TEST_F(AnalogAlarmRecord, ATypedPercentIsStoredAsItsDecimalFraction)
{
    const struct
    {
        // Dividing by 100 is not enough: 0.7 / 100 gives 0.006999999999999999, one step below the
        // double nearest to 0.007, and the comparison is exact.
        double typed, written;
    } cases[] = {{0.7, 0.007}, {1.3, 0.013}, {2.9, 0.029}, {0.125, 0.00125}, {100, 1}, {0, 0}};
    for (const auto& c : cases) {
        AnalogAlarm alarm(true, "HI", "Hi", "Hi", 75.0, 1.0, 1, "Auto", "", "", true);
        alarm.setDeadband(c.typed);
        alarm.save(&store);
        EXPECT_EQ(std::get<double>(store.values["Alarming:Hi:Deadband"]), c.written) << c.typed;
    }
}

// With a usable classification, type 3 would turn 1000.7 into 255. Here the limit is neither
// clamped nor rounded, and the range stays open at both ends.
TEST_F(AnalogAlarmRecord, FailedClassificationLeavesTheLimitAsStored)
{
    store.type = 3;
    // Has to be set before load(), which does the classifying.
    host.classifications[3] = {3, false, 1};
    store.values["Alarming:Lo:Limit"] = 1000.7;
    AnalogAlarm alarm(false, "LO", "Lo", "Lo", 25.0, 1.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    EXPECT_EQ(alarm.limit(), 1000.7);
    EXPECT_EQ(alarm.lowestLimit(), -inf);
    EXPECT_EQ(alarm.highestLimit(), inf);
}

TEST_F(AnalogAlarmRecord, ClassifiesTheStoresTypeWithoutAFlag)
{
    store.type = 5;
    AnalogAlarm alarm(false, "LO", "Lo", "Lo", 25.0, 1.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    // Compares the whole call list, so an additional or reordered host call fails the test too.
    EXPECT_EQ(host.takeCalls(), std::vector<std::string>({"environment", "classifyType 5"}));
}

TEST_F(AnalogAlarmRecord, SettersKeepWhatWasTyped)
{
    store.type = 3;
    AnalogAlarm alarm(false, "HI", "Hi", "Hi", 75.0, 1.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    // Above the 255 of type 3 and not whole, yet kept: setLimit() doesn't fit the value, so a
    // caller that wants it fitted goes through limitForType() first.
    alarm.setLimit(300.25);
    EXPECT_EQ(alarm.limit(), 300.25);
}

// A type changed and changed back shows the limit as loaded or last set, not
// as the type in between rounded or clamped it; what shows under each type is
// that limit fitted into it.
TEST_F(AnalogAlarmRecord, ATypeRoundTripKeepsTheLimit)
{
    // Codes and shown values run in parallel, one shown value per code. In ThroughTwoTypes 80.5
    // shows as 81 under types 2 and 3 and as 80.5 again under type 0; an alarm that kept only the
    // fitted value would end at 81.
    const struct
    {
        const char* name;
        double stored;
        std::vector<std::int32_t> codes; // the type the variable loads with, then each change
        std::optional<double> setUnder;  // set after the second type, as an edit would
        std::vector<double> shown;       // after the load and each change
    } cases[] = {
        {"DoubleInt8Double", 80.5, {1, 2, 1}, std::nullopt, {80.5, 81, 80.5}},
        {"OutOfUint8AndBack", 300.4, {1, 3, 1}, std::nullopt, {300.4, 255, 300.4}},
        {"Uint8FirstThenDouble", 300.4, {3, 1}, std::nullopt, {255, 300.4}},
        {"ThroughTwoTypes", 80.5, {1, 2, 3, 0}, std::nullopt, {80.5, 81, 81, 80.5}},
        {"AnEditWins", 80.5, {1, 2, 1}, 42.0, {80.5, 42, 42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.values["Alarming:Hi:Limit"] = c.stored;
        AnalogAlarm alarm(true, "HI", "Hi", "Hi", 75.0, 1.0, 1, "Auto", "", "", true);
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            store.type = std::uint64_t(c.codes[i]); // the test host answers a handle as its code
            // Only the first step loads. The later ones must work from the limit the alarm holds,
            // which is why an edit to 42 outlasts the 80.5 still in the store.
            i == 0 ? alarm.load(&store) : alarm.followDataType(&store);
            // Runs after the second type has been applied, so the edit is fitted to that type, as
            // limitForType() does it, before it is set.
            if (i == 1 && c.setUnder)
                alarm.setLimit(alarm.limitForType(*c.setUnder));
            EXPECT_EQ(alarm.limit(), c.shown[i]) << "after type " << c.codes[i];
        }
    }
}

} // namespace
