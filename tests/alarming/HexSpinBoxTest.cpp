/*
 * Checks the hexadecimal editor for 32-bit masks at three levels: its functions called directly,
 * keys typed into a shown spin box, and the delegate that opens it in a table cell. The text is a
 * lower-case 0x followed by at most eight digits of either case. An edit that validate() calls
 * Invalid is refused and the old text stays. A bare 0x is let through as an unfinished state: it
 * reads as 0, and is filled up to 0x00000000 when editing ends.
 */
#include "source/dialog/plugins/alarming/HexSpinBox.h"
#include "source/dialog/plugins/alarming/_HexItemDelegate.h"
#include "tests/alarming/ViewFixture.h"

#include <QLineEdit>
#include <QStandardItemModel>

using namespace vel::variable::dialog::plugins;
using vel::test::View;
using vel::test::ViewFixture;

namespace {

TEST(HexSpinBox, Validation)
{
    const HexSpinBox spin;
    // Empty text and a lone 0 are Invalid, not Intermediate, which is what keeps a user from
    // deleting the prefix. Signs, spaces and a second prefix are listed because general number
    // parsing may accept them.
    const struct
    {
        const char* text;
        QValidator::State state;
    } cases[] = {
        {"", QValidator::Invalid},          {"0", QValidator::Invalid},
        {"0x", QValidator::Intermediate},   {"0x1", QValidator::Acceptable},
        {"0xABCDEF01", QValidator::Acceptable}, {"0xffffffff", QValidator::Acceptable},
        {"0x123456789", QValidator::Invalid}, {"0X1", QValidator::Invalid},
        {"1x1", QValidator::Invalid},       {"0xg", QValidator::Invalid},
        {"0x-1", QValidator::Invalid},      {"0x+1", QValidator::Invalid},
        {"0x 1", QValidator::Invalid},      {"0x1 ", QValidator::Invalid},
        {"0x0x1", QValidator::Invalid},     {" 0x1", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        // validate() gets the text and the cursor by reference and could change both; the checks
        // below hold it to changing neither.
        int position = 3;
        EXPECT_EQ(spin.validate(text, position), c.state) << c.text;
        EXPECT_EQ(position, 3);
        EXPECT_EQ(text, c.text);
    }
}

TEST(HexSpinBox, TextFormAndValue)
{
    HexSpinBox spin;
    const struct
    {
        std::uint32_t value;
        const char* text;
    } cases[] = {{0, "0x00000000"}, {255, "0x000000ff"}, {4294967295u, "0xffffffff"}, {0xABCDEF01u, "0xabcdef01"}};
    for (const auto& c : cases) {
        spin.setValue(c.value);
        EXPECT_EQ(spin.text(), c.text);
        EXPECT_EQ(spin.value(), c.value);
    }
    // fixup() completes just the bare prefix. A short but valid text such as 0x12 is not padded.
    QString bare = "0x";
    spin.fixup(bare);
    EXPECT_EQ(bare, "0x00000000");
    QString other = "0x12";
    spin.fixup(other);
    EXPECT_EQ(other, "0x12");
}

class HexTyping : public ::testing::Test
{
protected:
    HexTyping()
    {
        spin.setButtonSymbols(QAbstractSpinBox::NoButtons);
        spin.show();
        spin.setFocus();
        // Fills all eight digits, so that one more typed digit is a ninth.
        spin.setValue(0x12345678u);
    }
    // QAbstractSpinBox::lineEdit() is protected, so the child is looked up by its type.
    QLineEdit* line() { return spin.findChild<QLineEdit*>(); }

    HexSpinBox spin;
};

TEST_F(HexTyping, RefusedEdits)
{
    // In 0x12345678 the cursor position 0 is before the prefix, 2 is right after the x and 10 is
    // the end. Deleting the x, for example, would leave 012345678, which has no prefix.
    const struct
    {
        const char* what;
        int cursor;
        Qt::Key key;
    } cases[] = {
        {"a ninth digit", 10, Qt::Key_1},        {"a character that is no digit", 10, Qt::Key_G},
        {"deleting the x", 2, Qt::Key_Backspace}, {"deleting the 0", 0, Qt::Key_Delete},
        {"a digit before the prefix", 0, Qt::Key_5},
    };
    for (const auto& c : cases) {
        line()->setCursorPosition(c.cursor);
        QTest::keyClick(&spin, c.key);
        EXPECT_EQ(spin.text(), "0x12345678") << c.what;
    }
    // Replacing the x keeps the length, so the capital letter alone is the reason for refusal.
    line()->setSelection(1, 1); // the x
    QTest::keyClick(&spin, Qt::Key_X, Qt::ShiftModifier);
    EXPECT_EQ(spin.text(), "0x12345678") << "a capital X";
}

TEST_F(HexTyping, UpperCaseDigits)
{
    // Selects the eight digits without the prefix. The first key replaces them all, giving 0xA,
    // and each later key extends a valid text. Typed capitals stay, while setValue() writes lower
    // case.
    line()->setSelection(2, 8);
    QTest::keyClicks(&spin, "ABCDEF01");
    EXPECT_EQ(spin.text(), "0xABCDEF01");
    EXPECT_EQ(spin.value(), 0xABCDEF01u);
}

TEST_F(HexTyping, AllDigitsDeleted)
{
    // Eight backspaces take the cursor from 10 back to 2, where the prefix begins to resist.
    line()->setCursorPosition(10);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(&spin, Qt::Key_Backspace);
    EXPECT_EQ(spin.text(), "0x");
    EXPECT_EQ(spin.value(), 0u);
}

TEST_F(HexTyping, NoStepping)
{
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(&spin, key);
    // An angle of 120 is one notch of a usual mouse wheel.
    QWheelEvent wheel(QPointF(5, 5), spin.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&spin, &wheel);
    // Keys and wheel step through stepBy() in QAbstractSpinBox, so it is also called directly.
    spin.stepBy(5);
    EXPECT_EQ(spin.text(), "0x12345678");
}

class HexDelegate : public ViewFixture
{
};

TEST_F(HexDelegate, EditsTheMasksOfTheBitArrayAlarm)
{
    show(View::BitArray, 13);
    enable(0);
    for (const int column : {4, 5}) {
        auto* spin = openEditor<HexSpinBox>(0, column);
        ASSERT_NE(spin, nullptr) << column;
        EXPECT_EQ(spin->buttonSymbols(), QAbstractSpinBox::NoButtons);
        EXPECT_EQ(spin->value(), model()->data(index(0, column), Qt::EditRole).toUInt());
        // The top bit alone is 2147483648, one more than a signed 32-bit integer holds, so a
        // signed conversion on the way to the model would show.
        spin->setValue(0x80000000u);
        commit(spin);
        EXPECT_EQ(model()->data(index(0, column)).toString(), "0x80000000");
    }
}

TEST_F(HexDelegate, AllDigitsDeletedThenFinishedWritesZero)
{
    show(View::BitArray, 13);
    enable(0);
    auto* spin = openEditor<HexSpinBox>(0, 5);
    ASSERT_NE(spin, nullptr);
    spin->findChild<QLineEdit*>()->setCursorPosition(10);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(spin, Qt::Key_Backspace);
    ASSERT_EQ(spin->text(), "0x");
    commit(spin);
    // The editor held no digit when it was committed, yet the model has to get the number 0 and
    // show it padded.
    EXPECT_EQ(model()->data(index(0, 5)).toString(), "0x00000000");
    EXPECT_EQ(model()->data(index(0, 5), Qt::EditRole).toUInt(), 0u);
}

TEST_F(HexDelegate, AValueThatIsNoNumberShowsAsZero)
{
    QStandardItemModel plain(1, 1);
    plain.setData(plain.index(0, 0), "zz", Qt::EditRole);
    HexItemDelegate delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    // The editor is declared after its parent and so destroyed first. The other way round the
    // parent would delete its child and the unique_ptr would delete it again.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, option, plain.index(0, 0)));
    delegate.setEditorData(editor.get(), plain.index(0, 0));
    EXPECT_EQ(static_cast<HexSpinBox*>(editor.get())->text(), "0x00000000");
}

// A mask has eight digits at most, also when a ninth would still give a
// number that fits in 32 bits: leading zeros count.
TEST(HexSpinBox, NoMoreThanEightDigits)
{
    const HexSpinBox spin;
    // The first two rows both stand for 1 and differ by a single zero; the digit count alone
    // separates them.
    const struct
    {
        const char* text;
        QValidator::State state;
    } cases[] = {
        {"0x00000001", QValidator::Acceptable}, {"0x000000001", QValidator::Invalid},
        {"0x000000000", QValidator::Invalid},   {"0x0000000000", QValidator::Invalid},
        {"0x0ffffffff", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        int position = int(text.size());
        EXPECT_EQ(spin.validate(text, position), c.state) << c.text;
    }
}

TEST_F(HexTyping, ANinthDigitIsRefusedEvenAfterZeros)
{
    // Tries the start, the middle and the end of the digits, since an insertion at any of them
    // would make nine.
    for (const int cursor : {2, 6, 10}) {
        spin.setValue(0);
        line()->setCursorPosition(cursor);
        QTest::keyClick(&spin, Qt::Key_0);
        QTest::keyClick(&spin, Qt::Key_1);
        EXPECT_EQ(spin.text(), "0x00000000") << cursor;
        EXPECT_EQ(spin.value(), 0u) << cursor;
    }
    spin.setValue(0);
    // Typing over the whole text begins with a lone 0, which is Invalid, so the old zeros come
    // back and the keys after it meet a text that is already full.
    line()->selectAll();
    QTest::keyClicks(&spin, "0x000000001");
    EXPECT_EQ(spin.text(), "0x00000000");
}

} // namespace
