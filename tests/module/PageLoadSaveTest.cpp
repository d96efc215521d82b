/*
 * Runs a built page against a recording store and host and compares the calls it makes, in order,
 * and the values it leaves behind. The host's classification of the variable's type picks one of
 * four tables; load fills that table, save writes it, and a listener event can switch to another.
 * The expected call lists are put together from one piece per alarm. Tests empty the records with
 * takeCalls just before the step they check, so that earlier steps don't count.
 */
#include "tests/module/ModuleFixture.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/StoreCalls.h"
#include "tests/support/TestVariableEvent.h"

#include "source/dialog/EventListener.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>

#include <algorithm>
#include <map>

using vel::test::ModuleFixture;

using vel::test::Calls;
using vel::test::commonReads;
using vel::test::operator+;

namespace {

// A level alarm reads its limit and deadband after the common keys and then asks for the data type
// itself. For "Hi" the list ends with Alarming:Hi:Limit, Alarming:Hi:Deadband and dataType.
Calls levelReads(const std::string& id)
{
    const std::string p = "Alarming:" + id;
    return commonReads(p) + Calls{"getDouble " + p + ":Limit", "getDouble " + p + ":Deadband", "dataType"};
}

// These constants are initialised from top to bottom, so a piece must stand above the lists that
// use it.
const Calls statusReads = commonReads("Alarming:Status");
const Calls rocReads = commonReads("Alarming:ROC") + Calls{"getDouble Alarming:ROC:ROCChange", "getUInt32 Alarming:ROC:ROCTime"};
const Calls booleanReads = commonReads("Alarming:Boolean") + Calls{"getString Alarming:Boolean:AlarmOn"};
const Calls bitArrayReads = commonReads("Alarming:BitArray")
    + Calls{"getString Alarming:BitArray:AlarmOn", "getUInt32 Alarming:BitArray:InvertMask",
            "getUInt32 Alarming:BitArray:SelectMask"};
const Calls pageReads{"getBool Alarming:EventOnDataChange", "getBool Alarming:EventOnUserInputOnly"};

// The first dataType picks the table and each of the four levels adds one more, five in all. The
// page's own two settings are read last.
const Calls analogLoad = Calls{"dataType"} + levelReads("HiHi") + levelReads("Hi") + levelReads("Lo")
    + levelReads("LoLo") + statusReads + rocReads + pageReads;
// Status is part of every table, whatever the type, and here follows the alarm that belongs to the
// type.
const Calls booleanLoad = Calls{"dataType"} + booleanReads + statusReads + pageReads;
const Calls bitArrayLoad = Calls{"dataType"} + bitArrayReads + statusReads + pageReads;
const Calls defaultLoad = Calls{"dataType"} + statusReads + pageReads;

// Every alarm of every table, once each, in the case-insensitive key order.
const Calls allDisabled{"setBool Alarming:BitArray:Enabled=false", "setBool Alarming:Boolean:Enabled=false",
                        "setBool Alarming:Hi:Enabled=false",       "setBool Alarming:HiHi:Enabled=false",
                        "setBool Alarming:Lo:Enabled=false",       "setBool Alarming:LoLo:Enabled=false",
                        "setBool Alarming:ROC:Enabled=false",      "setBool Alarming:Status:Enabled=false"};
// The category is enabled after the alarms are written and before the page's settings. The two
// values are those the boxes have when nothing is stored.
const Calls pageWrites{"enableCategory", "setBool Alarming:EventOnDataChange=false",
                       "setBool Alarming:EventOnUserInputOnly=true"};

// A save first disables all eight alarms, so none stays on from a table no longer shown, and then
// writes the table's rows. With an empty store each row is off and writes just its Enabled key: 8
// + 6 + 3 = 17 calls.
const Calls analogSave = allDisabled
    + Calls{"setBool Alarming:HiHi:Enabled=false", "setBool Alarming:Hi:Enabled=false", "setBool Alarming:Lo:Enabled=false",
            "setBool Alarming:LoLo:Enabled=false", "setBool Alarming:Status:Enabled=false",
            "setBool Alarming:ROC:Enabled=false"}
    + pageWrites;
// AlarmOn is written even though the alarm is off, unlike the name or priority, which are left
// out.
const Calls booleanSave = allDisabled
    + Calls{"setBool Alarming:Boolean:Enabled=false", "setString Alarming:Boolean:AlarmOn=High",
            "setBool Alarming:Status:Enabled=false"}
    + pageWrites;
// With nothing stored the masks go out as no bit inverted and all 32 bits selected (4294967295).
const Calls bitArraySave = allDisabled
    + Calls{"setBool Alarming:BitArray:Enabled=false", "setString Alarming:BitArray:AlarmOn=Any",
            "setUInt32 Alarming:BitArray:InvertMask=0", "setUInt32 Alarming:BitArray:SelectMask=4294967295",
            "setBool Alarming:Status:Enabled=false"}
    + pageWrites;
const Calls defaultSave = allDisabled + Calls{"setBool Alarming:Status:Enabled=false"} + pageWrites;

// Base of the tests here, which set the variable's type through the host's answer instead of a
// real type.
class Page : public ModuleFixture
{
protected:
    // A data type whose classification the host answers with code and flag.
    void classifyAs(std::int32_t code, bool flag = false, std::int32_t status = 0)
    {
        // 1000 merely links the store's type to the host's answer. Tests that change the type
        // later replace the code of this entry and leave the store's type alone.
        store.type = 1000;
        host.classifications[1000] = {code, flag, status};
    }
};

// One classification by the host, with the stack index it must lead to and the calls that loading
// and then saving must make. The lists are pointed to, so several cases share one.
struct TypeCase : vel::test::NamedCase
{
    std::int32_t code;
    bool flag;
    std::int32_t status;
    int view;
    const Calls* load;
    const Calls* save;
};

using PageByType = vel::test::CaseFixture<TypeCase, Page>;

TEST_P(PageByType, LoadAndSaveTheTableOfTheType)
{
    const TypeCase& c = GetParam();
    build();
    classifyAs(c.code, c.flag, c.status);
    // Drops what was recorded up to here; the takeCalls after the load does the same for the save.
    store.takeCalls();
    page->load(&store);
    EXPECT_EQ(stack()->currentIndex(), c.view);
    EXPECT_EQ(store.takeCalls(), *c.load);
    page->save(&store, true);
    EXPECT_EQ(store.takeCalls(), *c.save);
}

// Codes 0, 2 and 9 lead to the analog table, 10 to the boolean one and 13 to the bit array one.
// 11, 12, 14 and -1 lie next to those codes and must fall to the default table. The last two cases
// repeat code 0 with the flag set or a nonzero status, and either one is enough to send it to the
// default table.
INSTANTIATE_TEST_SUITE_P(
    Types, PageByType,
    ::testing::Values(TypeCase{"Float", 0, false, 0, 0, &analogLoad, &analogSave},
                      TypeCase{"UInt64", 9, false, 0, 0, &analogLoad, &analogSave},
                      TypeCase{"Int8", 2, false, 0, 0, &analogLoad, &analogSave},
                      TypeCase{"Boolean", 10, false, 0, 1, &booleanLoad, &booleanSave},
                      TypeCase{"BitArray", 13, false, 0, 2, &bitArrayLoad, &bitArraySave},
                      TypeCase{"Code11", 11, false, 0, 3, &defaultLoad, &defaultSave},
                      TypeCase{"Code12", 12, false, 0, 3, &defaultLoad, &defaultSave},
                      TypeCase{"Code14", 14, false, 0, 3, &defaultLoad, &defaultSave},
                      TypeCase{"Negative", -1, false, 0, 3, &defaultLoad, &defaultSave},
                      TypeCase{"FloatWithFlag", 0, true, 0, 3, &defaultLoad, &defaultSave},
                      TypeCase{"ClassificationFails", 0, false, 5, 3, &defaultLoad, &defaultSave}),
    vel::test::caseName);

// Nothing is stored, so the second box is checked but disabled, because the first one is off.
TEST_F(Page, PageSettingsDefaults)
{
    build();
    page->load(&store);
    EXPECT_FALSE(box(0)->isChecked());
    EXPECT_TRUE(box(1)->isChecked());
    EXPECT_FALSE(box(1)->isEnabled());
}

// Both values are the opposite of the defaults, so a load that skipped the store or a save that
// wrote defaults would be noticed.
TEST_F(Page, PageSettingsStored)
{
    build();
    store.values["Alarming:EventOnDataChange"] = true;
    store.values["Alarming:EventOnUserInputOnly"] = false;
    page->load(&store);
    EXPECT_TRUE(box(0)->isChecked());
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_TRUE(box(1)->isEnabled());
    page->save(&store, true);
    EXPECT_EQ(std::get<bool>(store.values["Alarming:EventOnDataChange"]), true);
    EXPECT_EQ(std::get<bool>(store.values["Alarming:EventOnUserInputOnly"]), false);
}

// With false as its second argument, save writes neither alarms nor page settings, so what is
// stored stays for the day alarming is turned on again.
TEST_F(Page, SavingWithAlarmingOffOnlyDisablesTheCategory)
{
    build();
    page->load(&store);
    store.takeCalls();
    host.takeCalls();
    page->save(&store, false);
    EXPECT_EQ(store.takeCalls(), Calls{"disableCategory"});
    EXPECT_EQ(host.takeCalls(), Calls({"definitions", "category Alarming"}));
}

TEST_F(Page, UserInputOnlyIsWrittenWhileDisabled)
{
    build();
    // false differs from the default, so the check below tells a value carried through the
    // disabled box from one filled in by the save.
    store.values["Alarming:EventOnUserInputOnly"] = false;
    page->load(&store);
    ASSERT_FALSE(box(1)->isEnabled());
    page->save(&store, true);
    EXPECT_EQ(std::get<bool>(store.values["Alarming:EventOnUserInputOnly"]), false);
}

TEST_F(Page, EditedValuesAreSavedAndLoadedBack)
{
    build();
    classifyAs(4); // 16-bit signed
    page->load(&store);
    QAbstractItemModel* model = tableModel(0);
    // Row 1 is the Hi alarm. It must be enabled first, since a row that is off writes no name or
    // limit.
    model->setData(model->index(1, 0), int(Qt::Checked), Qt::CheckStateRole);
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // gap, the b and e of the text would become part of \x9c.
    model->setData(model->index(1, 2), QString::fromUtf8("\xc3\x9c" "berdruck"));
    model->setData(model->index(1, 3), 80.4);
    page->save(&store, true);
    // The host's narrow text: UTF-8, or the ANSI code page on Windows (1252 in a default Wine prefix).
#if defined(_WIN32)
    EXPECT_EQ(std::get<std::string>(store.values["Alarming:Hi:Name"]), "\xdc" "berdruck");
#else
    EXPECT_EQ(std::get<std::string>(store.values["Alarming:Hi:Name"]), "\xc3\x9c" "berdruck");
#endif
    EXPECT_EQ(std::get<double>(store.values["Alarming:Hi:Limit"]), 80.0); // rounded for the integer type
    EXPECT_TRUE(store.alarmingEnabled);

    // The load fills the same model again, so the pointer taken before the save stays usable.
    page->load(&store);
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), QString::fromUtf8("\xc3\x9c" "berdruck"));
    EXPECT_EQ(model->data(model->index(1, 3)).toDouble(), 80.0);
}

