/*
 * Pins down when SharedString keeps, grows or shrinks its buffer, how it copes with a source
 * inside that buffer, and what a failed call leaves behind. The tests work on the public pointers
 * begin, end and capacityEnd, both to inspect a string and to set up states such as spare
 * capacity. Snapshot records a string before a call that must not change it, and the allocation
 * hooks make chosen requests fail.
 */
#include "vel/kor/OutOfRange.h"
#include "vel/kor/SharedString.h"
#include "vel/kor/_TaskHeapTesting.h"

#include "tests/support/AllocationFailures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vel::kor;

namespace {

std::string text(const SharedString& s)
{
    // Built from the two pointers rather than c_str(), so the result depends on end and not on
    // where a zero happens to be.
    return std::string(s.begin, s.end);
}

// The invariants a host relies on: zero at end, end within capacity.
void expectWellFormed(const SharedString& s)
{
    ASSERT_NE(s.begin, nullptr);
    EXPECT_LE(s.begin, s.end);
    EXPECT_LE(s.end, s.capacityEnd);
    // This byte must exist even when end equals capacityEnd, so a buffer is one byte larger than
    // its capacity.
    EXPECT_EQ(*s.end, 0);
}

// A string of the given content and capacity (capacity >= length), set up
// through its pointers as a host may do.
SharedString withCapacity(const std::string& content, std::uint32_t capacity)
{
    // A fresh string has exactly the capacity of its text, so a filler of that length sets it.
    SharedString s(std::string(capacity, 'x').c_str());
    // std::string::copy writes no terminator, so the zero has to be set by hand once end has
    // moved.
    content.copy(s.begin, content.size());
    s.end = s.begin + content.size();
    *s.end = 0;
    return s;
}

struct Snapshot
{
    explicit Snapshot(const SharedString& s) : begin(s.begin), capacity(s.capacity()), content(text(s)) {}
    void expectSame(const SharedString& s) const
    {
        // Compares addresses, so a string moved to a new buffer with equal text fails too.
        EXPECT_EQ(s.begin, begin);
        EXPECT_EQ(s.capacity(), capacity);
        EXPECT_EQ(text(s), content);
        expectWellFormed(s);
    }
    const char* begin;
    std::uint32_t capacity;
    std::string content;
};

TEST(SharedString, NullAndEmptyAreEmptyWithOneByteBuffer)
{
    for (const char* source : {static_cast<const char*>(nullptr), ""}) {
        const SharedString s(source);
        expectWellFormed(s);
        EXPECT_EQ(s.length(), 0u);
        EXPECT_EQ(s.capacity(), 0u);
        EXPECT_STREQ(s.c_str(), "");
    }
}

TEST(SharedString, FreshStringsAreExact)
{
    const SharedString s("HiHi");
    EXPECT_EQ(text(s), "HiHi");
    EXPECT_EQ(s.capacity(), 4u);
    const SharedString copy(s);
    EXPECT_NE(copy.begin, s.begin);
    EXPECT_EQ(text(copy), "HiHi");
    EXPECT_EQ(copy.capacity(), 4u);
}

TEST(SharedString, AppendingNothingTouchesNothing)
{
    SharedString s("abc");
    const Snapshot before(s);
    s.append("");
    s.append(nullptr);
    before.expectSame(s);
}

TEST(SharedString, AppendGrowsToTwiceTheNeed)
{
    SharedString s("abcde");
    s.append("fgh");
    EXPECT_EQ(text(s), "abcdefgh");
    // 5 + 3 characters are needed, and twice that is 16. The next append brings 8 more and fills
    // the buffer to the last character.
    EXPECT_EQ(s.capacity(), 16u);
    EXPECT_EQ(s.begin[8], 0);
    const char* buffer = s.begin;
    s.append("ijklmnop"); // fits: no move
    EXPECT_EQ(s.begin, buffer);
    EXPECT_EQ(text(s), "abcdefghijklmnop");
}

TEST(SharedString, AppendFromItsOwnBuffer)
{
    // Whole string, a tail, and the empty tail at end; the buffer moves each time.
    const struct
    {
        std::size_t offset;
        const char* expected;
    } cases[] = {{0, "abab"}, {1, "abb"}, {2, "ab"}};
    // Offset 2 points at the terminating zero, so the source is an empty text that still lies in
    // the buffer.
    for (const auto& c : cases) {
        SharedString s("ab");
        s.append(s.c_str() + c.offset);
        EXPECT_EQ(text(s), c.expected) << c.offset;
        expectWellFormed(s);
    }
}

TEST(SharedString, AppendFromItsOwnBufferWithoutMoving)
{
    SharedString s = withCapacity("abc", 10);
    const char* buffer = s.begin;
    // The source "bc" ends at the string's own zero, which the first appended byte overwrites, so
    // its length must be settled before anything is written.
    s.append(s.c_str() + 1);
    EXPECT_EQ(s.begin, buffer);
    EXPECT_EQ(text(s), "abcbc");
}

TEST(SharedString, AppendFallsBackToExactSize)
{
    SharedString s("abcde");
    // Only the request for 16 is refused; the second one, for just the 8 characters needed,
    // succeeds.
    testhooks::failTaskAllocations(1); // the doubled request
    s.append("fgh");
    EXPECT_EQ(text(s), "abcdefgh");
    EXPECT_EQ(s.capacity(), 8u);
}

TEST(SharedString, FailedAppendLeavesStringAsItWas)
{
    SharedString s("abcde");
    const Snapshot before(s);
    // The source lies in the string's own buffer, so a failed try must leave that buffer in place
    // for the next one.
    const int failures = vel::test::sweepAllocationFailures([&] { s.append(s.c_str() + 1); },
                                                            [&] { before.expectSame(s); });
    EXPECT_EQ(failures, 1); // doubled and exact both refused
    // One copy of the tail shows that the failed try appended nothing and the successful one ran
    // once.
    EXPECT_EQ(text(s), "abcdebcde");
}

TEST(SharedString, AppendBeyond32BitsIsOutOfRange)
{
    // A host may set the pointers itself; pretend the string is 4 GiB - 1 long.
    SharedString s("a");
    char* const realEnd = s.end;
    // Only the pointers move; no such memory exists. One more character would make the length
    // 4294967296, which must be refused before any byte is touched.
    s.end = s.capacityEnd = s.begin + UINT32_MAX;
    EXPECT_THROW(s.append("b"), exception::OutOfRange);
    EXPECT_EQ(s.end, s.begin + UINT32_MAX);
    // The real end must be back before the text is read and the string destroyed.
    s.end = s.capacityEnd = realEnd;
    EXPECT_EQ(text(s), "a");
}

TEST(SharedString, ConcatenateMakesOneExactKey)
{
    const SharedString prefix("Alarming:HiHi");
    const SharedString key = SharedString::concatenate(prefix, ":Enabled");
    EXPECT_EQ(text(key), "Alarming:HiHi:Enabled");
    // The lengths 13 and 8 give one buffer of 21, without the doubling that append uses.
    EXPECT_EQ(key.capacity(), key.length());
    EXPECT_EQ(text(SharedString::concatenate(prefix, nullptr)), "Alarming:HiHi");
}

TEST(SharedString, AssignResizesOnlyWhenFarOff)
{
    // A buffer is kept if the text fits and fills at least half of it: with capacity 30, length 15
    // keeps it and 14 gets an exact new one. A text that doesn't fit, 11 into 10, also gets an
    // exact buffer, not a doubled one.
    const struct
    {
        std::uint32_t capacity;
        std::uint32_t length;
        std::uint32_t expectedCapacity;
    } cases[] = {{30, 10, 10}, {30, 15, 30}, {30, 14, 14}, {10, 11, 11}, {10, 10, 10}, {8, 0, 0}};
    const std::string source(64, 'q');
    for (const auto& c : cases) {
        SharedString s = withCapacity("abc", c.capacity);
        s.assign(source.c_str(), c.length);
        EXPECT_EQ(s.capacity(), c.expectedCapacity) << c.capacity << " " << c.length;
        EXPECT_EQ(text(s), source.substr(0, c.length));
        expectWellFormed(s);
    }
}

TEST(SharedString, AssignFromItsOwnBuffer)
{
    const struct
    {
        std::uint32_t capacity;
        std::size_t offset;
        std::uint32_t length;
        const char* expected;
    } cases[] = {
        {30, 0, 30, "abcdefghijklmnopqrstuvwxyz0123"}, // itself: nothing happens
        {30, 0, 3, "abc"},                             // truncate in place (and shrink)
        {30, 20, 10, "uvwxyz0123"},                    // a tail, buffer shrinks
        {30, 4, 20, "efghijklmnopqrstuvwx"},           // a middle part, buffer kept
    };
    for (const auto& c : cases) {
        SharedString s = withCapacity("abcdefghijklmnopqrstuvwxyz0123", c.capacity);
        // In the third row 10 is less than half of 30, so the tail must be copied out before the
        // old buffer goes. In the last row 20 characters move down by 4 within the same buffer, so
        // source and target overlap.
        s.assign(s.c_str() + c.offset, c.length);
        EXPECT_EQ(text(s), c.expected);
        expectWellFormed(s);
    }
}

TEST(SharedString, AssignPastItsOwnEndIsOutOfRange)
{
    SharedString s = withCapacity("abc", 10);
    const Snapshot before(s);
    // Offset 1 plus 3 characters reaches 4, past the length 3 though well within the capacity 10:
    // the limit is end, not capacityEnd.
    EXPECT_THROW(s.assign(s.c_str() + 1, 3), exception::OutOfRange);
    before.expectSame(s);
}

TEST(SharedString, AssignNullGivesEmpty)
{
    SharedString s("abc");
    // With a null source the length 5 counts for nothing.
    s.assign(nullptr, 5);
    EXPECT_EQ(s.length(), 0u);
    expectWellFormed(s);
}

TEST(SharedString, FailedAssignLeavesStringAsItWas)
{
    const std::string longer(40, 'z');
    // Both sources force an allocation: 40 characters don't fit into 30, and 10 are few enough for
    // the buffer to shrink.
    for (bool own : {false, true}) {
        SharedString s = withCapacity("abcdefghijklmnopqrstuvwxyz0123", 30);
        const Snapshot before(s);
        const char* data = own ? s.c_str() + 20 : longer.c_str();
        const std::uint32_t length = own ? 10 : 40;
        vel::test::sweepAllocationFailures([&] { s.assign(data, length); }, [&] { before.expectSame(s); });
        EXPECT_EQ(text(s), own ? "uvwxyz0123" : longer);
    }
}

TEST(SharedString, CopyAssignment)
{
    SharedString a("first");
    const SharedString b("second value");
    a = b;
    EXPECT_EQ(text(a), "second value");
    // Self-assignment must not release or clear the text before reading it.
    a = a;
    EXPECT_EQ(text(a), "second value");
}

TEST(SharedString, FailedConstructionLeaksNothing)
{
    // The second callback is empty because a constructor that throws leaves no string to inspect.
    vel::test::sweepAllocationFailures([] { SharedString s("abc"); }, [] {});
}

// A host reads the text up to its zero: after a clear, what is appended into
// the buffer kept must end there, however long the text before it was.
TEST(SharedString, ClearThenAppendEndsWhereTheAppendEnds)
{
    const struct
    {
        const char* before;
        const char* appended;
    } cases[] = {{"Alarming:HiHi:Enabled", ""}, {"Alarming:HiHi:Enabled", "x"}, {"Alarming:HiHi:Enabled", "Lo"},
                 {"Alarming:HiHi:Enabled", "Alarming:LoLo"}, {"ab", "ab"}};
    for (const auto& c : cases) {
        SharedString s(c.before);
        const char* buffer = s.begin;
        // Clearing must keep the buffer, as the pointer comparison below relies on it.
        s.clear();
        EXPECT_STREQ(s.c_str(), "") << c.before;
        s.append(c.appended);
        EXPECT_EQ(s.begin, buffer) << c.appended; // it fits: no new buffer
        EXPECT_STREQ(s.c_str(), c.appended);
        EXPECT_EQ(s.length(), std::strlen(c.appended));
        expectWellFormed(s);
        // In the last row "ab" already fills the capacity of 2, so the buffer has to grow here; in
        // the other rows there is still room.
        s.append("!"); // one character more, the short way
        EXPECT_STREQ(s.c_str(), (std::string(c.appended) + "!").c_str());
    }
}

} // namespace
