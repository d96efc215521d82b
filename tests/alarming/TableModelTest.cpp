/*
 * Checks the alarm table models through Qt's model interface: their columns and flags, what an
 * edit returns, stores and announces, and how they load from and save to a store. A test picks its
 * table with use, edits cells through the fixture's helpers and compares the result with the alarm
 * behind the row or with the recorded store calls. Signal spies are made after use, because that
 * call replaces the model they listen to. Edits made directly on an alarm set up a state without
 * passing through setData.
 */
#include "source/dialog/plugins/alarming/Alarm.h"
#include "tests/alarming/TableFixture.h"
#include "tests/support/CaseFixture.h"

#include <QSignalSpy>

#include <cctype>
#include <limits>
#include <string>

using namespace vel::variable::dialog::plugins;
using vel::test::Table;
using vel::test::TableFixture;

namespace {

struct ShapeCase
{
    Table table;
    QStringList titles;
    // One entry for each row, read from column 1, so the length of the list is also the expected
    // row count.
    QStringList types;
};

// Prints the number of the enum value, such as "table 2" for BitArray. The printers of the case
// structs call it by name.
void PrintTo(const Table& t, std::ostream* os)
{
    *os << "table " << int(t);
}

// googletest finds this overload through the namespace of its argument and uses it to describe a
// failing case, instead of dumping the bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    PrintTo(c.table, os);
}

using TableShape = vel::test::CaseFixture<ShapeCase, TableFixture>;