using Values = std::map<std::string, vel::test::RecordingStore::Value>;

// The common keys of an enabled alarm, with values unlike the defaults.
Values enabledAlarm(const std::string& id, const std::string& name)
{
    const std::string p = "Alarming:" + id;
    // The explicit types choose the alternative each value is stored as. A bare string literal is
    // a pointer, which can also convert to bool.
    return {{p + ":Enabled", true},           {p + ":Name", name},
            {p + ":Priority", std::int32_t(900)}, {p + ":AckType", std::string("Manual")},
            {p + ":Area", std::string("Tank farm")}, {p + ":Description", std::string("\xc3\x9c" "berdruck")},
            {p + ":AllowLog", false}};
}

// insert keeps what is already there, so on a duplicate key the left operand wins and a value
// added on the right cannot override one from enabledAlarm. Declaring this operator hides the one
// for call lists inside the namespace, which is why that one is brought in again below.
Values operator+(Values a, const Values& b)
{
    a.insert(b.begin(), b.end());
    return a;
}
using vel::test::operator+;

// A host's bulk work loads variable after variable into one page: what the
// table shows already is not announced again, a change is.
TEST_F(Page, ALoadAnnouncesOnlyWhatChanged)
{
    build();
    // Code 11 shows the default table, whose row 0 is Status.
    classifyAs(11);
    store.values = enabledAlarm("Status", "Stale");
    page->load(&store);
    // The spy starts after the first load, so filling the table for the first time is not counted.
    QSignalSpy changed(tableModel(3), &QAbstractItemModel::dataChanged);
    page->load(&store);
    EXPECT_EQ(changed.count(), 0);
    store.values["Alarming:Status:Name"] = std::string("Fresh");
    page->load(&store);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tableModel(3)->data(tableModel(3)->index(0, 2)).toString(), "Fresh");
}

