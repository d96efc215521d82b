#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vel::bench {

// CPU time of the calling thread, as Google Benchmark's CPU column counts it;
// wall time where there is no such clock.
inline std::int64_t threadCpuNanoseconds()
{
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
#endif
}

// Times ours and its baseline in one benchmark, in alternating batches of the same
// number of operations, ours-baseline-baseline-ours per round (one round per
// iteration), so that a spike of a shared machine lands on both sides and not on
// one of two benchmarks run one after the other. Each round gives the ratio of
// its two batches of ours to its two of the baseline; the run's "ratio" is the
// median of these, both sides' rounds kept alike. The counters also give each
// side's time per operation over all its batches and the rounds' quartiles.
// A batch lasts about batchSeconds (at least one operation); each also holds one
// read of the clock (a system call), the same on both sides. The benchmark's own
// time column is that of a whole round.
template <typename Ours, typename Baseline>
void interleaved(benchmark::State& state, const std::string& baseline, Ours&& ours, Baseline&& base,
                 double batchSeconds = 200e-6)
{
    // The batch size from ours alone, run for a few batches' time once both sides
    // have run (the first calls fill caches and buffers).
    ours();
    base();
    std::int64_t calibration = 1, elapsed = 0;
    for (;; calibration *= 2) {
        const std::int64_t start = threadCpuNanoseconds();
        for (std::int64_t i = 0; i < calibration; ++i)
            ours();
        elapsed = threadCpuNanoseconds() - start;
        if (elapsed >= std::int64_t(4 * batchSeconds * 1e9))
            break;
    }
    const auto batch = std::max<std::int64_t>(1, std::int64_t(batchSeconds * 1e9 * double(calibration) / double(elapsed)));

    std::vector<double> ratios;
    ratios.reserve(std::size_t(state.max_iterations));
    std::int64_t oursTotal = 0, baseTotal = 0;
    for (auto _ : state) {
        const std::int64_t t0 = threadCpuNanoseconds();
        for (std::int64_t i = 0; i < batch; ++i)
            ours();
        const std::int64_t t1 = threadCpuNanoseconds();
        for (std::int64_t i = 0; i < 2 * batch; ++i)
            base();
        const std::int64_t t2 = threadCpuNanoseconds();
        for (std::int64_t i = 0; i < batch; ++i)
            ours();
        const std::int64_t t3 = threadCpuNanoseconds();
        const std::int64_t o = (t1 - t0) + (t3 - t2);
        const std::int64_t b = t2 - t1;
        oursTotal += o;
        baseTotal += b;
        if (b > 0)
            ratios.push_back(double(o) / double(b));
    }
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    const auto at = [&](double q) { // between the two nearest ranks
        const double pos = q * double(ratios.size() - 1);
        const auto low = std::size_t(pos);
        const std::size_t high = std::min(low + 1, ratios.size() - 1);
        return ratios[low] + (pos - double(low)) * (ratios[high] - ratios[low]);
    };
    const double operations = double(2 * batch) * double(state.iterations());
    state.counters["ours"] = double(oursTotal) * 1e-9 / operations;
    state.counters[baseline] = double(baseTotal) * 1e-9 / operations;
    state.counters["ratio"] = at(0.5);
    state.counters["q1"] = at(0.25);
    state.counters["q3"] = at(0.75);
    state.counters["batch"] = double(batch);
}

// A pair of benchmarks run side by side: "<name>/ours" against "<name>/<baseline>",
// or one benchmark "<name>" that times both with interleaved() above.
struct RatioGoal
{
    std::string name;
    std::string baseline;
    double goal; // ours / baseline at most
    bool asShare = false; // also print ours' own share of its time: 1 - baseline / ours
};

// Prints the usual console table, then the ratio of every pair measured in this run.
class RatioReporter : public ::benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(std::vector<RatioGoal> goals) : m_goals(std::move(goals)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                m_cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
                const auto ratio = run.counters.find("ratio");
                if (ratio != run.counters.end())
                    m_interleaved[run.benchmark_name()] = ratio->second.value;
            }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nRatios (CPU time, ours / baseline, same run";
        if (!m_interleaved.empty())
            out << "; a pair timed in one benchmark: the median of its rounds' ratios, each round"
                   " ours-baseline-baseline-ours in batches of the same work";
        out << "):\n";
        for (const RatioGoal& g : m_goals) {
            double ratio = 0;
            const auto paired = m_interleaved.find(g.name);
            if (paired != m_interleaved.end()) {
                ratio = paired->second;
            } else {
                const auto ours = m_cpuTimes.find(g.name + "/ours");
                const auto base = m_cpuTimes.find(g.name + "/" + g.baseline);
                if (ours == m_cpuTimes.end() || base == m_cpuTimes.end() || base->second <= 0)
                    continue;
                ratio = ours->second / base->second;
            }
            if (ratio <= 0)
                continue;
            out << "  " << g.name << ": " << ratio << "x " << g.baseline << " (goal <= " << g.goal << "x";
            if (g.asShare)
                out << ", own share " << 100.0 * (1.0 - 1.0 / ratio) << " % of " << 100.0 * (1.0 - 1.0 / g.goal)
                    << " % allowed";
            out << ") " << (ratio <= g.goal ? "met" : "MISSED") << "\n";
        }
    }

private:
    std::vector<RatioGoal> m_goals;
    std::map<std::string, double> m_cpuTimes;
    std::map<std::string, double> m_interleaved; // name -> median ratio of its rounds
};

// main() for a benchmark program with these goals.
inline int runWithRatios(int argc, char** argv, std::vector<RatioGoal> goals)
{
    ::benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(goals));
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    return 0;
}

} // namespace vel::bench
