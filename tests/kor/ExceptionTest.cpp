/*
 * Checks the exception family through its base class: the text and error code of each
 * default-built type, and the file and line that throwAt records. The table test builds every
 * object through a function pointer and looks at it as an Exception, just as a handler for the
 * base would.
 */
#include "vel/kor/InvalidLocale.h"
#include "vel/kor/OutOfRange.h"
#include "vel/kor/osdep/OSException.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace vel::kor;

namespace {

struct ExceptionCase : vel::test::NamedCase
{
    // A plain function pointer lets rows for different types share one table; make<E> builds the E
    // but returns it as its base.
    std::shared_ptr<exception::Exception> (*make)();
    const char* what;
    std::int32_t errorCode;
};

template <typename E>
std::shared_ptr<exception::Exception> make()
{
    return std::make_shared<E>();
}

using ExceptionTexts = vel::test::CaseFixture<ExceptionCase>;

TEST_P(ExceptionTexts, WhatAndErrorCode)
{
    const auto e = GetParam().make();
    EXPECT_STREQ(e->what(), GetParam().what);
    EXPECT_EQ(e->errorCode(), GetParam().errorCode);
    EXPECT_EQ(e->line, 0);
    EXPECT_EQ(e->file, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Family, ExceptionTexts,
                         ::testing::Values(
                             ExceptionCase{"Exception", make<exception::Exception>, "unspecified exception", -1},
                             ExceptionCase{"OutOfRange", make<exception::OutOfRange>, "Out of range", -1967362041},
                             ExceptionCase{"InvalidLocale", make<exception::InvalidLocale>, "Invalid locale",
                                           -1967362012},
                             ExceptionCase{"OSException", make<osdep::OSException>, "Unknown error", 42}),
                         vel::test::caseName);

TEST(Exception, CaughtCopyKeepsThrowLocation)
{
    int thrownAt = 0;
    try {
        // Names the line right below, so the throwAt call has to stay directly after this
        // assignment.
        thrownAt = __LINE__ + 1;
        exception::throwAt<exception::OutOfRange>("vel/kor/Somewhere", thrownAt);
    } catch (const exception::Exception& caught) {
        // Copying to the base drops the derived part; the location survives because it is stored
        // in Exception itself.
        const exception::Exception e(caught);
        EXPECT_EQ(e.line, thrownAt);
        EXPECT_STREQ(e.file, "vel/kor/Somewhere");
        return;
    }
    // Reached only when nothing was thrown, since the handler returns.
    FAIL() << "nothing thrown";
}

TEST(Exception, CaughtByBaseKeepsDynamicType)
{
    try {
        exception::throwAt<exception::InvalidLocale>("here", 7);
    } catch (const exception::Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid locale");
        return;
    }
    FAIL() << "nothing thrown";
}

TEST(Exception, OSExceptionIsUnfilled)
{
    const osdep::OSException e;
    EXPECT_EQ(e.osError(), 0u);
}

} // namespace
