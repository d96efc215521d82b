/*
 * Exercises the cell editors and the painting of the alarm tables in a shown view: which widget a
 * cell opens, its range and step, and what a commit leaves behind. Values that a test wants loaded
 * go into the store before show; after that the row is enabled, an editor opened, changed and
 * committed. Results are read from the model, or from the store once saveAlarms has written them.
 * Stored numbers are compared exactly, so a value that drifts by one bit on its way through an
 * editor fails.
 */
#include "source/dialog/plugins/alarming/ROCAlarm.h"
#include "source/dialog/plugins/alarming/_DeadbandItemDelegate.h"
#include "source/dialog/plugins/alarming/_LevelItemDelegate.h"
#include "tests/alarming/ViewFixture.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TestEnumProperty.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include <cmath>
#include <limits>

using namespace vel::variable::dialog::plugins;
using vel::test::View;
using vel::test::ViewFixture;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

struct SpinCase : vel::test::NamedCase
{
    View view;
    std::uint64_t typeCode;
    int row, column;
    // Chooses the widget to expect and not the type of the variable: time and priority use
    // QSpinBox, while a level on a whole-number type still uses QDoubleSpinBox with no decimals.
    // For a QSpinBox the decimals and step of the case are not looked at.
    bool integral;
    int decimals;
    double step, minimum, maximum;
    const char* suffix;
};

using SpinEditors = vel::test::CaseFixture<SpinCase, ViewFixture>;

TEST_P(SpinEditors, ByKindAndType)
{
    const SpinCase& c = GetParam();
    // The type is handed over as the table is shown, because the bounds and decimals of a level
    // editor depend on it.
    show(c.view, c.typeCode);
    enable(c.row);
    if (c.integral) {
        auto* spin = openEditor<QSpinBox>(c.row, c.column);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->minimum(), int(c.minimum));
        EXPECT_EQ(spin->maximum(), int(c.maximum));
        EXPECT_EQ(spin->suffix(), c.suffix);
        EXPECT_EQ(spin->value(), model()->data(index(c.row, c.column)).toInt());
    } else {
        auto* spin = openEditor<QDoubleSpinBox>(c.row, c.column);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->decimals(), c.decimals);
        EXPECT_EQ(spin->singleStep(), c.step);
        EXPECT_EQ(spin->minimum(), c.minimum);
        EXPECT_EQ(spin->maximum(), c.maximum);
        EXPECT_EQ(spin->suffix(), c.suffix);
        EXPECT_EQ(spin->value(), model()->data(index(c.row, c.column)).toDouble());
    }
}

// A level takes its range from the type, as with 0 to 255 for type 3, while a deadband is a
// percentage from 0 to 100. The time stops at 2147483647 because QSpinBox works in int, although
// the alarm itself holds larger times.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpinEditors,
    ::testing::Values(SpinCase{"LevelOnFloat", View::Analog, 0, 0, 3, false, 8, 0.1, -inf, inf, ""},
                      SpinCase{"LevelOnDouble", View::Analog, 1, 3, 3, false, 8, 0.1, -inf, inf, ""},
                      SpinCase{"LevelOnInteger", View::Analog, 3, 1, 3, false, 0, 1.0, 0, 255, ""},
                      SpinCase{"Change", View::Analog, 0, 5, 3, false, 8, 1.0, -inf, inf, ""},
                      SpinCase{"Deadband", View::Analog, 0, 2, 4, false, 8, 1.0, 0, 100, " %"},
                      SpinCase{"Time", View::Analog, 0, 5, 4, true, 0, 1, 0, 2147483647, ""},
                      SpinCase{"AnalogPriority", View::Analog, 0, 0, 5, true, 0, 1, 0, 1000, ""},
                      SpinCase{"BooleanPriority", View::Boolean, 10, 0, 4, true, 0, 1, 0, 1000, ""},
                      SpinCase{"BitArrayPriority", View::BitArray, 13, 1, 6, true, 0, 1, 0, 1000, ""},
                      SpinCase{"DefaultPriority", View::Default, 20, 0, 3, true, 0, 1, 0, 1000, ""}),
    vel::test::caseName);

class ValueDelegates : public ViewFixture
{
};