// A table switched to while the dialog is open announces every cell, changed or not.
TEST_F(Page, ATableSwitchedToAnnouncesEveryCell)
{
    build();
    classifyAs(0);
    // An event is followed only while the category is enabled; otherwise the page stops after
    // asking for that.
    store.alarmingEnabled = true;
    page->load(&store);
    QSignalSpy changed(tableModel(1), &QAbstractItemModel::dataChanged);
    vel::test::TestVariableEvent event(1, &store);
    // The store still reports type 1000; just the host's answer changes, and the event makes the
    // page ask again.
    host.classifications[1000].code = 10;
    host.registered.at(0)->onEvent(&event);
    ASSERT_EQ(stack()->currentIndex(), 1);
    EXPECT_EQ(changed.count(), 1);
}

// The boxes as each load has them, one load after another, and the second
// disabled by hand also while the host has the page disabled (the first load
// too, which finds the first box as it wants it).
TEST_F(Page, TheBoxesFollowEveryLoad)
{
    build();
    struct Step
    {
        bool onChange;
        bool userOnly;
        bool pageEnabled;
    };
    // The first step finds the first box already unchecked, so no change signal comes and the load
    // itself must disable the second box. The third repeats the second, a load that changes
    // neither box. The seventh turns the first box off and the eighth turns it on again, both
    // while the parent is disabled.
    const Step steps[] = {{false, true, false}, {true, false, true},  {true, false, true}, {false, true, true}, {false, false, true},
                          {true, true, true},   {false, true, false}, {true, false, false}, {false, false, false},
                          {false, true, true},  {true, true, true}};
    for (const Step& step : steps) {
        parent->setEnabled(step.pageEnabled);
        store.values["Alarming:EventOnDataChange"] = step.onChange;
        store.values["Alarming:EventOnUserInputOnly"] = step.userOnly;
        page->load(&store);
        // A widget also reports itself disabled while its parent is, so the parent is enabled
        // again before the box's own state is read.
        parent->setEnabled(true);
        EXPECT_EQ(box(0)->isChecked(), step.onChange);
        EXPECT_EQ(box(1)->isChecked(), step.userOnly);
        EXPECT_EQ(box(1)->isEnabled(), step.onChange);
    }
}

