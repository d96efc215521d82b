#include "tests/alarming/ViewFixture.h"

#include "source/dialog/plugins/alarming/_NarrowText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

using vel::test::View;
using vel::test::ViewFixture;

namespace {

// Text as typed, and what the host's narrow text can keep of it: all of it in
// UTF-8, less in the ANSI code page 1252 (a default Wine prefix's).
struct TextCase
{
    const char* typed;
    const char* keptIn1252;
};

const TextCase textCases[] = {
    {"\xc3\x9c" "berdruck 5 \xc2\xb0" "C", "\xc3\x9c" "berdruck 5 \xc2\xb0" "C"}, // Ü and ° are in 1252
    {"\xe2\x82\xac 100", "\xe2\x82\xac 100"},                                    // so is €
    {"Druck \xe2\x89\xa5 5 bar", "Druck  5 bar"},                                // ≥ is not
    {"\xe6\xb0\xb4\xe4\xbd\x8d high", " high"},                                  // nor Japanese
};

class NarrowText : public ViewFixture
{
protected:
    void SetUp() override
    {
#if defined(_WIN32)
        if (GetACP() != 1252)
            GTEST_SKIP() << "the cases are those of code page 1252; this system's is " << GetACP();
#endif
        show(View::Analog);
        enable(0);
    }

    static QString kept(const TextCase& c)
    {
#if defined(_WIN32)
        return QString::fromUtf8(c.keptIn1252);
#else
        return QString::fromUtf8(c.typed);
#endif
    }

    // One key press per character, with its text, as a keyboard or an input method sends it.
    static void type(QWidget* editor, const QString& text)
    {
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(editor, &press);
        }
    }

    // The text cells of the analog table: name, area, description.
    const int textColumns[3] = {2, 7, 8};
};

TEST_F(NarrowText, EditorsTakeOnlyCharactersTheHostCanStore)
{
    for (const int column : textColumns) {
        for (const TextCase& c : textCases) {
            SCOPED_TRACE(std::to_string(column) + ": " + c.typed);
            auto* editor = openEditor<QLineEdit>(0, column);
            ASSERT_NE(editor, nullptr);
            editor->clear();
            type(editor, QString::fromUtf8(c.typed));
            EXPECT_EQ(editor->text(), kept(c));
            commit(editor);
            EXPECT_EQ(model()->data(index(0, column)).toString(), kept(c));

            // Pasted text goes through the same check: refused whole.
            editor = openEditor<QLineEdit>(0, column);
            ASSERT_NE(editor, nullptr);
            editor->clear();
            editor->insert(QString::fromUtf8(c.typed));
            EXPECT_EQ(editor->text().isEmpty(), kept(c) != QString::fromUtf8(c.typed));
            commit(editor);
        }
    }
}

// A refused character says why it did not appear, at the editor, typed or pasted.
TEST_F(NarrowText, ARefusedCharacterTellsWhy)
{
    const struct
    {
        const char* typed;
        const char* refused; // in 1252
    } cases[] = {
        {"Druck \xe2\x89\xa5 5", "\xe2\x89\xa5"},
        {"\xe6\xb0\xb4", "\xe6\xb0\xb4"},
        {"x \xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}, // one character of two UTF-16 units
        {"\xc3\x9c" "ber \xe2\x82\xac", nullptr},
    };
    for (const auto& c : cases) {
        for (const bool paste : {false, true}) {
            SCOPED_TRACE(std::string(c.typed) + (paste ? " pasted" : " typed"));
            auto* editor = openEditor<QLineEdit>(0, textColumns[0]);
            ASSERT_NE(editor, nullptr);
            editor->clear();
            if (paste) {
                editor->insert(QString::fromUtf8(c.typed));
            } else {
                // A character past the BMP comes in one key press, as an input method sends it.
                for (const auto ch : QString::fromUtf8(c.typed).toUcs4()) {
                    const char32_t character = char32_t(ch);
                    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                                    QString::fromUcs4(&character, 1));
                    QApplication::sendEvent(editor, &press);
                }
            }
#if defined(_WIN32)
            const QString expected = c.refused ? QString::fromUtf8(c.refused)
                    + QStringLiteral(" cannot be stored: Windows code page 1252 has no such character")
                                               : QString();
#else
            const QString expected; // UTF-8 holds every character: nothing refused, nothing said
#endif
            EXPECT_EQ(editor->toolTip(), expected);
            commit(editor);
        }
    }
}