TEST_F(ValueDelegates, BadStatusRowHasNoLevelOrDeadbandEditor)
{
    show(View::Analog);
    QStyleOptionViewItem option;
    // The delegates are asked directly, as a view opens no editor on a cell that is not editable.
    // A null result is how a Qt delegate says that there is none.
    for (const int column : {3, 4})
        EXPECT_EQ(view->itemDelegateForColumn(column)->createEditor(view->viewport(), option, index(4, column)), nullptr);
}

struct RangeCase : vel::test::NamedCase
{
    std::uint64_t typeCode;
    double lowest, highest;
};

using LevelRange = vel::test::CaseFixture<RangeCase, ViewFixture>;

// A level outside its variable's type is never kept: the editor stops at the
// type's bounds, and any other edit is kept as the next load would show it.
TEST_P(LevelRange, EditsStayWithinTheType)
{
    const RangeCase& c = GetParam();
    show(View::Analog, c.typeCode);
    enable(1); // HI
    auto* spin = openEditor<QDoubleSpinBox>(1, 3);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), c.lowest);
    EXPECT_EQ(spin->maximum(), c.highest);
    // Closes the editor without committing, so that the edits below reach the model by themselves.
    QTest::keyClick(spin, Qt::Key_Escape);

    // The whole-number types have finite bounds and the floating-point one has infinite bounds, so
    // the lower bound is enough to tell them apart.
    const bool integral = std::isfinite(c.lowest);
    // The first two edits land outside the range. For Int8 they are 2 * -128 - 5 = -261 and 2 *
    // 127 + 5 = 259, kept as -128 and 127. For UInt8 the lower one is -5 and is kept as 0. The
    // others test rounding: 12.5 goes up to 13 and 2.4 down to 2, while a floating-point type
    // keeps all four as typed.
    const struct
    {
        double typed, kept;
    } edits[] = {
        {integral ? 2 * c.lowest - 5 : -1e300, integral ? c.lowest : -1e300},
        {integral ? 2 * c.highest + 5 : 1e300, integral ? c.highest : 1e300},
        {12.5, integral ? 13 : 12.5},
        {2.4, integral ? 2 : 2.4},
    };
    for (const auto& e : edits) {
        ASSERT_TRUE(model()->setData(index(1, 3), e.typed));
        EXPECT_EQ(model()->data(index(1, 3)).toDouble(), e.kept) << e.typed;
        model()->saveAlarms(&store);
        // The store receives the same number the cell shows, so rounding and bounds are applied at
        // the edit and not first at the save.
        EXPECT_EQ(std::get<double>(store.values["Alarming:Hi:Limit"]), e.kept) << e.typed;
    }
}

// The upper bounds of the 64-bit types are written as 2 to the power of 63 and 64. Their true
// maxima are one less, which a double cannot represent, and these are the nearest doubles.
INSTANTIATE_TEST_SUITE_P(
    Types, LevelRange,
    ::testing::Values(RangeCase{"Int8", 2, -128, 127}, RangeCase{"UInt8", 3, 0, 255},
                      RangeCase{"Int16", 4, -32768, 32767}, RangeCase{"UInt16", 5, 0, 65535},
                      RangeCase{"Int32", 6, -2147483648.0, 2147483647.0}, RangeCase{"UInt32", 7, 0, 4294967295.0},
                      RangeCase{"Int64", 8, -9223372036854775808.0, 9223372036854775808.0},
                      RangeCase{"UInt64", 9, 0, 18446744073709551616.0}, RangeCase{"Float", 0, -inf, inf}),
    vel::test::caseName);

struct KeptCase : vel::test::NamedCase
{
    int row, column;
    const char* key;
    double stored;
};

using UnchangedEditor = vel::test::CaseFixture<KeptCase, ViewFixture>;

// Opening an editor and committing it untouched writes back what was stored,
// also where the editor shows fewer decimals than the store holds.
TEST_P(UnchangedEditor, KeepsTheStoredValue)
{
    const KeptCase& c = GetParam();
    // Cuts the key at its last colon, so "Alarming:Hi:Limit" gives "Alarming:Hi", the group that
    // also holds the Enabled flag.
    const std::string prefix = std::string(c.key).substr(0, std::string(c.key).rfind(':'));
    // Stored as enabled, since a disabled row opens no level editor and saves nothing but its
    // flag.
    store.values[prefix + ":Enabled"] = true;
    store.values[c.key] = c.stored;
    show(View::Analog);
    auto* spin = openEditor<QDoubleSpinBox>(c.row, c.column);
    ASSERT_NE(spin, nullptr);
    commit(spin);
    // Emptied so that the value found afterwards was written by the save and is not left over from
    // the set-up.
    store.values.clear();
    model()->saveAlarms(&store);
    EXPECT_EQ(std::get<double>(store.values[c.key]), c.stored);
}

