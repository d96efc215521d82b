/*
 * Checks when an edit of an alarm table posts or clears its two messages, one for the order of the
 * levels and one for duplicate names. A test usually sets names, limits and enabled flags directly
 * on the alarms, which runs no check, and then makes an edit through the model, which does.
 * Results are read in two ways: shownMessages tells what is on display at the moment, and the
 * recorded calls tell what was posted or cleared and in which order.
 */
#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "tests/alarming/TableFixture.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/NamedCase.h"

#include <cmath>
#include <limits>

using namespace vel::variable::dialog::plugins;
using vel::test::Table;
using vel::test::TableFixture;
using Calls = std::vector<std::string>;

namespace {

const std::string levelMessage = "Alarm levels should be HI_HI > HI > LO > LO_LO.";
const std::string nameMessage = "Alarms should have unique names.";
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class Validation : public TableFixture
{
protected:
    bool shows(const std::string& message) const
    {
        for (const auto& [id, text] : host.shownMessages)
            if (text == message)
                return true;
        return false;
    }
    // Taking the calls empties the host's log, so each use returns just the message calls made
    // since the last one. Calls of other kinds are dropped with them.
    Calls messageCalls()
    {
        Calls calls;
        for (const std::string& call : host.takeCalls())
            if (call.rfind("postMessage", 0) == 0 || call.rfind("clearMessage", 0) == 0)
                calls.push_back(call);
        return calls;
    }
    // The posts among the message calls, the clears left out.
    Calls postCalls()
    {
        Calls posted;
        for (const std::string& call : messageCalls())
            if (call.rfind("post", 0) == 0)
                posted.push_back(call);
        return posted;
    }
};

struct LevelCase : vel::test::NamedCase
{
    std::int32_t typeCode;
    // HI_HI, HI, LO, LO_LO; a NaN entry means that level is disabled.
    double limits[4];
    bool broken;
};

using LevelOrder = vel::test::CaseFixture<LevelCase, Validation>;

TEST_P(LevelOrder, IsCheckedOnALimitEdit)
{
    const LevelCase& c = GetParam();
    use(Table::Analog);
    store.type = vel::variable::dialog::DataTypeHandle(c.typeCode);
    // Has to come before the limits are set: it brings in the range of the type, and a later load
    // would replace the limits and enabled flags.
    model->loadAlarms(&store);
    int lastEnabled = -1;
    for (int row = 0; row < 4; ++row) {
        auto* alarm = static_cast<AnalogAlarm*>(model->alarmAt(row));
        alarm->setEnabled(!std::isnan(c.limits[row]));
        if (alarm->isEnabled()) {
            // Set on the alarm directly, which keeps a value outside the type as it is; an edit
            // through the model would pull it to the bound.
            alarm->setLimit(c.limits[row]);
            lastEnabled = row;
        }
    }
    ASSERT_GE(lastEnabled, 0);
    // Enters the value the level already has, so the edit serves to run the check. Where the value
    // is outside the type it does change: 300 on type 3 becomes 255. With 300 and 200 the edit
    // goes to HI, so HI_HI stays at 300 and the message appears.
    ASSERT_TRUE(setCell(lastEnabled, 3, c.limits[lastEnabled]));
    EXPECT_EQ(shows(levelMessage), c.broken);
    EXPECT_LE(host.shownMessages.size(), 1u);
}

// The order is strict, so 90 and 90 break it. Disabled levels are passed over and the enabled ones
// compared with each other, as with 1e300 for HI_HI against -1e300 for LO_LO.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelOrder,
    ::testing::Values(LevelCase{"Falling", 0, {90, 75, 25, 10}, false},
                      LevelCase{"EqualLimits", 0, {90, 90, nan, nan}, true},
                      LevelCase{"Rising", 0, {10, 25, nan, nan}, true},
                      LevelCase{"GapOfDisabledLevels", 0, {nan, 95, 25, nan}, false},
                      LevelCase{"GapHidesNothing", 0, {nan, 20, 25, nan}, true},
                      // An edit outside the type is kept as its bound, which breaks nothing ...
                      LevelCase{"SingleLevelEditedAboveTheType", 3, {300, nan, nan, nan}, false},
                      LevelCase{"SingleLevelEditedBelowTheType", 3, {nan, nan, nan, -1}, false},
                      // ... but a limit set outside it on the record does.
                      LevelCase{"OtherLevelAboveTheType", 3, {300, 200, nan, nan}, true},
                      LevelCase{"SingleLevelInRange", 3, {255, nan, nan, nan}, false},
                      LevelCase{"UnboundedFloat", 0, {1e300, nan, nan, -1e300}, false}),
    vel::test::caseName);

