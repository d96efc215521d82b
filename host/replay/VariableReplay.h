#pragma once

#include "replay/ReplayResult.h"
#include "replay/ReplaySettings.h"
#include "replay/ReplayVariable.h"
#include "replay/TraceReader.h"

#include <deque>
#include <memory>
#include <vector>

namespace vel::host {

// The activations per period of each area, counted by whoever replays the
// variables of those areas.
struct PeriodCounts
{
    double origin = 0.0;
    double period = 600.0;
    std::vector<std::vector<int>> byArea;

    void add(int area, double time);
};

// Replays the samples of one variable through its enabled alarms, in time
// order; a value holds until the next sample.
class VariableReplay
{
public:
    // span: what a deadband's percent is of (high <= low: no deadband).
    // areas[i] is the index in counts of alarm i's area; counts may be null.
    VariableReplay(const ReplayVariable& variable, const ReplaySettings& settings, double spanLow, double spanHigh,
                   std::vector<int> areas = {}, PeriodCounts* counts = nullptr);
    ~VariableReplay();
    VariableReplay(VariableReplay&&) noexcept;
    VariableReplay& operator=(VariableReplay&&) noexcept;

    // Draws the trace into at most buckets buckets from origin on.
    void chart(double origin, int buckets);

    void feed(const TraceReader::Sample& sample);
    // Ends the replay at the trace's end: what is active stays active until then.
    void finish(double end);

    // The outcome of alarm i of the variable's enabled alarms.
    ReplayResult::Alarm outcome(int i) const;
    ReplayResult::Chart chartOutcome() const;
    int alarmCount() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace vel::host
