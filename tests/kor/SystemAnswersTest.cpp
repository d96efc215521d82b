// The stored answers of the Windows functions (system-answers.txt, written by
// GenerateSystemAnswers under Wine) against the functions of this build: on
// Windows the real ones, so a change of the system shows; on Linux our layer,
// which must answer the same.
#include "tests/kor/SystemAnswers.h"
#include "tests/kor/SystemCalls.h"

#include "vel/kor/osdep/Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

using namespace vel::test;

namespace {

constexpr int reportedMismatches = 20; // then only the count, not thousands of lines

const SystemAnswers& storedAnswers()
{
    static const SystemAnswers answers = SystemAnswers::load(KOR_SYSTEM_ANSWERS);
    return answers;
}

std::string hex(const std::string& bytes)
{
    return SystemAnswers::hexOfBytes(bytes);
}

std::string hex(const std::u16string& text)
{
    return SystemAnswers::hexOfUnits(text);
}

// The stored answers of one code page, converted in that code page or another.
void expectConversions(std::uint32_t storedCodePage, std::uint32_t convertedCodePage)
{
    int answers = 0, mismatches = 0;
    for (const ConversionAnswer& answer : storedAnswers().conversions) {
        if (answer.codePage != storedCodePage)
            continue;
        ++answers;
        bool lengthAgrees = false;
        const std::u16string text = systemConvert(convertedCodePage, answer.bytes, &lengthAgrees);
        if (text == answer.text && lengthAgrees)
            continue;
        if (++mismatches <= reportedMismatches)
            ADD_FAILURE() << "code page " << convertedCodePage << ", bytes " << hex(answer.bytes) << ": "
                          << hex(text) << (lengthAgrees ? "" : " (length query disagrees)") << ", stored "
                          << hex(answer.text);
    }
    EXPECT_GT(answers, 0) << "no answers stored for code page " << storedCodePage;
    EXPECT_EQ(mismatches, 0) << "code page " << convertedCodePage;
}

constexpr std::uint32_t codePageUtf8 = 65001;

TEST(SystemAnswers, ConversionsInEveryCodePage)
{
    for (const std::uint32_t codePage : {codePageUtf8, vel::kor::osdep::codePageUsAscii, vel::kor::osdep::codePageShiftJis})
        expectConversions(codePage, codePage);
#if !defined(_WIN32)
    // Our ANSI code page is UTF-8.
    expectConversions(codePageUtf8, vel::kor::osdep::codePageAnsi);
#endif
}

#if !defined(_WIN32)
// Texts whose equality ICU's collation and the system's sort tables decide
// differently beyond letter case; left as ICU has them. If one starts to
// agree, take it out.
const struct
{
    const char* a;
    const char* b;
} knownDifferences[] = {
    // Case folding makes the micro sign mu; the system keeps them apart.
    {"\xc2\xb5", "\xce\xbc"},
    {"\xc2\xb5", "\xce\x9c"},
    // ICU tells sharp s from ss before case comes in; the system takes them as one.
    {"Stra\xc3\x9f" "e", "STRASSE"},
    // The system expands the ligatures AE and OE; ICU sorts them as letters of their own.
    {"\xc3\x86", "ae"},
    {"\xc5\x92", "oe"},
    // The system ignores the soft hyphen; we tell texts apart that differ in it alone.
    {"a\xc2\xad" "b", "ab"},
    // Katakana ga and ka with a combining voiced mark are canonically the same to ICU, not to the system.
    {"\xe3\x82\xac", "\xe3\x82\xab\xe3\x82\x99"},
};

bool isKnownDifference(const ComparisonAnswer& answer)
{
    for (const auto& known : knownDifferences)
        if ((answer.a == known.a && answer.b == known.b) || (answer.a == known.b && answer.b == known.a))
            return true;
    return false;
}
#endif

// The locale the comparisons of this run are for: Windows is asked for each
// locale by name; our layer reads the user's locale once, so each run (ctest
// kor_system_answers_*) sets LC_ALL to one.
bool isComparedHere([[maybe_unused]] const std::string& answerLocale)
{
#if defined(_WIN32)
    return true;
#else
    const char* locale = std::getenv("LC_ALL");
    std::string name = locale ? locale : "";
    name = name.substr(0, name.find('.'));
    std::replace(name.begin(), name.end(), '_', '-');
    return name == answerLocale;
#endif
}

// Windows keeps its order; ours keeps ICU's order but must agree on which
// texts are equal.
TEST(SystemAnswers, CaseInsensitiveComparison)
{
    int answers = 0, mismatches = 0;
    for (const ComparisonAnswer& answer : storedAnswers().comparisons) {
        if (!isComparedHere(answer.locale))
            continue;
        ++answers;
        const int sign = systemCompare(answer.locale, answer.a, answer.b);
        const int reverse = systemCompare(answer.locale, answer.b, answer.a);
#if defined(_WIN32)
        const bool agrees = sign == answer.sign && reverse == -answer.sign;
#else
        const bool agrees = sign != 2 && sign == -reverse && ((sign == 0) == (answer.sign == 0)) != isKnownDifference(answer);
#endif
        if (!agrees && ++mismatches <= reportedMismatches)
            ADD_FAILURE() << answer.locale << ' ' << hex(answer.a) << " / " << hex(answer.b) << ": " << sign
                          << " and " << reverse << " reversed, stored " << answer.sign;
    }
    if (answers == 0)
        GTEST_SKIP() << "no comparisons stored for this locale";
    EXPECT_EQ(mismatches, 0);
}

TEST(SystemAnswers, MalformedLinesAreRefused)
{
    for (const char* line : {"mb 932 8", "mb 932 81 30F", "mb 932 8g 30FB", "cmp en-US 41 42", "cmp en-US 41 42 2",
                             "cmp en-US 41 42 0 x", "cmp 41 42 0", "xx 41 42 0", "mb 932 - 30fb", "mb x 41 0041"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(SystemAnswers::fromText(std::string("# comment\n") + line + "\n"), std::runtime_error);
    }
    const SystemAnswers answers = SystemAnswers::fromText("mb 932 8120 30FB\ncmp ja-JP - 41 -1\n");
    ASSERT_EQ(answers.conversions.size(), 1u);
    EXPECT_EQ(answers.conversions[0].bytes, "\x81\x20");
    EXPECT_EQ(answers.conversions[0].text, u"\u30FB");
    ASSERT_EQ(answers.comparisons.size(), 1u);
    EXPECT_EQ(answers.comparisons[0].locale, "ja-JP");
    EXPECT_EQ(answers.comparisons[0].a, "");
    EXPECT_EQ(answers.comparisons[0].sign, -1);
}

} // namespace
