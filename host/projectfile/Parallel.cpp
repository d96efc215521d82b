#include "projectfile/Parallel.h"

#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

namespace vel::host {
namespace {

// Past this many the parts of a large project no longer get faster: they wait
// on the memory, not the cores.
constexpr std::size_t maxThreads = 8;

} // namespace

void inParallel(std::size_t count, std::size_t smallest, const std::function<void(std::size_t, std::size_t)>& work)
{
    const auto cores = std::size_t(std::max(1, QThread::idealThreadCount()));
    const std::size_t parts = std::clamp<std::size_t>(count / std::max<std::size_t>(smallest, 1), 1,
                                                      std::min(cores, maxThreads));
    const auto start = [count, parts](std::size_t part) { return count * part / parts; };
    std::vector<std::thread> threads;
    threads.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part)
        threads.emplace_back(work, start(part), start(part + 1));
    work(0, start(1));
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace vel::host