TEST_F(Validation, ANaNLimitBreaksNothing)
{
    use(Table::Analog);
    for (int row = 0; row < 4; ++row)
        model->alarmAt(row)->setEnabled(true);
    // Any ordering comparison with NaN is false. The missing message shows that the check treats
    // such a level as no breach instead of demanding a proven order.
    ASSERT_TRUE(setCell(1, 3, nan));
    EXPECT_FALSE(shows(levelMessage));
}

TEST_F(Validation, CorrectionClearsTheMessageFirst)
{
    use(Table::Analog);
    model->alarmAt(0)->setEnabled(true);
    model->alarmAt(1)->setEnabled(true);
    // HI at 95 is above HI_HI, which is still at 90. The first post gets the id 100 and the one
    // after it 101, so the ids below show that each clear names the message posted last.
    ASSERT_TRUE(setCell(1, 3, 95.0));
    EXPECT_EQ(messageCalls(), Calls{"postMessage " + levelMessage});
    ASSERT_TRUE(setCell(1, 3, 96.0)); // still broken: cleared, then posted anew
    EXPECT_EQ(messageCalls(), Calls({"clearMessage 100", "postMessage " + levelMessage}));
    ASSERT_TRUE(setCell(1, 3, 80.0));
    EXPECT_EQ(messageCalls(), Calls{"clearMessage 101"});
    EXPECT_TRUE(host.shownMessages.empty());
    ASSERT_TRUE(setCell(1, 3, 70.0)); // nothing posted: nothing to clear
    EXPECT_EQ(messageCalls(), Calls{});
}

TEST_F(Validation, WhichEditsRunWhichCheck)
{
    use(Table::Analog);
    for (int row = 0; row < 6; ++row)
        model->alarmAt(row)->setEnabled(true);
    // Both rules are broken before the first edit, so whichever check runs has to post. An edit
    // that posts nothing has therefore not run a check.
    model->alarmAt(0)->setName("Same");
    model->alarmAt(1)->setName("Same");
    static_cast<AnalogAlarm*>(model->alarmAt(1))->setLimit(95.0);
    const struct
    {
        const char* what;
        int row, column;
        QVariant value;
        Calls posted;
    } cases[] = {
        {"deadband", 0, 4, 3.0, {}},
        {"time", 5, 4, 5u, {}},
        {"priority", 0, 5, 7, {}},
        {"ack type", 0, 6, "Manual", {}},
        {"area", 0, 7, "North", {}},
        {"description", 0, 8, "text", {}},
        {"limit", 0, 3, 90.0, {"postMessage " + levelMessage}},
        {"change of the rate of change", 5, 3, 2.0, {"postMessage " + levelMessage}},
        {"name", 2, 2, "Other", {"postMessage " + nameMessage}},
    };
    // Just the posts are compared, because an edit may first clear what an earlier case posted.
    // Renaming row 2 still reports the clash of rows 0 and 1, so the name check covers the table
    // and not only the edited row.
    for (const auto& c : cases) {
        host.shownMessages.clear();
        ASSERT_TRUE(setCell(c.row, c.column, c.value)) << c.what;
        EXPECT_EQ(postCalls(), c.posted) << c.what;
    }
}

TEST_F(Validation, TogglingAnyAnalogRowRunsNamesThenLevels)
{
    use(Table::Analog);
    for (int row = 0; row < 4; ++row)
        model->alarmAt(row)->setEnabled(true);
    model->alarmAt(0)->setName("Same");
    model->alarmAt(1)->setName("Same");
    static_cast<AnalogAlarm*>(model->alarmAt(1))->setLimit(95.0);
    // The bad status and rate of change rows have no place in the order of the levels, yet
    // toggling them checks it too.
    for (const int row : {4, 5}) {
        ASSERT_TRUE(check(row, 0, true));
        EXPECT_EQ(postCalls(), Calls({"postMessage " + nameMessage, "postMessage " + levelMessage})) << row;
    }
    // Two and not four: the second toggle takes down the messages of the first before it posts its
    // own.
    EXPECT_EQ(host.shownMessages.size(), 2u);
}

