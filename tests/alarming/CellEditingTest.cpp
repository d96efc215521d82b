// The table as the user types into it: real key and mouse events.
#include "source/dialog/plugins/alarming/AnalogAlarm.h"
#include "source/dialog/plugins/alarming/BitArrayAlarm.h"
#include "source/dialog/plugins/alarming/HexSpinBox.h"
#include "source/dialog/plugins/alarming/_RangeHint.h"
#include "tests/alarming/ViewFixture.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/NamedCase.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolTip>

#include <set>

using namespace vel::variable::dialog::plugins;
using vel::test::View;
using vel::test::ViewFixture;

namespace {

// Analog columns.
constexpr int nameColumn = 2, levelColumn = 3, deadbandColumn = 4, priorityColumn = 5, ackColumn = 6,
              areaColumn = 7, descriptionColumn = 8;
// Bit-array columns.
constexpr int invertColumn = 4, maskColumn = 5;

class CellEditing : public ViewFixture
{
protected:
    QPoint centre(int row, int column) const { return view->visualRect(index(row, column)).center(); }
    void click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, centre(row, column));
    }
    // Opens a cell's editor with a double click, as the user does, and answers it.
    QAbstractSpinBox* doubleClick(int row, int column)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        click(row, column);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre(row, column));
        return qobject_cast<QAbstractSpinBox*>(QApplication::focusWidget());
    }
    static QLineEdit* lineOf(QWidget* editor) { return editor->findChild<QLineEdit*>(); }
    void keys(QAbstractSpinBox* editor, const QString& text)
    {
        QTest::keyClicks(editor, text);
    }
};

struct TypingCase : vel::test::NamedCase
{
    View view;
    std::uint64_t type;
    int row, column;
    const char* typed;
    const char* shown;  // what the editor holds afterwards
    const char* hint;   // shown when a keystroke was refused; "" for none
};

using TypingIntoEditors = vel::test::CaseFixture<TypingCase, CellEditing>;

// The editor opens with its text selected; what is typed replaces it, and a
// refused keystroke tells what the editor takes.
TEST_P(TypingIntoEditors, ReplacesTheSelectionAndTellsWhatIsRefused)
{
    const TypingCase& c = GetParam();
    store.values["Alarming:BitArray:SelectMask"] = std::uint32_t(255);
    show(c.view, c.type);
    enable(c.row);
    QToolTip::hideText();
    QAbstractSpinBox* editor = doubleClick(c.row, c.column);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(lineOf(editor)->hasSelectedText());
    keys(editor, c.typed);
    EXPECT_EQ(editor->text().toStdString(), c.shown);
    EXPECT_FALSE(editor->toolTip().isEmpty()); // the editor tells its range on hover
    if (*c.hint) {
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), c.hint);
        EXPECT_EQ(editor->toolTip().toStdString(), c.hint);
    } else {
        EXPECT_NE(QToolTip::text(), editor->toolTip());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingIntoEditors,
    ::testing::Values(
        TypingCase{"MaskDigits", View::BitArray, 0, 0, maskColumn, "FFFF", "0xFFFF", ""},
        TypingCase{"MaskWithPrefix", View::BitArray, 0, 0, invertColumn, "0x1234", "0x1234", ""},
        TypingCase{"MaskFull", View::BitArray, 0, 0, maskColumn, "0x12345678", "0x12345678", ""},
        TypingCase{"MaskNinthDigit", View::BitArray, 0, 0, maskColumn, "0x1FFFFFFFF", "0x1FFFFFFF",
                   "0x and up to 8 hexadecimal digits"},
        TypingCase{"MaskNoHex", View::BitArray, 0, 0, maskColumn, "G", "0x000000ff",
                   "0x and up to 8 hexadecimal digits"},
        TypingCase{"Priority", View::Analog, 0, 0, priorityColumn, "500", "500", ""},
        TypingCase{"PriorityTooHigh", View::Analog, 0, 0, priorityColumn, "5000", "500", "0 to 1000"},
        TypingCase{"DeadbandTooHigh", View::Analog, 0, 0, deadbandColumn, "150", "15 %", "0 to 100 %"},
        TypingCase{"LevelExponent", View::Analog, 0, 0, levelColumn, "1e3", "13",
                   "A number with up to 8 decimals"},
        TypingCase{"WholeLevelDecimals", View::Analog, 3, 0, levelColumn, "2.5", "2.", "0 to 255"},
        TypingCase{"WideWholeLevel", View::Analog, 8, 0, levelColumn, "2.5", "2.", "A whole number"},
        TypingCase{"WideUnsignedLevel", View::Analog, 9, 0, levelColumn, "-1", "-", "0 or more"}),
    vel::test::caseName);

