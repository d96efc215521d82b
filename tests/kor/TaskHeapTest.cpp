/*
 * Exercises allocation, reallocation and release on the task heap, and objects whose base class
 * places them there. The hooks count live blocks and make a chosen allocation fail:
 * failTaskAllocations(n) lets n - 1 allocations through and fails the nth, once. It therefore has
 * to be armed after a test's preparatory allocations.
 */
#include "vel/kor/DLLAlloced.h"
#include "vel/kor/TaskHeap.h"
#include "vel/kor/_TaskHeapTesting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

using namespace vel::kor;

namespace {

TEST(TaskHeap, FreeOfNullDoesNothing)
{
    const auto before = testhooks::liveTaskBlocks();
    taskFree(nullptr);
    EXPECT_EQ(testhooks::liveTaskBlocks(), before);
}

TEST(TaskHeap, ReallocOrThrowToZeroFreesAndAnswersNull)
{
    void* block = taskAlloc(16);
    // Null means success here: the block is already freed, so no taskFree follows.
    EXPECT_EQ(taskReallocOrThrow(block, 0), nullptr);
}

TEST(TaskHeap, ReallocKeepsContents)
{
    char* block = static_cast<char*>(taskAlloc(4));
    std::memcpy(block, "abc", 4);
    block = static_cast<char*>(taskReallocOrThrow(block, 4096));
    EXPECT_STREQ(block, "abc");
    taskFree(block);
}

TEST(TaskHeap, FailedReallocLeavesBlockValid)
{
    char* block = static_cast<char*>(taskAlloc(4));
    std::memcpy(block, "abc", 4);
    testhooks::failTaskAllocations(1);
    // The result is not assigned to block, since null would lose the only pointer to memory the
    // test still has to free.
    EXPECT_EQ(taskRealloc(block, 1 << 20), nullptr);
    EXPECT_STREQ(block, "abc");
    taskFree(block);
}

TEST(TaskHeap, FailuresRaiseBadAllocation)
{
    testhooks::failTaskAllocations(1);
    try {
        taskAlloc(8);
        FAIL() << "taskAlloc did not fail";
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    // The failure armed above was used up by the first taskAlloc, so this call succeeds.
    void* block = taskAlloc(8);
    testhooks::failTaskAllocations(1);
    EXPECT_THROW(taskReallocOrThrow(block, 64), std::bad_alloc);
    // A reallocation that throws leaves the old block with its owner.
    taskFree(block);
}

TEST(TaskHeap, NthAllocationFails)
{
    testhooks::failTaskAllocations(3);
    void* a = taskAlloc(1);
    void* b = taskAlloc(1);
    EXPECT_THROW(taskAlloc(1), std::bad_alloc);
    void* c = taskAlloc(1); // only the one
    taskFree(a);
    taskFree(b);
    taskFree(c);
}

struct OnTaskHeap : DLLAlloced
{
    int value = 7;
};

TEST(TaskHeap, DLLAllocedObjectsLiveThere)
{
    const auto before = testhooks::liveTaskBlocks();
    auto* object = new OnTaskHeap;
    EXPECT_EQ(testhooks::liveTaskBlocks(), before + 1);
    delete object;
    EXPECT_EQ(testhooks::liveTaskBlocks(), before);
    testhooks::failTaskAllocations(1);
    EXPECT_THROW(new OnTaskHeap, std::bad_alloc);
}

} // namespace
