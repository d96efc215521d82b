/*
 * Runs the tests with the task-heap leak check attached; gtest owns the appended listener.
 */
#include "tests/support/TaskHeapLeakListener.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vel::test::TaskHeapLeakListener);
    return RUN_ALL_TESTS();
}
