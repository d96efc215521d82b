/*
 * Checks how alarm records load from and save to the property store, and how they fetch their
 * acknowledgement choices from the host. The records come out of the table models, so the defaults
 * expected here are those of the tables. The RecordCalls tests run the same checks on each kind,
 * with the key prefix and expected calls taken from recordCases. The AlarmRecord tests cover
 * single behaviours such as clamping, odd text and full 32-bit values. Many checks compare the
 * logged calls as a list, so the order of reads and writes is tested as well as their content.
 */
#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "source/dialog/plugins/alarming/BadStatusAlarm.h"
#include "source/dialog/plugins/alarming/BitArrayAlarm.h"
#include "source/dialog/plugins/alarming/BooleanAlarm.h"
#include "source/dialog/plugins/alarming/ROCAlarm.h"
#include "source/dialog/plugins/alarming/_AnalogTableModel.h"
#include "source/dialog/plugins/alarming/_BitArrayTableModel.h"
#include "source/dialog/plugins/alarming/_BooleanTableModel.h"
#include "source/dialog/plugins/alarming/_DefaultTableModel.h"
#include "tests/alarming/RecordFixture.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/StoreCalls.h"
#include "tests/support/TestEnumProperty.h"

#include <functional>
#include <memory>

using namespace vel::variable::dialog::plugins;
using vel::test::RecordFixture;

using vel::test::Calls;
using vel::test::commonReads;
using vel::test::operator+;

