/*
 * Checks the two-step conversion from narrow bytes to UTF-16: AnsiToWideLength gives the number of
 * units, then AnsiToWide fills a buffer the caller owns. The output end pointer goes in as the
 * limit of the buffer and comes back as the end of the text written, so the tests look at it after
 * each call, also after one that throws. Code page names go through GetCodePageID, and an unknown
 * name is reported differently from a buffer that is too small.
 */
#include "vel/kor/InvalidLocale.h"
#include "vel/kor/osdep/AnsiToWide.h"
#include "vel/kor/osdep/Platform.h"
#include "vel/kor/osdep/WinError.h"
#include "vel/kor/osdep/_GetCodePageID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vel::kor;
using namespace vel::kor::osdep;

namespace {

std::u16string convert(const std::string& narrow, const char* codePage)
{
    const char* first = narrow.data();
    const char* last = first + narrow.size();
    const std::int32_t length = AnsiToWideLength(first, last, codePage);
    // The filler makes units the conversion leaves unwritten show up in the caller's comparison.
    std::u16string out(std::size_t(length), u'?');
    WideChar* outFirst = reinterpret_cast<WideChar*>(out.data());
    WideChar* outLast = outFirst + out.size();
    EXPECT_EQ(AnsiToWide(first, last, codePage, outFirst, outLast), length);
    EXPECT_EQ(outLast, outFirst + length);
    return out;
}

TEST(GetCodePageID, KnownNames)
{
    EXPECT_EQ(GetCodePageID(""), 0u);
    EXPECT_EQ(GetCodePageID("US-ASCII"), 20127u);
    EXPECT_EQ(GetCodePageID("cp932"), 932u);
}

TEST(AnsiToWide, UnknownNamesAreInvalidLocaleEvenForNoText)
{
    const char text[] = "x";
    // Each name is a near miss: other case, an extra digit, a trailing space. Names must match
    // exactly.
    for (const char* name : {"us-ascii", "CP932", "cp9320", "US-ASCII ", "UTF-8", " "}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(GetCodePageID(name), exception::InvalidLocale);
        // The range is empty, so this throws only if the name is looked up before the empty text
        // is handled.
        EXPECT_THROW(AnsiToWideLength(text, text, name), exception::InvalidLocale);
        WideChar out[4];
        WideChar* outLast = out + 4;
        EXPECT_THROW(AnsiToWide(text, text, name, out, outLast), exception::InvalidLocale);
        EXPECT_EQ(outLast, out + 4);
    }
    try {
        GetCodePageID("x");
    } catch (const exception::InvalidLocale& e) {
        EXPECT_STREQ(e.file, "vel/kor/osdep/_GetCodePageID");
    }
}

TEST(AnsiToWide, TextInEachCodePage)
{
    // The last row passes its length explicitly, because a plain literal would end at the NUL and
    // hide whether the conversion goes on past it.
    const struct
    {
        const char* codePage;
        std::string narrow;
        std::u16string wide;
    } cases[] = {
        {"", "Alarming:HiHi:", u"Alarming:HiHi:"},
        {"US-ASCII", "Alarming:HiHi:", u"Alarming:HiHi:"},
        {"cp932", "Alarming:HiHi:", u"Alarming:HiHi:"},
        {"cp932", "\x82\xa0\x83\x41", u"\u3042\u30a2"}, // hiragana a, katakana a
        {"", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(convert(c.narrow, c.codePage), c.wide);
    }
}

TEST(AnsiToWide, EmptyRangeWritesNothing)
{
    const char text[] = "abc";
    EXPECT_EQ(AnsiToWideLength(text, text, ""), 0);
    WideChar out[4];
    WideChar* outLast = out + 4;
    EXPECT_EQ(AnsiToWide(text, text, "", out, outLast), 0);
    EXPECT_EQ(outLast, out);
}

TEST(AnsiToWide, OutputOneTooSmallIsWinError)
{
    const std::string key = "Alarming:HiHi:AckType";
    WideChar out[32];
    // The key has 21 characters and the buffer is declared to end after 20, although out itself is
    // larger.
    WideChar* outLast = out + key.size() - 1;
    try {
        AnsiToWide(key.data(), key.data() + key.size(), "", out, outLast);
        FAIL() << "no error";
    } catch (const WinError& e) {
        EXPECT_EQ(e.osError(), errorInsufficientBuffer);
        EXPECT_STREQ(e.file, "vel/kor/osdep/AnsiToWide");
    }
    EXPECT_EQ(outLast, out + key.size() - 1);
}

TEST(AnsiToWide, NoRoomAtAllIsWinErrorToo)
{
    // The system takes an output size of 0 as a question for the length.
    const std::string text = "\x82\xa0";
    WideChar out[1];
    WideChar* outLast = out;
    // The two bytes are one character. A call with size 0 would answer 1, which must not be taken
    // for one unit written.
    EXPECT_THROW(AnsiToWide(text.data(), text.data() + text.size(), "cp932", out, outLast), WinError);
    EXPECT_EQ(outLast, out);
}

TEST(AnsiToWide, InvalidBytesAreSubstituted)
{
    // A lone continuation byte, an unfinished lead byte and bytes no code page allows.
    for (const char* codePage : {"", "US-ASCII", "cp932"}) {
        SCOPED_TRACE(codePage);
        const std::u16string out = convert("a\x80z\xff", codePage);
        EXPECT_EQ(out.front(), u'a');
        // How many substitutes appear depends on the code page, so only a lower bound is fixed.
        EXPECT_GE(out.size(), 3u);
    }
#if !defined(_WIN32)
    // The ANSI code page is UTF-8 here, whose substitute is U+FFFD.
    EXPECT_EQ(convert("a\xffz", ""), u"a\uFFFDz");
#endif
}

TEST(AnsiToWide, LengthMatchesConversionOfMultibyteText)
{
    // The literal is split because the b and e after \x9c would be read as further hex digits.
    const std::string text = "\xc3\x9c" "berdruck \xe2\x82\xac"; // U-umlaut, euro sign in UTF-8
#if !defined(_WIN32)
    EXPECT_EQ(convert(text, ""), u"\u00dcberdruck \u20ac");
#else
    // The ANSI code page depends on the system here, so the real check is the agreement of lengths
    // inside convert.
    EXPECT_FALSE(convert(text, "").empty());
#endif
}

} // namespace
