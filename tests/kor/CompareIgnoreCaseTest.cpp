#include "vel/kor/CompareIgnoreCase.h"
#include "vel/kor/KeyLess.h"
#include "vel/kor/osdep/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

using namespace vel::kor;

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

int compare(const std::string& a, const std::string& b)
{
    return CompareIgnoreCase(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

// What the system itself says about two NUL-free texts.
int platformSign(const std::string& a, const std::string& b)
{
    const int r = osdep::CompareStringA(osdep::localeUserDefault, osdep::normIgnoreCase, a.data(), int(a.size()),
                                        b.data(), int(b.size()));
    return r == osdep::compareLessThan ? -1 : r == osdep::compareGreaterThan ? 1 : 0;
}

TEST(CompareIgnoreCase, Basics)
{
    const struct
    {
        std::string a, b;
        int expected;
    } cases[] = {
        {"HI_HI", "hi_hi", 0},  {"HI", "HI_HI", -1}, {"", "", 0},  {"", "abc", -1},
        {"abc", "", 1},         {"a", "B", -1},      {"B", "a", 1}, {"Alarming:ROC", "alarming:roc", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sign(compare(c.a, c.b)), c.expected) << c.a << " / " << c.b;
}

TEST(CompareIgnoreCase, FollowsThePlatformOrder)
{
    const char* words[] = {"Alarming:HiHi", "Alarming:Hi", "alarming:lolo", "Alarming:Status", "zebra", "Zulu",
                           "apple", "Apple", "\xc3\xa4pfel", "Ärger", "resume", "r\xc3\xa9sum\xc3\xa9", "a-b",
                           "ab", "10", "9", ""};
    for (const char* a : words)
        for (const char* b : words)
            EXPECT_EQ(sign(compare(a, b)), platformSign(a, b)) << a << " / " << b;
}

TEST(CompareIgnoreCase, NulBytesAreContent)
{
    using namespace std::string_literals;
    const struct
    {
        std::string a, b;
        int expected;
    } cases[] = {
        {"a\0b"s, "A\0B"s, 0},
        {"a\0"s, "ax"s, -1},        // the byte difference of NUL and x
        {"ax"s, "a\0"s, 1},
        {"a\0b"s, "a\0c"s, -1},
        {"a\0"s, "a\0\0"s, -1},     // one more byte
        {"\0"s, "\0"s, 0},
        {"abc\0x"s, "ABD\0x"s, -1}, // decided before the NUL
    };
    for (const auto& c : cases)
        EXPECT_EQ(sign(compare(c.a, c.b)), c.expected) << testing::PrintToString(c.a) << " / "
                                                       << testing::PrintToString(c.b);
    EXPECT_EQ(compare("a\0"s, "ax"s), std::int8_t(0) - std::int8_t('x'));
}

TEST(KeyLess, KeysThatDifferInCaseAreOneKey)
{
    const SharedString roc("Alarming:ROC"), lower("alarming:roc"), status("Alarming:Status"), bare("Alarming:");
    EXPECT_FALSE(keyLess(roc, lower));
    EXPECT_FALSE(keyLess(lower, roc));
    EXPECT_TRUE(keyLess(roc, status));
    EXPECT_TRUE(keyLess(bare, roc));
    EXPECT_FALSE(keyLess(roc, roc));
}

// Run once per locale by ctest with LC_ALL set; the collator is opened once per process.
TEST(CollationLocale, OrderFollowsTheUserLocale)
{
    const char* locale = std::getenv("LC_ALL");
    if (!locale || std::strlen(locale) < 2)
        GTEST_SKIP() << "LC_ALL not set";
    const int aUmlautVsZ = sign(compare("\xc3\xa4", "z"));
    if (std::strncmp(locale, "sv", 2) == 0)
        EXPECT_EQ(aUmlautVsZ, 1); // Swedish puts a-umlaut after z
    else if (std::strncmp(locale, "de", 2) == 0)
        EXPECT_EQ(aUmlautVsZ, -1); // German sorts it with a
    else
        GTEST_SKIP() << "no expectation for " << locale;
}

// Ignoring case must not make a contraction of letters written otherwise: the
// system keeps Danish "aA" apart from "AA" (whose "AA" is one letter, as "Aa"
// is) and so do we. The answers are the system's own, asked under Wine.
TEST(CollationLocale, ContractionsNeedTheirOwnCase)
{
    const char* locale = std::getenv("LC_ALL");
    if (!locale || std::strlen(locale) < 2)
        GTEST_SKIP() << "LC_ALL not set";
    const struct
    {
        const char* locale;
        std::string a, b;
        int expected;
    } cases[] = {
        {"da", "aA", "AA", -1}, {"da", "Aa", "AA", 0},  {"da", "gY", "GY", 0},   {"hu", "gY", "GY", -1},
        {"hu", "dZs", "DZS", -1}, {"hu", "Gy", "GY", 0}, {"hu", "aA", "AA", 0},  {"cy", "lL", "LL", -1},
        {"cy", "Ll", "LL", 0},  {"cy", "gY", "GY", 0},
    };
    int checked = 0;
    for (const auto& c : cases) {
        if (std::strncmp(locale, c.locale, 2) != 0)
            continue;
        ++checked;
        EXPECT_EQ(sign(compare(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compare(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
    }
    if (checked == 0)
        GTEST_SKIP() << "no expectation for " << locale;
}

// A NUL is compared as a byte of the signed char the system has: below every
// ASCII character but above every byte from 0x80 on, as lead bytes of UTF-8 are.
TEST(CompareIgnoreCase, ANulIsAboveTheBytesPastAscii)
{
    using namespace std::string_literals;
    const struct
    {
        std::string a, b;
        int expected;
    } cases[] = {
        {"a\0"s, "a\xc3\xa4"s, 1}, {"a\xc3\xa4"s, "a\0"s, -1}, {"\0"s, "\x80"s, 1},
        {"\xff"s, "\0"s, -1},     {"\0"s, "\x7f"s, -1},        {"x\0y"s, "X\xe2\x82\xac"s, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sign(compare(c.a, c.b)), c.expected) << testing::PrintToString(c.a) << " / "
                                                       << testing::PrintToString(c.b);
}

// Texts that differ only in case are one key: the first and last letters of
// the alphabet too, alone, at either end of a text and beside the characters
// next to them in ASCII.
TEST(CompareIgnoreCase, TheLettersAtBothEndsOfTheAlphabetIgnoreCase)
{
    const struct
    {
        std::string a, b;
        int expected;
    } cases[] = {
        {"A", "a", 0},       {"Z", "z", 0},         {"AZ", "az", 0},     {"zA", "Za", 0},
        {"Tank_Z", "tank_z", 0}, {"@Z[", "@z[", 0}, {"`a{", "`A{", 0},   {"Zone:A", "zONE:a", 0},
        {"A", "b", -1},      {"z", "Y", 1},         {"Z", "za", -1},     {"a", "AA", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(compare(c.a, c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(sign(compare(c.b, c.a)), -c.expected) << c.b << " / " << c.a;
    }
}

} // namespace