// The editor shows 8 decimals and these values have up to 12 in the unit shown, so writing back
// the editor's own number would cut them short. The 0.007 case is about percent: the fraction
// becomes 0.7 for display, and turning that back must give the same double.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnchangedEditor,
    ::testing::Values(KeptCase{"Limit", 1, 3, "Alarming:Hi:Limit", 80.123456789012},
                      KeptCase{"Deadband", 1, 4, "Alarming:Hi:Deadband", 0.00123456789012},
                      KeptCase{"DeadbandOfThreeDigits", 0, 4, "Alarming:HiHi:Deadband", 0.007},
                      KeptCase{"Change", 5, 3, "Alarming:ROC:ROCChange", 0.123456789012}),
    vel::test::caseName);

struct TypedCase : vel::test::NamedCase
{
    int row, column;
    const char* text;
    const char* key;
    double stored;
};

using TypedValue = vel::test::CaseFixture<TypedCase, ViewFixture>;

// What is typed is stored to the precision of a floating-point level.
TEST_P(TypedValue, IsStoredAsTyped)
{
    const TypedCase& c = GetParam();
    show(View::Analog);
    enable(c.row);
    auto* spin = openEditor<QDoubleSpinBox>(c.row, c.column);
    ASSERT_NE(spin, nullptr);
    // Selects the shown number so that the typed text replaces it instead of being added to it.
    spin->selectAll();
    QTest::keyClicks(spin, c.text);
    commit(spin);
    model()->saveAlarms(&store);
    EXPECT_EQ(std::get<double>(store.values[c.key]), c.stored);
}

// Levels and changes are stored as typed. A deadband is typed in percent and stored as a fraction,
// so 0.7 becomes 0.007 and 0.125 becomes 0.00125.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedValue,
    ::testing::Values(TypedCase{"Change", 5, 3, "0.125", "Alarming:ROC:ROCChange", 0.125},
                      TypedCase{"Limit", 1, 3, "80.12345678", "Alarming:Hi:Limit", 80.12345678},
                      TypedCase{"Deadband", 1, 4, "0.7", "Alarming:Hi:Deadband", 0.007},
                      TypedCase{"FineDeadband", 1, 4, "0.125", "Alarming:Hi:Deadband", 0.00125}),
    vel::test::caseName);

TEST_F(ValueDelegates, TimeBeyondTheEditorsRangeIsNotLost)
{
    // Fits the alarm's unsigned 32-bit time but is above 2147483647, the most a QSpinBox can hold,
    // so the editor opens at its maximum.
    store.values["Alarming:ROC:ROCTime"] = std::uint32_t(3000000000u);
    show(View::Analog);
    enable(5);
    auto* spin = openEditor<QSpinBox>(5, 4);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 2147483647);
    commit(spin); // committed unchanged
    EXPECT_EQ(static_cast<ROCAlarm*>(model()->alarmAt(5))->time(), 3000000000u);

    // The second round shows that the large time is kept just while the editor is left alone: a
    // value set in it replaces the old one.
    spin = openEditor<QSpinBox>(5, 4);
    ASSERT_NE(spin, nullptr);
    spin->setValue(60);
    commit(spin);
    EXPECT_EQ(static_cast<ROCAlarm*>(model()->alarmAt(5))->time(), 60u);
}

TEST_F(ValueDelegates, PriorityCommitsThroughTheModel)
{
    show(View::Default);
    enable(0);
    auto* spin = openEditor<QSpinBox>(0, 3);
    ASSERT_NE(spin, nullptr);
    spin->setValue(999);
    commit(spin);
    EXPECT_EQ(model()->alarmAt(0)->priority(), 999);
}

struct ComboCase : vel::test::NamedCase
{
    View view;
    int row, column;
    const char* stored; // the cell's text
    QStringList items;
    // Position of the stored text in the list, or -1 when no item equals it. The match is
    // case-sensitive, so "manual" does not find "Manual".
    int current;
};