TEST_F(Validation, UniqueNamesAmongEnabledAlarms)
{
    use(Table::Analog);
    model->alarmAt(0)->setName("Pump");
    model->alarmAt(1)->setName("Pump");
    // Two equal names are no clash while one of the alarms is disabled. Enabling the second brings
    // the message up, and disabling it again takes it down without a rename.
    ASSERT_TRUE(check(0, 0, true));
    EXPECT_FALSE(shows(nameMessage));
    ASSERT_TRUE(check(1, 0, true));
    EXPECT_TRUE(shows(nameMessage));
    ASSERT_TRUE(check(1, 0, false));
    EXPECT_FALSE(shows(nameMessage));
}

TEST_F(Validation, NamesCompareExactly)
{
    // Case and trailing spaces count as differences, and two empty names count as equal.
    const struct
    {
        const char* first;
        const char* second;
        bool duplicate;
    } cases[] = {{"Pump", "pump", false}, {"Pump", "Pump ", false}, {"Pump", "Pump", true}, {"", "", true}};
    for (const auto& c : cases) {
        use(Table::Boolean);
        model->alarmAt(0)->setEnabled(true);
        model->alarmAt(1)->setEnabled(true);
        ASSERT_TRUE(setCell(0, 2, c.first));
        ASSERT_TRUE(setCell(1, 2, c.second));
        EXPECT_EQ(shows(nameMessage), c.duplicate) << c.first << "/" << c.second;
        // The host outlives the model of one pass, so a message left on display would be taken for
        // one of the next pair.
        host.shownMessages.clear();
    }
}

TEST_F(Validation, ALevelNamedLikeTheRateOfChange)
{
    use(Table::Analog);
    model->alarmAt(1)->setEnabled(true);
    model->alarmAt(5)->setEnabled(true);
    // Row 5 keeps the name it starts with, which is "ROC", so the clash also shows that levels and
    // the rate of change share one set of names.
    ASSERT_TRUE(setCell(1, 2, "ROC"));
    EXPECT_TRUE(shows(nameMessage));
}

TEST_F(Validation, OtherTablesNeverCheckLevels)
{
    for (const Table table : {Table::Boolean, Table::BitArray, Table::Default}) {
        use(table);
        for (int row = 0; row < model->rowCount(); ++row) {
            ASSERT_TRUE(check(row, 0, true));
            ASSERT_TRUE(setCell(row, 2, "Same"));
        }
        // Sends a number to each column without looking at the result, since some columns may
        // refuse it. What counts is that no edit in these tables reaches the level check.
        for (int column = 0; column < model->columnCount(); ++column)
            setCell(0, column, 1u);
        EXPECT_FALSE(shows(levelMessage));
    }
}

TEST_F(Validation, LoadNeitherChecksNorClears)
{
    use(Table::Analog);
    model->alarmAt(0)->setEnabled(true);
    model->alarmAt(1)->setEnabled(true);
    ASSERT_TRUE(setCell(1, 3, 95.0));
    ASSERT_TRUE(shows(levelMessage));
    store.values["Alarming:HiHi:Enabled"] = true;
    store.values["Alarming:Hi:Enabled"] = true;
    // The loaded record is itself out of order, with HI at 99 above HI_HI at 90.
    store.values["Alarming:Hi:Limit"] = 99.0; // broken too: still nothing new
    // Drops the calls of the set-up, so that what remains comes from the load and the save.
    host.takeCalls();
    model->loadAlarms(&store);
    model->saveAlarms(&store);
    EXPECT_EQ(messageCalls(), Calls{});
    EXPECT_TRUE(shows(levelMessage));
}

TEST_F(Validation, MessagesGoToTheCurrentPageOrNull)
{
    use(Table::Default);
    model->alarmAt(0)->setEnabled(true);
    ASSERT_TRUE(setCell(0, 2, "x"));
    for (auto* page : host.messagePages)
        EXPECT_EQ(page, nullptr);
}

} // namespace