TEST_P(TableShape, ColumnsAndRows)
{
    use(GetParam().table);
    QStringList titles, types;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < model->rowCount(); ++r)
        types << cell(r, 1).toString();
    EXPECT_EQ(titles, GetParam().titles);
    EXPECT_EQ(types, GetParam().types);
    // A new alarm starts disabled but with logging on, which the first and last check boxes show.
    // The vertical header counts from 1 while the rows count from 0.
    for (int r = 0; r < model->rowCount(); ++r) {
        EXPECT_EQ(cell(r, 0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(cell(r, model->columnCount() - 1, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_EQ(model->headerData(r, Qt::Vertical).toInt(), r + 1);
    }
}

// The columns that the four tables share, split where the ones special to a kind go in. That gives
// 3 + 2 + 5 = 10 columns for Analog, 9 for Boolean, 11 for BitArray and 8 for Default, and it is
// why Priority has a different column number in different tables.
const QStringList head{"Enabled", "Type", "Name"};
const QStringList tail{"Priority", "Ack Type", "Area", "Description", "Log?"};

INSTANTIATE_TEST_SUITE_P(
    Tables, TableShape,
    ::testing::Values(ShapeCase{Table::Analog, head + QStringList{"Level/Change", "Deadband/Time"} + tail,
                                {"HI_HI", "HI", "LO", "LO_LO", "Bad Status", "Rate of Change"}},
                      ShapeCase{Table::Boolean, head + QStringList{"Alarm On"} + tail, {"Boolean", "Bad Status"}},
                      ShapeCase{Table::BitArray, head + QStringList{"Alarm On", "Invert", "Mask"} + tail,
                                {"BitArray", "Bad Status"}},
                      ShapeCase{Table::Default, head + tail, {"Bad Status"}}));

// Per column: c checkable, e editable, t enabled only, - disabled, x editable but disabled.
struct FlagsCase
{
    Table table;
    int row;
    // One code letter per column, for the row when its alarm is enabled; the string below it is
    // for the same row when disabled. Both must be as long as the table is wide, which the test
    // asserts before it indexes into them.
    const char* enabled;
    const char* disabled;
};

Qt::ItemFlags flagsOf(char code)
{
    switch (code) {
    case 'c':
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    case 'e':
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    case 't':
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // A cell can carry the editable flag without the enabled one. Qt opens no editor on such a
    // cell, yet the flags differ from those of a plain disabled cell, so they need a code of their
    // own.
    case 'x':
        return Qt::ItemIsSelectable | Qt::ItemIsEditable;
    // Takes "-" and also any letter not listed above, so a mistyped code is compared as a plain
    // disabled cell.
    default:
        return Qt::ItemIsSelectable;
    }
}

void PrintTo(const FlagsCase& c, std::ostream* os)
{
    PrintTo(c.table, os);
    *os << " row " << c.row;
}

using TableFlags = vel::test::CaseFixture<FlagsCase, TableFixture>;

TEST_P(TableFlags, ByColumnForEnabledAndDisabledRows)
{
    const FlagsCase& c = GetParam();
    use(c.table);
    for (const bool on : {true, false}) {
        // Set on the alarm and not through the model, so the flags have to follow the alarm's
        // present state; no signal has told the model to work them out again.
        model->alarmAt(c.row)->setEnabled(on);
        const std::string expected = on ? c.enabled : c.disabled;
        ASSERT_EQ(int(expected.size()), model->columnCount());
        for (int column = 0; column < model->columnCount(); ++column) {
            // Qt's table models add this flag to valid cells by themselves. It is masked out
            // because it says nothing about what a user can do with the cell.
            const Qt::ItemFlags f = model->flags(model->index(c.row, column)) & ~Qt::ItemNeverHasChildren;
            EXPECT_EQ(int(f), int(flagsOf(expected[std::size_t(column)])))
                << (on ? "enabled" : "disabled") << " column " << column;
        }
    }
}

// The Enabled column keeps "c" in a disabled row, as it is the cell that can switch the row on
// again. In Analog, row 4 is the bad status alarm: it has neither level nor deadband, so columns 3
// and 4 are "t" even when it is enabled. Row 5, the rate of change, uses the same two columns for
// its change and its time, so there they are editable.
INSTANTIATE_TEST_SUITE_P(Tables, TableFlags,
                         ::testing::Values(FlagsCase{Table::Analog, 0, "cteeeeeeec", "ct--------"},
                                           FlagsCase{Table::Analog, 4, "ctetteeeec", "ct--------"},
                                           FlagsCase{Table::Analog, 5, "cteeeeeeec", "ct--------"},
                                           FlagsCase{Table::Boolean, 0, "cteeeeeec", "ct-x-----"},
                                           FlagsCase{Table::Boolean, 1, "cteeeeeec", "ct-x-----"},
                                           FlagsCase{Table::BitArray, 0, "cteeeeeeeec", "ct-xxx-----"},
                                           FlagsCase{Table::BitArray, 1, "cteeeeeeeec", "ct---------"},
                                           FlagsCase{Table::Default, 0, "cteeeeec", "ct------"}));

class TableModel : public TableFixture
{
};

TEST_F(TableModel, CheckBoxCellsHaveOnlyACheckState)
{
    use(Table::Default);
    // The first and last of the eight columns, Enabled and "Log?". They give no text, so a view
    // draws just the box.
    for (const int column : {0, 7}) {
        EXPECT_FALSE(cell(0, column, Qt::DisplayRole).isValid());
        EXPECT_FALSE(cell(0, column, Qt::EditRole).isValid());
    }
    EXPECT_FALSE(cell(0, 2, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(cell(0, 2, Qt::ToolTipRole).isValid());
    EXPECT_EQ(cell(0, 3).toInt(), 1);
}

TEST_F(TableModel, PriorityOutsideRangeIsIgnoredButTaken)
{
    use(Table::Default);
    model->alarmAt(0)->setEnabled(true);
    // The cases run in order on one model, so each starts from the value the one before left.
    // After 500, both 1001 and -1 leave 500 in place, while 0 and 1000 are accepted as the ends of
    // the range. A number outside it still returns true and emits dataChanged; text that is no
    // number returns false and emits nothing.
    const struct
    {
        QVariant value;
        bool result;
        int stored;
    } cases[] = {{500, true, 500}, {1001, true, 500}, {-1, true, 500}, {0, true, 0},
                 {1000, true, 1000}, {QString("abc"), false, 1000}};
    for (const auto& c : cases) {
        // A new spy in each pass, so that its count covers a single edit.
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        EXPECT_EQ(setCell(0, 3, c.value), c.result) << c.value.toString().toStdString();
        EXPECT_EQ(model->alarmAt(0)->priority(), c.stored);
        EXPECT_EQ(changed.count(), c.result ? 1 : 0);
    }
}

TEST_F(TableModel, CheckingEnabledAnnouncesLayoutAndAlarm)
{
    // QSignalSpy can record a signal's arguments only when their types are known to the meta-type
    // system, and the layout signals carry these two.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    use(Table::Boolean);
    QSignalSpy layout(model.get(), &QAbstractItemModel::layoutChanged);
    QSignalSpy aboutToChange(model.get(), &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    QSignalSpy enabled(model.get(), &TableModelBase::alarmEnabled);
    ASSERT_TRUE(check(0, 0, true));
    EXPECT_TRUE(model->alarmAt(0)->isEnabled());
    ASSERT_TRUE(check(0, 0, false));
    EXPECT_FALSE(model->alarmAt(0)->isEnabled());
    // Two toggles give two pairs of layout signals and no dataChanged. A listener that follows
    // dataChanged alone therefore misses a change made by the check box.
    EXPECT_EQ(layout.count(), 2);
    EXPECT_EQ(aboutToChange.count(), 2);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(enabled.count(), 2);
    // The signal carries the alarm itself, the same pointer alarmAt returns, and then its new
    // state.
    EXPECT_EQ(enabled[0][0].value<const Alarm*>(), model->alarmAt(0));
    EXPECT_EQ(enabled[0][1].toBool(), true);
    EXPECT_EQ(enabled[1][1].toBool(), false);
}

TEST_F(TableModel, EnabledThroughEditRoleAnnouncesOnlyTheCell)
{
    use(Table::Default);
    QSignalSpy enabled(model.get(), &TableModelBase::alarmEnabled);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(setCell(0, 0, true));
    EXPECT_TRUE(model->alarmAt(0)->isEnabled());
    // The edit role changes the same flag as the check box but is announced like an ordinary cell,
    // so whoever waits for alarmEnabled is not told.
    EXPECT_EQ(enabled.count(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TableModel, LogCheckBoxToggles)
{
    use(Table::Analog);
    // Row 2 is never enabled here and the edit still succeeds: setData accepts changes to a
    // disabled row, and it is the flags that keep a user out of it.
    ASSERT_TRUE(check(2, 9, false));
    EXPECT_FALSE(model->alarmAt(2)->allowLog());
    EXPECT_EQ(cell(2, 9, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

TEST_F(TableModel, AnalogValuesByKind)
{
    use(Table::Analog);
    // The starting levels of HI_HI, HI, LO and LO_LO, by row. Other tests build on these numbers,
    // for instance by moving HI above 90 to break the order.
    const double limits[] = {90, 75, 25, 10};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(row, 3).toDouble(), limits[row]);
        EXPECT_EQ(cell(row, 4).toDouble(), 1.0);
    }
    EXPECT_FALSE(cell(4, 3).isValid());
    EXPECT_FALSE(cell(4, 4).isValid());
    EXPECT_EQ(cell(5, 3).toDouble(), 1.0);
    // Row 5 shows a time where the rows above show a deadband, and hands it out as an unsigned
    // int.
    EXPECT_EQ(cell(5, 4, Qt::EditRole).userType(), int(QMetaType::UInt));

    // The largest 32-bit unsigned value; it would not survive a passage through int.
    ASSERT_TRUE(setCell(5, 4, 4294967295u));
    EXPECT_EQ(cell(5, 4).toUInt(), 4294967295u);
    ASSERT_TRUE(setCell(5, 3, 2.5));
    EXPECT_EQ(cell(5, 3).toDouble(), 2.5);
    ASSERT_TRUE(setCell(1, 4, 7.5));
    EXPECT_EQ(cell(1, 4).toDouble(), 7.5);
}

TEST_F(TableModel, KindSpecificEditsOfTheWrongKindAreRefused)
{
    // Most cases aim at the bad status row of a table, which has no level, deadband, "Alarm On" or
    // mask to change. The last two aim at a row that has the field, but with text that cannot be
    // read as a number.
    const struct
    {
        Table table;
        int row, column;
        QVariant value;
    } cases[] = {{Table::Analog, 4, 3, 5.0},     {Table::Analog, 4, 4, 5.0},
                 {Table::Boolean, 1, 3, "Low"},  {Table::BitArray, 1, 3, "All"},
                 {Table::BitArray, 1, 4, 1u},    {Table::BitArray, 1, 5, 1u},
                 {Table::Analog, 0, 3, "not a number"}, {Table::BitArray, 0, 4, "zz"}};
    for (const auto& c : cases) {
        use(c.table);
        // Enabled first, so that a refusal comes from the kind of the alarm or from the value and
        // not from a disabled row.
        model->alarmAt(c.row)->setEnabled(true);
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        const QVariant before = cell(c.row, c.column, Qt::EditRole);
        EXPECT_FALSE(setCell(c.row, c.column, c.value)) << c.row << "," << c.column;
        EXPECT_EQ(cell(c.row, c.column, Qt::EditRole), before);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(TableModel, KindSpecificEditsAnnounceNoChange)
{
    use(Table::Boolean);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(setCell(0, 3, "Low"));
    EXPECT_EQ(cell(0, 3).toString(), "Low");
    // The edit is accepted and shown, yet no dataChanged follows, unlike an edit of the priority.
    // Code that depends on such a column cannot rely on that signal.
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(TableModel, BitArrayMasksShowAsHex)
{
    use(Table::BitArray);
    // The display role pads to eight hex digits, so 10 becomes 0x0000000a, while the edit role
    // returns the plain number. At the start no bit is inverted and all 32 bits are selected.
    EXPECT_EQ(cell(0, 4).toString(), "0x00000000");
    EXPECT_EQ(cell(0, 5).toString(), "0xffffffff");
    EXPECT_EQ(cell(0, 5, Qt::EditRole).toUInt(), 4294967295u);
    ASSERT_TRUE(setCell(0, 4, 10u));
    EXPECT_EQ(cell(0, 4).toString(), "0x0000000a");
    EXPECT_EQ(cell(0, 3).toString(), "Any");
    EXPECT_FALSE(cell(1, 4).isValid());
}

TEST_F(TableModel, InvalidIndexes)
{
    use(Table::Analog);
    // For a position outside the table, index returns an invalid index, so all three entries test
    // the same rule by different ways in.
    for (const QModelIndex& index : {QModelIndex(), model->index(-1, 0), model->index(0, 99)}) {
        EXPECT_FALSE(model->data(index).isValid());
        EXPECT_EQ(model->flags(index), Qt::NoItemFlags);
        EXPECT_FALSE(model->setData(index, 1));
    }
    EXPECT_FALSE(model->headerData(99, Qt::Horizontal).isValid());
}

TEST_F(TableModel, LoadAnnouncesTheWholeTableOnce)
{
    for (const Table table : {Table::Analog, Table::Boolean, Table::BitArray, Table::Default}) {
        use(table);
        store.values["Alarming:Status:Name"] = std::string("Stored name");
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        model->loadAlarms(&store);
        // One signal that spans the first to the last cell, and not one for each row or alarm.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].toModelIndex(), model->index(0, 0));
        EXPECT_EQ(changed[0][1].toModelIndex(), model->index(model->rowCount() - 1, model->columnCount() - 1));
        // The stored name belongs to the bad status alarm, which sits in a different row from
        // table to table: 4 in Analog, 1 in Boolean and BitArray, 0 in Default. It is therefore
        // looked up by its kind.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->alarmAt(row)->kind() == BadStatusAlarmKind) {
                EXPECT_EQ(cell(row, 2).toString(), "Stored name");
            }
    }
}

// One stored value each, unlike what the table shows before: the load that
// brings it announces the whole table, the loads of it again announce nothing.
struct ShownChangeCase
{
    const char* name;
    Table table;
    const char* key;
    vel::test::RecordingStore::Value value;
    // The type the store reports for the variable. It stays 0 except in the case that stores 10.4
    // for a whole-number type.
    vel::variable::dialog::DataTypeHandle type = 0;
};

void PrintTo(const ShownChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

using ShownChange = vel::test::CaseFixture<ShownChangeCase, TableFixture>;

TEST_P(ShownChange, OnlyALoadThatChangesACellAnnouncesIt)
{
    const ShownChangeCase& c = GetParam();
    use(c.table);
    // Brings the model in line with the store as it is before the case. The result is ignored,
    // since just the loads after it are under test.
    model->loadChangedAlarms(&store);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model->loadChangedAlarms(&store));
    EXPECT_EQ(changed.count(), 0);

    store.values[c.key] = c.value;
    store.type = c.type;
    EXPECT_TRUE(model->loadChangedAlarms(&store));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model->index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), model->index(model->rowCount() - 1, model->columnCount() - 1));

    // Repeating the load must find nothing new even where the model keeps another value than the
    // stored one, as with a clamped priority. A comparison of the raw stored value with the shown
    // one would report a change here each time.
    EXPECT_FALSE(model->loadChangedAlarms(&store));
    EXPECT_EQ(changed.count(), 1);
    // The load that announces every cell still does.
    model->loadAlarms(&store);
    EXPECT_EQ(changed.count(), 2);
}

// NaN is unequal to itself, so a plain comparison of old and new level would announce the table on
// every load.
const double notANumber = std::numeric_limits<double>::quiet_NaN();

// Each case changes one key, so a field left out of the comparison fails under its own name. In
// the description, the literal is split after the escape because b and e are hex digits too and
// would be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Values, ShownChange,
    ::testing::Values(
        ShownChangeCase{"enabled", Table::Default, "Alarming:Status:Enabled", true},
        ShownChangeCase{"priority", Table::Default, "Alarming:Status:Priority", std::int32_t(7)},
        ShownChangeCase{"priority clamped", Table::Default, "Alarming:Status:Priority", std::int32_t(5000)},
        ShownChangeCase{"name", Table::Default, "Alarming:Status:Name", std::string("Stored name")},
        ShownChangeCase{"ack type", Table::Default, "Alarming:Status:AckType", std::string("Manual")},
        ShownChangeCase{"area", Table::Default, "Alarming:Status:Area", std::string("North")},
        ShownChangeCase{"description beyond ASCII", Table::Default, "Alarming:Status:Description",
                        std::string("\xc3\x9c" "berdruck")},
        ShownChangeCase{"log", Table::Default, "Alarming:Status:AllowLog", false},
        ShownChangeCase{"boolean alarm on", Table::Boolean, "Alarming:Boolean:AlarmOn", std::string("Low")},
        ShownChangeCase{"boolean name", Table::Boolean, "Alarming:Boolean:Name", std::string("Pump on")},
        ShownChangeCase{"bit array alarm on", Table::BitArray, "Alarming:BitArray:AlarmOn", std::string("All")},
        ShownChangeCase{"invert mask", Table::BitArray, "Alarming:BitArray:InvertMask", std::uint32_t(3)},
        ShownChangeCase{"select mask", Table::BitArray, "Alarming:BitArray:SelectMask", std::uint32_t(1)},
        ShownChangeCase{"level", Table::Analog, "Alarming:HiHi:Limit", 95.0},
        ShownChangeCase{"level not a number", Table::Analog, "Alarming:Lo:Limit", notANumber},
        ShownChangeCase{"level rounded for the type", Table::Analog, "Alarming:LoLo:Limit", 10.4, 3},
        ShownChangeCase{"deadband", Table::Analog, "Alarming:Hi:Deadband", 0.02},
        ShownChangeCase{"rate of change", Table::Analog, "Alarming:ROC:ROCChange", 2.5},
        ShownChangeCase{"rate time", Table::Analog, "Alarming:ROC:ROCTime", std::uint32_t(9)},
        ShownChangeCase{"analog status", Table::Analog, "Alarming:Status:Area", std::string("South")}),
    [](const ::testing::TestParamInfo<ShownChangeCase>& info) {
        // googletest accepts only letters, digits and underscores in these names, so "rate time"
        // becomes "rate_time". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// A type of another range changes no stored value, but what the levels are
// kept within (uint8: whole, 0 to 255), so the table is announced.
TEST_F(TableModel, ALoadOfAnotherRangeAnnouncesTheTable)
{
    use(Table::Analog);
    // Loads with type 0 first, so that the type is the one thing that differs in the next load.
    // The levels 90, 75, 25 and 10 are whole and within 0 to 255 already, so none of them has to
    // move.
    model->loadChangedAlarms(&store);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    store.type = 3;
    EXPECT_TRUE(model->loadChangedAlarms(&store));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(model->loadChangedAlarms(&store));
    EXPECT_EQ(changed.count(), 1);
}

// A deadband typed in percent shows that percent; the load of the stored
// fraction shows the fraction's again, and is announced.
TEST_F(TableModel, ALoadAfterADeadbandWasTypedAnnouncesTheTable)
{
    use(Table::Analog);
    // The store holds a fraction and the cell shows percent, so 0.007 appears as 0.7. The 5.0
    // typed below is never saved, and the store still holds 0.007 when it is loaded again.
    store.values["Alarming:Hi:Deadband"] = 0.007;
    model->loadChangedAlarms(&store);
    ASSERT_TRUE(setCell(1, 4, 5.0));
    EXPECT_EQ(cell(1, 4).toDouble(), 5.0);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model->loadChangedAlarms(&store));
    EXPECT_EQ(changed.count(), 1);
    // Compared with a tolerance of a few units in the last place, since 0.007 times 100 need not
    // be the same double as 0.7.
    EXPECT_DOUBLE_EQ(cell(1, 4).toDouble(), 0.7);
}

TEST_F(TableModel, SaveWritesEveryRowInOrder)
{
    use(Table::Analog);
    model->saveAlarms(&store);
    // A disabled alarm writes its Enabled flag and nothing else. The calls follow the rows of the
    // table, which puts Status before ROC.
    EXPECT_EQ(store.takeCalls(),
              std::vector<std::string>({"setBool Alarming:HiHi:Enabled=false", "setBool Alarming:Hi:Enabled=false",
                                        "setBool Alarming:Lo:Enabled=false", "setBool Alarming:LoLo:Enabled=false",
                                        "setBool Alarming:Status:Enabled=false", "setBool Alarming:ROC:Enabled=false"}));
}

} // namespace
