#pragma once

#include "vel/kor/_TaskHeapTesting.h"

#include <gtest/gtest.h>

#include <new>

namespace vel::test {

// Runs attempt with the first, then the second, ... task allocation and all
// after it failing, until attempt gets through. After every failed attempt
// unchanged() states what must still hold. Answers how many attempts failed.
template <typename Attempt, typename Unchanged>
int sweepAllocationFailures(Attempt attempt, Unchanged unchanged)
{
    for (std::uint32_t first = 1; first < 1000; ++first) {
        kor::testhooks::failTaskAllocations(first, kor::testhooks::allFollowing);
        try {
            attempt();
            kor::testhooks::failTaskAllocations(0);
            return int(first - 1);
        } catch (const std::bad_alloc&) {
            kor::testhooks::failTaskAllocations(0);
            SCOPED_TRACE(testing::Message() << "allocation " << first << " failed");
            unchanged();
        }
    }
    ADD_FAILURE() << "never got through";
    return -1;
}

} // namespace vel::test