TEST_F(CellEditing, TypedMaskIsCommitted)
{
    show(View::BitArray);
    enable(0);
    QAbstractSpinBox* editor = doubleClick(0, maskColumn);
    ASSERT_NE(editor, nullptr);
    keys(editor, "0xabc");
    commit(editor);
    EXPECT_EQ(static_cast<BitArrayAlarm*>(model()->alarmAt(0))->selectMask(), 0xabcu);
}

// A narrow column's editor reaches over its neighbours instead of scrolling its text away.
TEST_F(CellEditing, EditorsAreWideEnoughForTheirText)
{
    const struct
    {
        View view;
        int column;
        const char* widest;
    } cases[] = {{View::Analog, levelColumn, nullptr}, {View::Analog, deadbandColumn, nullptr},
                 {View::BitArray, maskColumn, "0xFFFFFFFF"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        store.values["Alarming:HiHi:Limit"] = 95.0;
        show(c.view);
        enable(0);
        view->setColumnWidth(c.column, 30);
        QAbstractSpinBox* editor = doubleClick(0, c.column);
        ASSERT_NE(editor, nullptr);
        QLineEdit* line = lineOf(editor);
        EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
        if (c.widest) {
            EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(c.widest));
        }
    }
}

// Enter on a cell that is not being edited starts editing; Enter in the editor ends it.
TEST_F(CellEditing, EnterStartsAndEndsEditing)
{
    show(View::Analog);
    enable(1);
    click(1, nameColumn);
    QTest::keyClick(view.get(), Qt::Key_Return);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->parentWidget(), view->viewport());
    editor->selectAll();
    QTest::keyClicks(editor, "Tank full");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), view.get());
    EXPECT_EQ(model()->alarmAt(1)->name(), "Tank full");
}

TEST_F(CellEditing, CopiesTheSelectedCellsAsTabSeparatedText)
{
    store.values["Alarming:Hi:Priority"] = std::int32_t(700);
    store.values["Alarming:Hi:AckType"] = std::string("Manual");
    store.values["Alarming:Hi:Area"] = std::string("Boiler house");
    store.values["Alarming:Hi:Description"] = std::string("Check the burner");
    store.values["Alarming:Hi:Limit"] = 87.125;
    show(View::Analog);
    enable(1);
    click(1, levelColumn);
    click(1, descriptionColumn, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "87.125\t1\t700\tManual\tBoiler house\tCheck the burner\n");
}

// Pasting goes through each cell's editor, so it takes and refuses what typing would.
TEST_F(CellEditing, PastesIntoTheSelectionAsIfTyped)
{
    show(View::Analog);
    for (const int row : {0, 1, 3})
        enable(row); // row 2 (LO) stays off
    click(0, priorityColumn);
    click(3, descriptionColumn, Qt::ShiftModifier);
    QApplication::clipboard()->setText("700\tManual\tBoiler house\tCheck the burner\n");
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    for (const int row : {0, 1, 3}) {
        SCOPED_TRACE(row);
        const Alarm* alarm = model()->alarmAt(row);
        EXPECT_EQ(alarm->priority(), 700);
        EXPECT_EQ(alarm->ackType(), "Manual");
        EXPECT_EQ(alarm->area(), "Boiler house");
        EXPECT_EQ(alarm->description(), "Check the burner");
    }
    EXPECT_EQ(model()->alarmAt(2)->area(), ""); // a disabled alarm's cells take nothing
    EXPECT_EQ(model()->alarmAt(4)->area(), ""); // outside the selection

    // What an editor would refuse is not taken: too high, not a choice, not a number.
    const auto* hiHi = static_cast<const AnalogAlarm*>(model()->alarmAt(0));
    const double limit = hiHi->limit();
    click(0, levelColumn);
    click(0, ackColumn, Qt::ShiftModifier);
    QApplication::clipboard()->setText("1e3x\t0\t5000\tSometimes");
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(hiHi->priority(), 700);
    EXPECT_EQ(hiHi->ackType(), "Manual");
    EXPECT_EQ(hiHi->limit(), limit);
}

// A pasted level runs the level check as a typed one does.
TEST_F(CellEditing, PastedLevelsAreChecked)
{
    show(View::Analog);
    enable(0);
    enable(1);
    click(0, levelColumn);
    QApplication::clipboard()->setText("10");
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(static_cast<const AnalogAlarm*>(model()->alarmAt(0))->limit(), 10.0);
    ASSERT_EQ(host.shownMessages.size(), 1u);
    EXPECT_EQ(host.shownMessages.begin()->second, "Alarm levels should be HI_HI > HI > LO > LO_LO.");
}