using ComboEditors = vel::test::CaseFixture<ComboCase, ViewFixture>;

TEST_P(ComboEditors, ItemsAndCurrentItem)
{
    const ComboCase& c = GetParam();
    show(c.view);
    enable(c.row);
    // Gives the cell its text before the editor opens, because the editor picks its current item
    // from it.
    model()->setData(index(c.row, c.column), QString(c.stored));
    auto* combo = openEditor<QComboBox>(c.row, c.column);
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, c.items);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentIndex(), c.current);
    commit(combo);
    // With no current item the commit leaves the cell empty, so an unknown text such as "Later"
    // does not outlast an editor that is opened and committed.
    EXPECT_EQ(model()->data(index(c.row, c.column)).toString(), c.current < 0 ? QString() : c.items[c.current]);
}

const QStringList ackTypes{"Auto", "Manual", "None"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ComboEditors,
    ::testing::Values(ComboCase{"AckType", View::Analog, 0, 6, "Manual", ackTypes, 1},
                      ComboCase{"AckTypeOtherCase", View::Analog, 4, 6, "manual", ackTypes, -1},
                      ComboCase{"AckTypeUnknown", View::Default, 0, 4, "Later", ackTypes, -1},
                      ComboCase{"BooleanAlarmOn", View::Boolean, 0, 3, "Low", {"High", "Low"}, 1},
                      ComboCase{"BitArrayAlarmOn", View::BitArray, 0, 3, "All", {"Any", "All", "None"}, 1},
                      ComboCase{"BitArrayAlarmOnUnknown", View::BitArray, 0, 3, "Some", {"Any", "All", "None"}, -1}),
    vel::test::caseName);

TEST_F(ValueDelegates, FirstAckTypeEditorFetchesTheChoicesOnce)
{
    show(View::Analog);
    enable(0);
    // Drops the calls made while the table was shown and the row enabled.
    host.takeCalls();
    auto* combo = openEditor<QComboBox>(0, 6);
    ASSERT_NE(combo, nullptr);
    // The choices come from the property definition of the edited row's own key, here that of
    // HI_HI.
    EXPECT_EQ(host.takeCalls(),
              std::vector<std::string>({"definitions", "category Alarming", "property Alarming:HiHi:AckType"}));
    // Closes the first editor without a commit, so that the next call opens a new one. That one
    // makes no host calls, so the choices fetched before are kept for it.
    QTest::keyClick(combo, Qt::Key_Escape);
    ASSERT_NE(openEditor<QComboBox>(0, 6), nullptr);
    EXPECT_EQ(host.takeCalls(), std::vector<std::string>{});
}

// A deadband's cell paints its unit as its editor shows it; a time's has none.
TEST_F(ValueDelegates, DeadbandCellShowsItsUnit)
{
    show(View::Analog);
    // Paints a cell into an image of fixed size and state, so two results are equal exactly when
    // the delegates drew the same pixels.
    const auto paint = [](const QAbstractItemDelegate& delegate, const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 160, 24);
        option.state = QStyle::State_Enabled;
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        // A new QImage has undefined content, and without the fill two equal drawings could still
        // differ in their background.
        image.fill(Qt::white);
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
        return image;
    };
    // Paints a given text with Qt's own item delegate, as the picture to compare with.
    const auto plain = [&paint](const QString& text) {
        QStandardItemModel texts(1, 1);
        texts.setData(texts.index(0, 0), text);
        return paint(QItemDelegate(), texts.index(0, 0));
    };
    const DeadbandItemDelegate deadband;
    // The model returns the bare number, so the percent sign in the picture has to come from the
    // delegate.
    ASSERT_EQ(model()->data(index(0, 4)).toDouble(), 1.0);
    EXPECT_EQ(paint(deadband, index(0, 4)), plain("1 %"));
    EXPECT_EQ(paint(deadband, index(5, 4)), plain("1")); // the rate of change's time, in seconds
    // Wide enough for the unit: a column fitted to it does not cut it.
    QStyleOptionViewItem option;
    // Both cells show 1, so the additional width can come only from the unit.
    EXPECT_GT(deadband.sizeHint(option, index(0, 4)).width(), QItemDelegate().sizeHint(option, index(5, 4)).width());
}

} // namespace