// The keys a host has stored for a variable whose type has this code. Keys that save adds beyond
// these are allowed.
struct UntouchedCase : vel::test::NamedCase
{
    std::int32_t code;
    Values stored;
};

using UntouchedPage = vel::test::CaseFixture<UntouchedCase, Page>;

// Load and save with nothing typed write back every stored value as it was read.
TEST_P(UntouchedPage, WritesBackWhatItRead)
{
    const UntouchedCase& c = GetParam();
    build();
    classifyAs(c.code);
    store.values = c.stored;
    page->load(&store);
    page->save(&store, true);
    for (const auto& [key, value] : c.stored) {
        // Stops before at() would throw for a missing key.
        ASSERT_EQ(store.values.count(key), 1u) << key;
        // The comparison covers the stored type as well as the value, and doubles must match
        // exactly: a 900 written back as unsigned, or a limit rounded for display, fails.
        EXPECT_EQ(store.values.at(key), value) << key << ": " << vel::test::describe(store.values.at(key))
                                                << " written for " << vel::test::describe(value);
    }
}

// The opposite of both defaults, so that settings written without being read would be noticed.
const Values pageSettings{{"Alarming:EventOnDataChange", true}, {"Alarming:EventOnUserInputOnly", false}};

// The numbers are ones a detour through displayed text or a narrower type would damage:
// 95.123456789012345, 1e300, a deadband of 0.00123456789 and the largest 32-bit unsigned value.
// The Int32 limits are the two ends of that type's range. Alarms that are off but have a limit or
// AlarmOn stored must keep it, although a save first disables every alarm.
INSTANTIATE_TEST_SUITE_P(
    Tables, UntouchedPage,
    ::testing::Values(
        UntouchedCase{"Float", 0,
                      enabledAlarm("HiHi", "Tank1 overflow") + enabledAlarm("Hi", "Tank1 high")
                          + enabledAlarm("Lo", "Tank1 low") + enabledAlarm("Status", "Sensor")
                          + enabledAlarm("ROC", "Fast")
                          + Values{{"Alarming:HiHi:Limit", 95.123456789012345}, {"Alarming:HiHi:Deadband", 0.007},
                                   {"Alarming:Hi:Limit", 1e300},               {"Alarming:Hi:Deadband", 0.013},
                                   {"Alarming:Lo:Limit", -0.1},                {"Alarming:Lo:Deadband", 0.029},
                                   {"Alarming:LoLo:Enabled", false},           {"Alarming:LoLo:Limit", 12.3},
                                   {"Alarming:LoLo:Deadband", 0.00123456789},  {"Alarming:ROC:ROCChange", 0.125},
                                   {"Alarming:ROC:ROCTime", std::uint32_t(4294967295u)}}
                          + pageSettings},
        UntouchedCase{"Int32", 6,
                      enabledAlarm("HiHi", "Counter full") + enabledAlarm("LoLo", "Counter empty")
                          + Values{{"Alarming:HiHi:Limit", 2147483647.0}, {"Alarming:HiHi:Deadband", 0.019},
                                   {"Alarming:LoLo:Limit", -2147483648.0}, {"Alarming:LoLo:Deadband", 0.0},
                                   {"Alarming:ROC:Enabled", false},         {"Alarming:ROC:ROCChange", 0.3}}},
        UntouchedCase{"Boolean", 10,
                      enabledAlarm("Boolean", "Pump stopped") + enabledAlarm("Status", "Pump fault")
                          + Values{{"Alarming:Boolean:AlarmOn", std::string("Low")}} + pageSettings},
        UntouchedCase{"DisabledBoolean", 10, Values{{"Alarming:Boolean:Enabled", false},
                                                    {"Alarming:Boolean:AlarmOn", std::string("Low")}}},
        UntouchedCase{"BitArray", 13,
                      enabledAlarm("BitArray", "Any bit")
                          + Values{{"Alarming:BitArray:AlarmOn", std::string("All")},
                                   {"Alarming:BitArray:InvertMask", std::uint32_t(0xdeadbeefu)},
                                   {"Alarming:BitArray:SelectMask", std::uint32_t(0x0000ffffu)}}},
        UntouchedCase{"Default", 20, enabledAlarm("Status", "Bad value") + pageSettings}),
    vel::test::caseName);