// The cells a paste changes are painted again: a level and a deadband (whose
// model announces no change, as no cell of its own kind does) as well as the
// common cells, so that the table shows what OK stores.
TEST_F(CellEditing, PasteRepaintsEveryCellItChanged)
{
    show(View::Analog);
    enable(1);
    click(1, levelColumn);
    click(1, priorityColumn, Qt::ShiftModifier);
    QCoreApplication::processEvents();

    struct PaintedRegion : QObject
    {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    view->viewport()->installEventFilter(&painted);
    QApplication::clipboard()->setText("97\t3\t16\n");
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    view->viewport()->removeEventFilter(&painted);

    const auto* hi = static_cast<const AnalogAlarm*>(model()->alarmAt(1));
    EXPECT_EQ(hi->limit(), 97.0);
    EXPECT_EQ(hi->deadband(), 3.0); // in percent, as the cell shows it
    EXPECT_EQ(hi->priority(), 16);
    for (const int column : {levelColumn, deadbandColumn, priorityColumn}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(painted.region.contains(view->visualRect(index(1, column))));
    }
}

// After a refused keystroke the editor stays marked until it takes one again;
// a digit refused because the number passed a bound commits that bound, so
// that 300 in an int8 stores 127, never the 30 that shows.
TEST_F(CellEditing, RefusedKeystrokeIsNotCommittedSilently)
{
    const auto limit = [](const Alarm* a) { return static_cast<const AnalogAlarm*>(a)->limit(); };
    const auto deadband = [](const Alarm* a) { return static_cast<const AnalogAlarm*>(a)->deadband(); };
    const auto priority = [](const Alarm* a) { return double(a->priority()); };
    const struct
    {
        const char* name;
        std::uint64_t type;
        int column;
        const char* typed; // '\b' is Backspace
        bool marked;       // before the commit
        double (*stored)(const Alarm*);
        double expected;
    } cases[] = {
        {"Int8PastTop", 2, levelColumn, "300", true, limit, 127},
        {"Int8PastBottom", 2, levelColumn, "-200", true, limit, -128},
        {"Uint8PastTop", 3, levelColumn, "2555", true, limit, 255},
        {"PriorityPastTop", 0, priorityColumn, "5000", true, priority, 1000},
        {"DeadbandPastTop", 0, deadbandColumn, "150", true, deadband, 100},
        {"CorrectedAfterwards", 2, levelColumn, "300\b5", false, limit, 35},
        {"NotANumberKeepsWhatShows", 2, levelColumn, "4x", true, limit, 4},
        {"NothingRefused", 2, levelColumn, "99", false, limit, 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(View::Analog, c.type);
        enable(0);
        QAbstractSpinBox* editor = doubleClick(0, c.column);
        ASSERT_NE(editor, nullptr);
        for (const char* key = c.typed; *key; ++key) {
            if (*key == '\b')
                QTest::keyClick(editor, Qt::Key_Backspace);
            else
                keys(editor, QString(QLatin1Char(*key)));
        }
        EXPECT_EQ(RangeHint::isMarked(editor), c.marked);
        const QColor ground = lineOf(editor)->palette().color(QPalette::Base);
        EXPECT_EQ(ground != editor->palette().color(QPalette::Base), c.marked);
        commit(editor);
        EXPECT_EQ(c.stored(model()->alarmAt(0)), c.expected);
    }
}

// The cells a paste refuses are named in one message, each with why; the
// others are taken.
TEST_F(CellEditing, PasteNamesTheCellsItRefused)
{
    show(View::Analog);
    for (int row = 0; row < 4; ++row)
        enable(row);
    click(0, levelColumn);
    click(3, priorityColumn, Qt::ShiftModifier);
    QApplication::clipboard()->setText("97\tabc\t900\n"
                                       "86\t2\t5000\n"
                                       "16\t150\t500\n"
                                       "4\t-3\t900\n");
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    auto* box = view->findChild<QMessageBox*>("pasteRefusals");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(),
              "4 cells were not pasted: row HI_HI, Deadband/Time: abc is not a number; "
              "row HI, Priority: 5000 is above 1000; row LO, Deadband/Time: 150 is above 100; "
              "row LO_LO, Deadband/Time: -3 is below 0");
    const double limits[] = {97, 86, 16, 4};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(static_cast<const AnalogAlarm*>(model()->alarmAt(row))->limit(), limits[row]);
    EXPECT_EQ(model()->alarmAt(1)->priority(), 1); // refused: the default stays

    // A paste that takes everything says nothing.
    box->button(QMessageBox::Close)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    click(0, levelColumn);
    QApplication::clipboard()->setText("96");
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(view->findChild<QMessageBox*>("pasteRefusals"), nullptr);
    // One refused cell is one.
    click(0, priorityColumn);
    QApplication::clipboard()->setText("1001");
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    box = view->findChild<QMessageBox*>("pasteRefusals");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "1 cell was not pasted: row HI_HI, Priority: 1001 is above 1000");
}

} // namespace