namespace {

// A record as its table creates it, so that a default changed in a table is
// the one tested here. The table owns the record and lives as long.
class TableRecord
{
public:
    template <class Model>
    static TableRecord of(int row)
    {
        // The record pointer is taken from the table just made, so each call gives a fresh record
        // that shares no state with earlier ones.
        TableRecord record;
        record.m_table = std::make_shared<Model>(nullptr);
        record.m_alarm = record.m_table->alarmAt(row);
        return record;
    }
    Alarm* operator->() const { return m_alarm; }
    Alarm& operator*() const { return *m_alarm; }

private:
    // Shared, so that copies of a TableRecord keep the table, and with it the record m_alarm
    // points to, alive.
    std::shared_ptr<TableModelBase> m_table;
    Alarm* m_alarm = nullptr;
};

// These makers rely on the tables' row order: in the analog table row 0 is HiHi and row 5 is the
// rate of change. Moving a row there makes the prefix checks fail.
TableRecord makeHiHi()
{
    return TableRecord::of<AnalogTableModel>(0);
}
TableRecord makeRoc()
{
    return TableRecord::of<AnalogTableModel>(5);
}
TableRecord makeStatus()
{
    return TableRecord::of<DefaultTableModel>(0);
}
TableRecord makeBoolean()
{
    return TableRecord::of<BooleanTableModel>(0);
}
TableRecord makeBitArray()
{
    return TableRecord::of<BitArrayTableModel>(0);
}

// What one kind of alarm is expected to read and write, beyond the keys that all kinds share.
struct RecordCase : vel::test::NamedCase
{
    std::function<TableRecord()> make;
    const char* prefix;
    Calls kindReads;          // after the common reads
    Calls savedWhenDisabled;  // besides ":Enabled"
    Calls savedWhenEnabled;   // besides the seven common keys
};

// The analog, rate-of-change and status kinds write nothing besides Enabled while disabled, but
// the Boolean and bit array kinds write their own state either way. The written values are the
// table defaults; 4294967295 is 0xFFFFFFFF, a select mask with every bit set.
const RecordCase recordCases[] = {
    {"AnalogLevel", makeHiHi, "Alarming:HiHi",
     {"getDouble Alarming:HiHi:Limit", "getDouble Alarming:HiHi:Deadband", "dataType"},
     {},
     {"setDouble Alarming:HiHi:Limit=90", "setDouble Alarming:HiHi:Deadband=0.01"}},
    {"RateOfChange", makeRoc, "Alarming:ROC",
     {"getDouble Alarming:ROC:ROCChange", "getUInt32 Alarming:ROC:ROCTime"},
     {},
     {"setDouble Alarming:ROC:ROCChange=1", "setUInt32 Alarming:ROC:ROCTime=1"}},
    {"BadStatus", makeStatus, "Alarming:Status", {}, {}, {}},
    {"Boolean", makeBoolean, "Alarming:Boolean",
     {"getString Alarming:Boolean:AlarmOn"},
     {"setString Alarming:Boolean:AlarmOn=High"},
     {"setString Alarming:Boolean:AlarmOn=High"}},
    {"BitArray", makeBitArray, "Alarming:BitArray",
     {"getString Alarming:BitArray:AlarmOn", "getUInt32 Alarming:BitArray:InvertMask",
      "getUInt32 Alarming:BitArray:SelectMask"},
     {"setString Alarming:BitArray:AlarmOn=Any", "setUInt32 Alarming:BitArray:InvertMask=0",
      "setUInt32 Alarming:BitArray:SelectMask=4294967295"},
     {"setString Alarming:BitArray:AlarmOn=Any", "setUInt32 Alarming:BitArray:InvertMask=0",
      "setUInt32 Alarming:BitArray:SelectMask=4294967295"}},
};

using RecordCalls = vel::test::CaseFixture<RecordCase, RecordFixture>;

TEST_P(RecordCalls, LoadReadsEveryKeyInOrderAndKeepsDefaults)
{
    const RecordCase& c = GetParam();
    const auto alarm = c.make();
    // Name and Enabled are moved away from their defaults first, so the checks below show that
    // load puts the defaults back and does not just leave the fields alone.
    alarm->setName("edited");
    alarm->setEnabled(true);
    alarm->load(&store);
    EXPECT_EQ(store.takeCalls(), commonReads(c.prefix) + c.kindReads);
    EXPECT_EQ(std::string(alarm->keyPrefix().c_str()), c.prefix);
    EXPECT_FALSE(alarm->isEnabled());
    // "Alarming:" is 9 characters long, so "Alarming:HiHi" leaves "HiHi", the name a record falls
    // back to.
    EXPECT_EQ(alarm->name().toStdString(), std::string(c.prefix).substr(9)); // the id
    EXPECT_EQ(alarm->priority(), 1);
    EXPECT_EQ(alarm->ackType(), "Auto");
    EXPECT_EQ(alarm->area(), "");
    EXPECT_EQ(alarm->description(), "");
    EXPECT_TRUE(alarm->allowLog());
}

TEST_P(RecordCalls, SavingDisabledWritesOnlyEnabledAndKindState)
{
    const RecordCase& c = GetParam();
    const auto alarm = c.make();
    alarm->save(&store);
    // None of the other common keys, such as Name or Priority, may be written for a disabled
    // alarm.
    EXPECT_EQ(store.takeCalls(), Calls{"setBool " + std::string(c.prefix) + ":Enabled=false"} + c.savedWhenDisabled);
}

TEST_P(RecordCalls, SavingEnabledWritesCommonKeysInOrder)
{
    const RecordCase& c = GetParam();
    const auto alarm = c.make();
    // Every common field gets a value other than its default, so a key written from the wrong
    // field shows up in the comparison.
    alarm->setEnabled(true);
    alarm->setName("Tank high");
    alarm->setPriority(500);
    alarm->setAckType("Manual");
    alarm->setArea("North");
    alarm->setDescription("Level above 90 %");
    alarm->setAllowLog(false);
    alarm->save(&store);
    const std::string p = c.prefix;
    const Calls common{"setBool " + p + ":Enabled=true",        "setString " + p + ":Name=Tank high",
                       "setInt32 " + p + ":Priority=500",       "setString " + p + ":AckType=Manual",
                       "setString " + p + ":Area=North",        "setString " + p + ":Description=Level above 90 %",
                       "setBool " + p + ":AllowLog=false"};
    EXPECT_EQ(store.takeCalls(), common + c.savedWhenEnabled);
}

// A second, fresh record does the loading, so the values compared can only have come through the
// store.
TEST_P(RecordCalls, SaveThenLoadRoundTrips)
{
    const RecordCase& c = GetParam();
    const auto saved = c.make();
    saved->setEnabled(true);
    // Non-ASCII survives both ways; on Windows what the ANSI code page (1252) holds, which has no "≥".
#if defined(_WIN32)
    saved->setName("\xc3\x9c" "berdruck > 5 \xc2\xb0" "C \xe2\x82\xac");
#else
    // The literal is split because a hex escape takes in all hex digits that follow: the "b" of
    // "berdruck" and the "C" would otherwise become part of the escapes before them.
    saved->setName("\xc3\x9c" "berdruck \xe2\x89\xa5 5 \xc2\xb0" "C");
#endif
    saved->setPriority(1000);
    saved->setArea("Halle 3");
    saved->save(&store);
    const auto loaded = c.make();
    loaded->load(&store);
    EXPECT_TRUE(loaded->isEnabled());
    EXPECT_EQ(loaded->name(), saved->name());
    EXPECT_EQ(loaded->priority(), 1000);
    EXPECT_EQ(loaded->area(), "Halle 3");
}

// Four tests on five kinds make twenty runs; a new row in recordCases is covered by all four.
INSTANTIATE_TEST_SUITE_P(Kinds, RecordCalls, ::testing::ValuesIn(recordCases),
                         vel::test::caseName);

class AlarmRecord : public RecordFixture
{
};

TEST_F(AlarmRecord, PriorityIsClampedOnLoadOnly)
{
    const struct
    {
        // The values lie at both bounds, just outside them, and at the ends of the 32-bit range:
        // -5 loads as 0 and 1001 as 1000, while 0 and 1000 stay as they are.
        std::int32_t stored, loaded;
    } cases[] = {{-5, 0}, {1001, 1000}, {0, 0}, {1000, 1000}, {INT32_MIN, 0}, {INT32_MAX, 1000}, {7, 7}};
    const auto alarm = makeStatus();
    for (const auto& c : cases) {
        store.values["Alarming:Status:Priority"] = c.stored;
        alarm->load(&store);
        EXPECT_EQ(alarm->priority(), c.loaded) << c.stored;
    }
    // The setter keeps what it is given, so a caller that needs the range has to apply it itself.
    alarm->setPriority(-5);
    EXPECT_EQ(alarm->priority(), -5);
}

TEST_F(AlarmRecord, EnabledAloneLoadsAnEnabledAlarmWithDefaults)
{
    // Enabled is the only key stored; name and limit have to come from the record's defaults.
    store.values["Alarming:HiHi:Enabled"] = true;
    const auto alarm = makeHiHi();
    alarm->load(&store);
    EXPECT_TRUE(alarm->isEnabled());
    EXPECT_EQ(alarm->name(), "HiHi");
    // The cast is unchecked and holds because row 0 of the analog table is a level alarm.
    EXPECT_EQ(static_cast<AnalogAlarm&>(*alarm).limit(), 90.0);
}

TEST_F(AlarmRecord, TextThatIsNotValidLoadsWithoutLoss)
{
    // The bytes 0xFF and 0xFE never occur in valid UTF-8. Only the text around them is checked, as
    // what they turn into depends on the platform's narrow encoding.
    const std::string invalid = "ok\xff\xfe" "end";
    // 1 << 20 is 1048576 characters, all ASCII, so the count must be the same after conversion and
    // any cut would show.
    const std::string huge(1 << 20, 'x');
    store.values["Alarming:Status:Name"] = invalid;
    store.values["Alarming:Status:Description"] = huge;
    const auto alarm = makeStatus();
    alarm->load(&store);
    EXPECT_TRUE(alarm->name().startsWith("ok"));
    EXPECT_TRUE(alarm->name().endsWith("end"));
    EXPECT_EQ(alarm->description().size(), int(huge.size()));
}

TEST_F(AlarmRecord, AckTypeChoicesAreFetchedOnce)
{
    const auto alarm = makeHiHi();
    EXPECT_EQ(alarm->ackTypeChoices(), QStringList({"Auto", "Manual", "None"}));
    // The first request walks from the definitions to the category to the property, one logged
    // call for each.
    EXPECT_EQ(host.takeCalls(), Calls({"definitions", "category Alarming", "property Alarming:HiHi:AckType"}));
    store.values["Alarming:HiHi:AckType"] = std::string("Manual");
    alarm->load(&store);
    // The host now offers another list, so getting the old one again proves that the record kept
    // its choices, even across the load above.
    host.setProperty(u"Alarming:HiHi:AckType", std::make_unique<vel::test::TestEnumProperty>(
                                                   std::initializer_list<std::u16string>{u"Other"}));
    // Empties the log, so that the last check sees only what the second request causes.
    host.takeCalls();
    EXPECT_EQ(alarm->ackTypeChoices(), QStringList({"Auto", "Manual", "None"}));
    EXPECT_EQ(host.takeCalls(), Calls{});
}

TEST_F(AlarmRecord, AckTypeChoicesUseTheRecordsOwnKey)
{
    for (const auto& make : {makeStatus, makeRoc, makeBitArray}) {
        const auto alarm = make();
        alarm->ackTypeChoices();
        const Calls calls = host.takeCalls();
        // An assertion, not an expectation, since the next line indexes the third call and must
        // not run on a shorter list.
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[2], "property " + std::string(alarm->keyPrefix().c_str()) + ":AckType");
    }
}