TEST_F(NarrowText, ModelRefusesTextTheHostCannotStore)
{
    for (const int column : textColumns) {
        for (const TextCase& c : textCases) {
            SCOPED_TRACE(std::to_string(column) + ": " + c.typed);
            ASSERT_TRUE(model()->setData(index(0, column), QStringLiteral("before")));
            const bool storable = kept(c) == QString::fromUtf8(c.typed);
            EXPECT_EQ(model()->setData(index(0, column), QString::fromUtf8(c.typed)), storable);
            EXPECT_EQ(model()->data(index(0, column)).toString(),
                      storable ? QString::fromUtf8(c.typed) : QStringLiteral("before"));
        }
    }
}

// The host gets the platform's narrow bytes, and they load back as typed.
TEST_F(NarrowText, HostGetsTheNarrowEncoding)
{
    const QString name = QString::fromUtf8("\xc3\x9c" "berdruck \xe2\x82\xac");
#if defined(_WIN32)
    const std::string bytes = "\xdc" "berdruck \x80";
#else
    const std::string bytes = "\xc3\x9c" "berdruck \xe2\x82\xac";
#endif
    ASSERT_TRUE(model()->setData(index(0, 2), name));
    model()->saveAlarms(&store);
    EXPECT_EQ(std::get<std::string>(store.values["Alarming:HiHi:Name"]), bytes);
    model()->setData(index(0, 2), QStringLiteral("other"));
    model()->loadAlarms(&store);
    EXPECT_EQ(model()->data(index(0, 2)).toString(), name);
}

// A loaded text goes into the text the page had, in place where it can: the
// result is always the stored text, and a copy made of the old one keeps it.
TEST(NarrowTextLoad, TextTakesTheStoredTextAndLeavesCopiesAlone)
{
    const struct
    {
        const char* had;
        const char* stored;
    } cases[] = {
        {"Tank high", "Tank high"},    // the same: kept
        {"Tank high", "Tank HIGH"},    // same length, other text
        {"Tank high", "Tank"},         // shorter
        {"Tank", "Tank overflow 1"},   // longer than the room it had
        {"Tank", ""},
        {"", "Tank"},
        {"T\xc3\xa4nk", "T\xc3\xa4nk"}, // past ASCII
        {"Tenk", "T\xc3\xa4nk"},
        {"T\xc3\xa4nk", "Tank"},
        {"\xc3\x83\xc2\x9c", "\xc3\x9c"}, // "Ã\u009c": its characters are the bytes of "Ü"
    };
    for (const auto& c : cases) {
        for (const bool shared : {false, true}) {
            QString text = QString::fromUtf8(c.had);
            const QString copy = shared ? text : QString();
            vel::kor::SharedString stored;
            stored.assign(c.stored, std::uint32_t(std::strlen(c.stored)));
            const bool changed = vel::variable::dialog::plugins::assignFromNarrow(text, stored);
            EXPECT_EQ(text, vel::variable::dialog::plugins::fromNarrow(stored)) << c.had << " -> " << c.stored;
            EXPECT_EQ(changed, text != QString::fromUtf8(c.had)) << c.had << " -> " << c.stored;
            if (shared) {
                EXPECT_EQ(copy, QString::fromUtf8(c.had)) << c.had << " -> " << c.stored;
            }
        }
    }
}

} // namespace
