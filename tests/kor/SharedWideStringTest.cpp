/*
 * Checks that wide strings and their list convert, copy, assign and grow as expected, and that a
 * failed allocation does no damage. Contents are compared as std::u16string values built by
 * text(), while wide() turns u"" literals into the pointers the constructors take. Some tests also
 * compare the begin pointers, so they depend on when a buffer is shared or replaced as well as on
 * the contents.
 */
#include "vel/kor/SharedString.h"
#include "vel/kor/SharedWideString.h"
#include "vel/kor/SharedWideStringList.h"

#include "tests/support/AllocationFailures.h"

#include <gtest/gtest.h>

#include <string>

using namespace vel::kor;

namespace {

// Takes the range from begin to end instead of stopping at a terminator, so embedded NULs take
// part in the comparison.
std::u16string text(const SharedWideString& s)
{
    return std::u16string(s.begin, s.end);
}

const WideChar* wide(const char16_t* text)
{
    static_assert(sizeof(WideChar) == sizeof(char16_t));
    return reinterpret_cast<const WideChar*>(text);
}

TEST(SharedWideString, FromWideText)
{
    const SharedWideString s(wide(u"Alarming"));
    EXPECT_EQ(text(s), u"Alarming");
    // The terminator is not counted: "Alarming" has 8 units and a capacity of 8, yet *s.end must
    // be readable and zero.
    EXPECT_EQ(s.capacity(), 8u);
    EXPECT_EQ(*s.end, 0);
    const SharedWideString empty(static_cast<const WideChar*>(nullptr));
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(*empty.begin, 0);
    const SharedWideString copy(s);
    EXPECT_NE(copy.begin, s.begin);
    EXPECT_EQ(text(copy), u"Alarming");
}

TEST(SharedWideString, FromNarrowText)
{
    EXPECT_EQ(text(SharedWideString("Alarming:HiHi:AckType")), u"Alarming:HiHi:AckType");
    EXPECT_EQ(text(SharedWideString(static_cast<const char*>(nullptr))), u"");
    EXPECT_EQ(text(SharedWideString("")), u"");
    // A narrow string may hold NULs; they convert like any other byte.
    SharedString withNul("a-b");
    // A const char* carries no length, so the NUL replaces the '-' after construction. The
    // expected text gives its length, 3, for the same reason.
    withNul.begin[1] = 0;
    EXPECT_EQ(text(SharedWideString(withNul)), std::u16string(u"a\0b", 3));
}

TEST(SharedWideString, FailedConversionLeaksNothing)
{
    // The second callable is empty because a constructor that throws leaves no object to inspect.
    vel::test::sweepAllocationFailures([] { SharedWideString s("Alarms should have unique names."); }, [] {});
}

TEST(SharedWideString, Assignment)
{
    SharedWideString a(wide(u"one"));
    a = SharedWideString(wide(u"two and more"));
    EXPECT_EQ(text(a), u"two and more");
}

TEST(SharedWideStringList, GrowsToTwicePlusOne)
{
    SharedWideStringList list;
    // A full list of capacity n grows to 2n + 1, so the capacities run 0, 1, 3, 7, 15. The eighth
    // append finds 7 elements in 7 places and moves to 15.
    const std::uint32_t expected[] = {1, 3, 3, 7, 7, 7, 7, 15};
    for (std::uint32_t i = 0; i < 8; ++i) {
        list.append(SharedWideString(std::to_string(i).c_str()));
        EXPECT_EQ(list.capacity(), expected[i]) << i;
        EXPECT_EQ(list.size(), i + 1);
    }
    for (std::uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(text(list[i]), std::u16string(1, char16_t(u'0' + i)));
}

TEST(SharedWideStringList, AppendingItsOwnElement)
{
    SharedWideStringList list;
    list.append(SharedWideString(wide(u"Auto")));
    list.append(list[0]); // moves to a new buffer while copying from the old one
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(text(list[1]), u"Auto");
}

TEST(SharedWideStringList, FailedGrowthLeavesListAsItWas)
{
    SharedWideStringList list;
    for (const char16_t* t : {u"Auto", u"Manual", u"None"})
        list.append(SharedWideString(wide(t)));
    // Three elements fill the capacity of 3, so the next append needs a new buffer. The old
    // address shows that a failed attempt has not replaced it.
    const SharedWideString* buffer = list.begin;
    const SharedWideString extra(wide(u"Extra"));
    vel::test::sweepAllocationFailures([&] { list.append(extra); },
                                       [&] {
                                           EXPECT_EQ(list.begin, buffer);
                                           ASSERT_EQ(list.size(), 3u);
                                           EXPECT_EQ(list.capacity(), 3u);
                                           EXPECT_EQ(text(list[2]), u"None");
                                       });
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(text(list[3]), u"Extra");
}

} // namespace