TEST_F(AlarmRecord, MissingOrPlainAckPropertyGivesNoChoices)
{
    // First no property at all, then one that is not an enumeration; both must give an empty list.
    // Each check makes its own record, because a record keeps the choices it has fetched.
    host.setProperty(u"Alarming:HiHi:AckType", nullptr);
    EXPECT_TRUE(makeHiHi()->ackTypeChoices().isEmpty());
    host.setProperty(u"Alarming:HiHi:AckType", std::make_unique<vel::variable::dialog::VariableProperty>());
    EXPECT_TRUE(makeHiHi()->ackTypeChoices().isEmpty());
}

TEST_F(AlarmRecord, RateOfChangeTimeIsUnsigned32Bit)
{
    // The largest 32-bit value would turn into -1 if it passed through a signed integer on the
    // way.
    store.values["Alarming:ROC:ROCTime"] = std::uint32_t(4294967295u);
    store.values["Alarming:ROC:ROCChange"] = 2.5;
    // Built directly with another id, to show that the keys stay under "Alarming:ROC" whatever id
    // is passed.
    ROCAlarm alarm(false, "other id", 1.0, 1u, 1, "Auto", "", "", true);
    alarm.load(&store);
    EXPECT_EQ(alarm.time(), 4294967295u);
    EXPECT_EQ(alarm.change(), 2.5);
    EXPECT_EQ(std::string(alarm.keyPrefix().c_str()), "Alarming:ROC");
    EXPECT_EQ(alarm.typeText(), "Rate of Change");
}

