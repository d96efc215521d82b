/*
 * Wraps the system's task allocator, turning failed allocations into exceptions and keeping a
 * count of live blocks. Allocation and reallocation first ask injectedFailure, which lets tests
 * make chosen calls fail without reaching the system. The counters are process-wide atomics,
 * shared by all threads.
 */
#include "vel/kor/TaskHeap.h"

#include "vel/kor/_TaskHeapTesting.h"
#include "vel/kor/osdep/Platform.h"

#include <atomic>
#include <new>

namespace vel::kor {
namespace {

std::atomic<std::uint64_t> failFirst{0};
std::atomic<std::uint64_t> failLast{0};
std::atomic<std::uint64_t> allocationsSinceArmed{0};
std::atomic<std::int64_t> liveBlocks{0};

// True when the test hook says this allocation must fail.
bool injectedFailure() noexcept
{
    const std::uint64_t first = failFirst.load(std::memory_order_relaxed);
    // While the hook is off, allocations are not counted.
    if (first == 0)
        return false;
    const std::uint64_t n = allocationsSinceArmed.fetch_add(1, std::memory_order_relaxed) + 1;
    return n >= first && n <= failLast.load(std::memory_order_relaxed);
}

// Fixes the text of what(), which std::bad_alloc leaves to the library.
class BadAllocation : public std::bad_alloc
{
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

} // namespace

void* taskAlloc(std::size_t size)
{
    void* block = injectedFailure() ? nullptr : osdep::CoTaskMemAlloc(size);
    if (!block)
        throw BadAllocation();
    liveBlocks.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void taskFree(void* block) noexcept
{
    if (!block)
        return;
    liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    osdep::CoTaskMemFree(block);
}

void* taskRealloc(void* block, std::size_t size) noexcept
{
    // A size of 0 frees the block, so it neither counts as an allocation nor can be made to fail.
    if (size != 0 && injectedFailure())
        return nullptr;
    void* moved = osdep::CoTaskMemRealloc(block, size);
    // A null block is an allocation; a size of 0 frees the block.
    if (!block && moved)
        liveBlocks.fetch_add(1, std::memory_order_relaxed);
    else if (block && size == 0)
        liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    return moved;
}

void* taskReallocOrThrow(void* block, std::size_t size)
{
    void* moved = taskRealloc(block, size);
    // Null for size 0 means the block was freed, not that memory ran out.
    if (!moved && size != 0)
        throw BadAllocation();
    return moved;
}

namespace testhooks {

void failTaskAllocations(std::uint32_t first, std::uint32_t count) noexcept
{
    // Switched off while the counter and the upper bound change; the new first is stored last.
    failFirst.store(0, std::memory_order_relaxed);
    allocationsSinceArmed.store(0, std::memory_order_relaxed);
    // first 3 and count 2 give 4, so the third and fourth allocations fail. The sum needs 64 bits:
    // 3 with allFollowing gives 4294967297.
    failLast.store(std::uint64_t(first) + count - 1, std::memory_order_relaxed);
    failFirst.store(first, std::memory_order_relaxed);
}

std::int64_t liveTaskBlocks() noexcept
{
    return liveBlocks.load(std::memory_order_relaxed);
}

} // namespace testhooks
} // namespace vel::kor
