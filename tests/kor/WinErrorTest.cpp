/*
 * Checks how WinError turns the calling thread's last error into a code and a message. Its
 * constructor takes no error number, so errorFor sets the last error and builds the object
 * immediately afterwards. The expected messages come from platformText, which asks the system
 * separately and applies the same cut.
 */
#include "vel/kor/osdep/Platform.h"
#include "vel/kor/osdep/WinError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

using namespace vel::kor;
using namespace vel::kor::osdep;

namespace {

// The text the system itself gives for an error, cut as WinError cuts it.
std::string platformText(std::uint32_t error)
{
    // With the allocate flag, FormatMessageA stores the address of a new buffer through this
    // pointer, hence the cast of &text. The buffer is copied before LocalFree releases it.
    char* text = nullptr;
    const std::uint32_t length =
        FormatMessageA(formatMessageFromSystem | formatMessageIgnoreInserts | formatMessageAllocateBuffer, nullptr,
                       error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    if (length == 0)
        return "Unknown error";
    std::string s(text, length);
    LocalFree(text);
    const std::size_t cr = s.find('\r');
    // The character before the line break goes too: "Access is denied.\r\n" has its '\r' at 17 and
    // is erased from 16, which drops the full stop. A '\r' at 0 is handled apart because 0 - 1
    // would wrap around.
    if (cr != std::string::npos)
        s.erase(cr == 0 ? 0 : cr - 1);
    return s;
}

WinError errorFor(std::uint32_t error)
{
    SetLastError(error);
    return WinError();
}

TEST(WinError, ErrorCodes)
{
    // Several errors share a code, for example 1, 122 and 99999 all give 42, so osError() is
    // checked beside it.
    const struct
    {
        std::uint32_t error;
        std::int32_t code;
    } cases[] = {
        {0, 0},   {2, 7},    {3, 7},   {15, 7},  {4, 11},    {5, std::int32_t(0x80070005u)},
        {6, 1},   {87, 1},   {8, 2},   {14, 2},  {11, 23},   {16, 8},
        {19, 8},  {32, 8},   {33, 8},  {20, 37}, {23, -508}, {38, 4},
        {39, 9},  {80, -98}, {1, 42},  {122, 42}, {99999, 42},
    };
    for (const auto& c : cases) {
        const WinError e = errorFor(c.error);
        EXPECT_EQ(e.osError(), c.error);
        EXPECT_EQ(e.errorCode(), c.code) << c.error;
    }
}

TEST(WinError, TextIsTheSystemTextWithoutItsEnding)
{
    for (std::uint32_t error : {2u, 5u, 8u, 87u, 122u, 1004u}) {
        const WinError e = errorFor(error);
        const std::string expected = platformText(error);
        EXPECT_EQ(std::string(e.what()), expected) << error;
        EXPECT_EQ(expected.find('\r'), std::string::npos);
    }
}

TEST(WinError, ErrorsTheLayerSetsHaveTexts)
{
    for (std::uint32_t error : {errorNotEnoughMemory, errorInvalidParameter, errorInsufficientBuffer, errorInvalidFlags}) {
        const std::string text = platformText(error);
        EXPECT_NE(text, "Unknown error") << error;
        EXPECT_FALSE(text.empty());
    }
}

TEST(WinError, NumberWithoutTextKeepsUnknownError)
{
    const WinError e = errorFor(0x2345678u);
    EXPECT_STREQ(e.what(), "Unknown error");
}

TEST(WinError, CaughtCopyIsTheSame)
{
    SetLastError(errorInsufficientBuffer);
    try {
        exception::throwAt<WinError>("vel/kor/osdep/AnsiToWide", 42);
    } catch (const exception::Exception& caught) {
        // The cast to a reference throws std::bad_cast if the exception arrives as anything but a
        // WinError.
        const auto& original = dynamic_cast<const WinError&>(caught);
        const WinError copy(original);
        EXPECT_EQ(copy.line, 42);
        EXPECT_STREQ(copy.file, "vel/kor/osdep/AnsiToWide");
        EXPECT_EQ(copy.osError(), errorInsufficientBuffer);
        EXPECT_STREQ(copy.what(), original.what());
        EXPECT_NE(copy.what(), original.what()); // its own copy of the text
        return;
    }
    FAIL();
}

TEST(WinError, LastErrorIsPerThread)
{
    SetLastError(87);
    // Starts at 1 so that the expected 0 can only come from the new thread.
    std::uint32_t seen = 1;
    std::thread([&] {
        seen = GetLastError();
        SetLastError(99);
    }).join();
    EXPECT_EQ(seen, 0u);
    // Only 99 is ruled out, since starting and joining a thread may change this thread's own last
    // error from 87.
    EXPECT_NE(GetLastError(), 99u);
}

} // namespace
