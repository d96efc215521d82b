#include "project/Parallel.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <sched.h>
#endif

namespace vel::host {
namespace {

// A bound, so that a machine of many cores does not get a heap of its own
// (64 MiB of address space) for every thread: reading a large project still
// got faster with each thread up to 13, the most measured.
constexpr std::size_t maxThreads = 16;

} // namespace

std::size_t usableCores()
{
#if defined(_WIN32)
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
        std::size_t cores = 0;
        for (; process != 0; process &= process - 1)
            ++cores;
        return cores;
    }
#elif defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return std::size_t(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

void inParallel(std::size_t count, std::size_t smallest, const std::function<void(std::size_t, std::size_t)>& work)
{
    const std::size_t cores = usableCores();
    const std::size_t parts = std::clamp<std::size_t>(count / std::max<std::size_t>(smallest, 1), 1,
                                                      std::min(cores, maxThreads));
    const auto start = [count, parts](std::size_t part) { return count * part / parts; };
    // A part's exception reaches the caller once every part has stopped: one
    // leaving its thread would end the program.
    std::vector<std::exception_ptr> faults(parts);
    const auto run = [&work, &faults, &start](std::size_t part) {
        try {
            work(start(part), start(part + 1));
        } catch (...) {
            faults[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(run, part);
        } catch (...) { // no thread to be had: this one does the part
            run(part);
        }
    }
    run(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& fault : faults)
        if (fault)
            std::rethrow_exception(fault);
}

} // namespace vel::host