TEST_F(AlarmRecord, BitArrayMasksAndStateRoundTripUnchanged)
{
    // Only the top bit is set, which a signed conversion would turn negative; saved again it must
    // read 2147483648.
    store.values["Alarming:BitArray:SelectMask"] = std::uint32_t(0x80000000u);
    store.values["Alarming:BitArray:InvertMask"] = std::uint32_t(0x0000000Au);
    // A text outside the host's choices has to survive loading and saving as it is, not be
    // replaced by a default.
    store.values["Alarming:BitArray:AlarmOn"] = std::string("Not a host choice");
    // The masks start as 0 and 0xFFFFFFFF, different from the stored ones, so the values checked
    // must come from the load.
    BitArrayAlarm alarm(false, "BitArray", "Any", 0u, 0xFFFFFFFFu, 1, "Auto", "", "", true);
    alarm.load(&store);
    EXPECT_EQ(alarm.selectMask(), 0x80000000u);
    EXPECT_EQ(alarm.invertMask(), 0x0000000Au);
    EXPECT_EQ(alarm.alarmOn(), "Not a host choice");
    alarm.save(&store);
    // Filtering by "set" leaves out the reads that load logged. The alarm is disabled, yet its
    // state and both masks are still written, with 0x0000000A as 10.
    EXPECT_EQ(store.callsStartingWith("set"),
              Calls({"setBool Alarming:BitArray:Enabled=false", "setString Alarming:BitArray:AlarmOn=Not a host choice",
                     "setUInt32 Alarming:BitArray:InvertMask=10", "setUInt32 Alarming:BitArray:SelectMask=2147483648"}));
}

} // namespace
