/*
 * Compares the count of live task-heap blocks before and after each test and fails the test on a
 * difference.
 */
#include "tests/support/TaskHeapLeakListener.h"

#include "vel/kor/_TaskHeapTesting.h"

namespace vel::test {

void TaskHeapLeakListener::OnTestStart(const ::testing::TestInfo&)
{
    m_blocksAtStart = kor::testhooks::liveTaskBlocks();
}

void TaskHeapLeakListener::OnTestEnd(const ::testing::TestInfo& info)
{
    // Turns off allocation failures a test may have left armed, before the next one starts.
    kor::testhooks::failTaskAllocations(0);
    const std::int64_t leaked = kor::testhooks::liveTaskBlocks() - m_blocksAtStart;
    if (leaked != 0)
        ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " changed the number of task-heap blocks by "
                      << leaked;
}

} // namespace vel::test