// float, bool, float in one dialog: the analog table comes back as the user left it.
TEST_F(Page, ATypeChangedBackShowsTheAlarmsAsLeft)
{
    build();
    classifyAs(0);
    store.alarmingEnabled = true;
    store.values = enabledAlarm("HiHi", "Overflow") + enabledAlarm("Hi", "High")
        + Values{{"Alarming:HiHi:Limit", 95.0}, {"Alarming:HiHi:Deadband", 0.007}, {"Alarming:Hi:Limit", 85.0}};
    // Copied now, because the switches below write to the store.
    const Values stored = store.values;
    page->load(&store);
    QAbstractItemModel* analog = tableModel(0);
    // This edit is not saved by hand, so it can only survive if the page keeps the table's state
    // across the switch.
    analog->setData(analog->index(1, 2), QString("Edited before the change"));
    QAbstractItemModel* boolean = tableModel(1);

    vel::test::TestVariableEvent event(1, &store);
    host.classifications[1000].code = 10;
    // The switch saves the boolean table, which also writes Enabled=false for the analog alarms.
    // Reading those back later would show them as off.
    host.registered.at(0)->onEvent(&event);
    ASSERT_EQ(stack()->currentIndex(), 1);
    boolean->setData(boolean->index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
    host.classifications[1000].code = 0;
    store.takeCalls();
    host.registered.at(0)->onEvent(&event);
    ASSERT_EQ(stack()->currentIndex(), 0);
    // Shown again without reading the alarms the switch away wrote off, and saved as at the first switch.
    const Calls calls = store.takeCalls();
    ASSERT_GE(calls.size(), 3u);
    // After the category and type checks the writes start at once, with no read between them.
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3),
              (Calls{"isCategoryEnabled Alarming", "dataType", "setBool Alarming:BitArray:Enabled=false"}));
    const auto isRead = [](const std::string& call) { return call.rfind("get", 0) == 0; };
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), isRead), 0);
    // The switch back has to restore Enabled=true and the limits. Hi:Name is left out because the
    // edit changed it.
    for (const auto& [key, value] : stored) {
        if (key != "Alarming:Hi:Name") {
            EXPECT_EQ(store.values.at(key), value) << key;
        }
    }
    EXPECT_EQ(std::get<std::string>(store.values["Alarming:Hi:Name"]), "Edited before the change");

    EXPECT_EQ(analog->data(analog->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(analog->data(analog->index(1, 2)).toString(), "Edited before the change");

    // Back at bool the boolean table too is as the user left it; a load from the host starts over.
    host.classifications[1000].code = 10;
    host.registered.at(0)->onEvent(&event);
    EXPECT_EQ(boolean->data(boolean->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    host.classifications[1000].code = 0;
    // A load by the host drops what the page kept for the tables, so the next switch must read the
    // store and show the false set below instead of the check mark from before.
    page->load(&store);
    store.values["Alarming:Boolean:Enabled"] = false;
    host.classifications[1000].code = 10;
    host.registered.at(0)->onEvent(&event);
    EXPECT_EQ(boolean->data(boolean->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

// An event and the state it meets, with the store calls it must cause. An empty list means that
// the page does not even ask whether the category is enabled.
struct EventCase : vel::test::NamedCase
{
    std::int32_t kind;
    bool alarmingEnabled;
    std::int32_t newCode;
    Calls expected;
};

using PageEvents = vel::test::CaseFixture<EventCase, Page>;

TEST_P(PageEvents, FollowAChangeOfTheVariable)
{
    const EventCase& c = GetParam();
    build();
    classifyAs(0);
    page->load(&store);
    // Set after the load, so that it affects the event alone.
    store.alarmingEnabled = c.alarmingEnabled;
    host.classifications[1000].code = c.newCode;
    store.takeCalls();
    vel::test::TestVariableEvent event(c.kind, &store);
    host.registered.at(0)->onEvent(&event);
    EXPECT_EQ(store.takeCalls(), c.expected);
}

// Kind 1 is the one the page follows. Code 7 stays on the analog table: one dataType for the page
// and one for each of the four levels make five. Code 10 moves to the boolean table, so the two
// checks are followed by a whole load, which asks for the type again, and a whole save.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageEvents,
    ::testing::Values(
        EventCase{"OtherKind", 2, true, 10, {}},
        EventCase{"AlarmingOff", 1, false, 10, {"isCategoryEnabled Alarming"}},
        // The level alarms learn the new type (one classification each), nothing is read or written.
        EventCase{"SameTable", 1, true, 7,
                  {"isCategoryEnabled Alarming", "dataType", "dataType", "dataType", "dataType", "dataType"}},
        EventCase{"OtherTable", 1, true, 10, Calls{"isCategoryEnabled Alarming", "dataType"} + booleanLoad + booleanSave}),
    vel::test::caseName);

TEST_F(Page, HelpByHostMode)
{
    build();
    // The mode flag picks the help file and the host's result decides the answer: 0 counts as
    // shown, while 1 and -1 both count as not shown.
    const struct
    {
        bool mode;
        std::int32_t result;
        const char* call;
        bool shown;
    } cases[] = {{true, 0, "openHelp alarms_page.html ketrol.chm", true},
                 {false, 0, "openHelp alarms_page.html panvox.chm", true},
                 {false, 1, "openHelp alarms_page.html panvox.chm", false},
                 {true, -1, "openHelp alarms_page.html ketrol.chm", false}};
    for (const auto& c : cases) {
        host.modeFlag = c.mode;
        host.helpResult = c.result;
        // Emptied for each case, so the comparison also shows that the host is asked for its mode
        // every time and the answer is not kept.
        host.takeCalls();
        EXPECT_EQ(page->showHelp(), c.shown);
        EXPECT_EQ(host.takeCalls(), Calls({"environment", "hostModeFlag", c.call}));
    }
}

} // namespace
