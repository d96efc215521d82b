#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace vel::bench {

// A pair of benchmarks run side by side: "<name>/ours" against "<name>/<baseline>".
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
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto& out = GetOutputStream();
        out << "\nRatios (CPU time, ours / baseline, same run):\n";
        for (const RatioGoal& g : m_goals) {
            const auto ours = m_cpuTimes.find(g.name + "/ours");
            const auto base = m_cpuTimes.find(g.name + "/" + g.baseline);
            if (ours == m_cpuTimes.end() || base == m_cpuTimes.end() || base->second <= 0)
                continue;
            const double ratio = ours->second / base->second;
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
