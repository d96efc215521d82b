#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "tests/alarming/RecordFixture.h"

#include <cmath>
#include <limits>
#include <optional>

using namespace vel::variable::dialog::plugins;
using vel::test::RecordFixture;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct LimitCase
{
    std::int32_t code;
    std::optional<double> stored; // nothing: no ":Limit" key
    double expected;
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

class AnalogLimit : public RecordFixture, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(AnalogLimit, LoadsIntoTheRangeOfTheType)
{
    const LimitCase& c = GetParam();
    store.type = vel::variable::dialog::DataTypeHandle(std::uint32_t(c.code));
    if (c.stored)
        store.values["Alarming:HiHi:Limit"] = *c.stored;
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

TEST_F(AnalogAlarmRecord, NaNIsKeptAsStored)
{
    store.type = 3;
    store.values["Alarming:HiHi:Limit"] = nan;
    AnalogAlarm alarm(false, "HI_HI", "HiHi", "HiHi", 90.0, 1.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    EXPECT_TRUE(std::isnan(alarm.limit()));
}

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

TEST_F(AnalogAlarmRecord, DeadbandIsAPercentOfTheStoredFraction)
{
    AnalogAlarm alarm(false, "HI", "Hi", "Hi", 75.0, 5.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    EXPECT_EQ(alarm.deadband(), 1.0);
    store.values["Alarming:Hi:Deadband"] = 0.025;
    alarm.load(&store);
    EXPECT_EQ(alarm.deadband(), 2.5);
    alarm.setEnabled(true);
    alarm.save(&store);
    EXPECT_EQ(std::get<double>(store.values["Alarming:Hi:Deadband"]), 0.025);
}

TEST_F(AnalogAlarmRecord, FailedClassificationLeavesTheLimitAsStored)
{
    store.type = 3;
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
    EXPECT_EQ(host.takeCalls(), std::vector<std::string>({"environment", "classifyType 5"}));
}

TEST_F(AnalogAlarmRecord, SettersKeepWhatWasTyped)
{
    store.type = 3;
    AnalogAlarm alarm(false, "HI", "Hi", "Hi", 75.0, 1.0, 1, "Auto", "", "", true);
    alarm.load(&store);
    alarm.setLimit(300.25);
    EXPECT_EQ(alarm.limit(), 300.25);
}

} // namespace
