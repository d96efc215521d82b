#include "project/Parallel.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

#if defined(__linux__)
// A process narrowed to two cores (taskset, a container's cpuset) gets two
// parts: fifteen threads on two cores read a trace slower than one thread.
TEST(Parallel, PartsAreNoMoreThanTheCoresThisProcessMayUse)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(vel::host::usableCores(), std::size_t(CPU_COUNT(&all)));
    if (CPU_COUNT(&all) < 3)
        GTEST_SKIP() << "fewer than three cores to narrow";
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const std::size_t usable = vel::host::usableCores();
    std::mutex lock;
    std::set<std::thread::id> threads;
    vel::host::inParallel(1 << 16, 1, [&](std::size_t, std::size_t) {
        const std::lock_guard<std::mutex> hold(lock);
        threads.insert(std::this_thread::get_id());
    });
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usable, 2u);
    EXPECT_EQ(threads.size(), 2u);
}
#endif

} // namespace
