/*
 * Turns one variable's samples into alarm activations and their figures, and optionally into a
 * chart of bounded size. feed() passes each sample to the alarms, whose on and off changes go
 * through setActive() to Activity, to the shared period counts and to the chart. Level alarms also
 * run once for each candidate deadband, so that outcome() can name one that would not have
 * chattered. Times must not go backwards, as durations, the chattering window and the
 * rate-of-change queue are built on differences between them. finish() comes once, after the last
 * sample and before the outcomes, since it adds the activations that are still open.
 */
#include "replay/VariableReplay.h"

#include <algorithm>
#include <cmath>

namespace vel::host {

// An area of -1, which the constructor gives an alarm without one, is ignored here. Times before
// origin count in period 0. With origin 0 and period 600, time 1250 falls in period 2 and the list
// grows to three entries.
void PeriodCounts::add(int area, double time)
{
    if (area < 0 || area >= int(byArea.size()))
        return;
    const auto index = std::size_t(std::max(0.0, std::floor((time - origin) / period)));
    std::vector<int>& counts = byArea[std::size_t(area)];
    if (index >= counts.size())
        counts.resize(index + 1, 0);
    ++counts[index];
}

namespace {

QString kindName(AlarmKind kind)
{
    switch (kind) {
    case AlarmKind::Level:
        return QStringLiteral("level");
    case AlarmKind::RateOfChange:
        return QStringLiteral("rateOfChange");
    case AlarmKind::BadStatus:
        return QStringLiteral("badStatus");
    case AlarmKind::Boolean:
        return QStringLiteral("boolean");
    case AlarmKind::BitArray:
        break;
    }
    return QStringLiteral("bitArray");
}

// The activations of one alarm and how long each lasted.
struct Activity
{
    bool active = false;
    double since = 0.0;
    qint64 activations = 0;
    qint64 chattering = 0;
    qint64 fleeting = 0;
    qint64 stale = 0;
    double inAlarm = 0.0;
    double longest = 0.0;
    // The activations within the chattering window, and whether each is counted
    // yet; a vector, as a deque takes room even while empty and there are many.
    std::vector<std::pair<double, bool>> recent;

    // Answers whether the alarm became active.
    bool set(bool on, double time, const ReplaySettings& s)
    {
        if (on == active)
            return false;
        active = on;
        if (!on) {
            ended(time, s);
            return false;
        }
        since = time;
        ++activations;
        std::size_t old = 0;
        while (old < recent.size() && time - recent[old].first > s.chatterWindow)
            ++old;
        recent.erase(recent.begin(), recent.begin() + std::ptrdiff_t(old));
        recent.emplace_back(time, false);
        // Once the window holds enough activations, the earlier ones in it count as chattering
        // too, each once. With a count of 3 and a window of 60, activations at 0, 20 and 40 add
        // three at the third; one at 50 then adds just itself.
        if (int(recent.size()) >= s.chatterCount)
            for (auto& r : recent)
                if (!r.second) {
                    r.second = true;
                    ++chattering;
                }
        return true;
    }

    // Adds the finished stretch to the totals but leaves active and since alone, so finish() can
    // close an open activation with it and still read both.
    void ended(double time, const ReplaySettings& s)
    {
        const double lasted = time - since;
        inAlarm += lasted;
        longest = std::max(longest, lasted);
        if (lasted < s.fleetingTime)
            ++fleeting;
        if (lasted >= s.staleTime)
            ++stale;
    }
};

// HI and HI_HI: active at or above the limit, clear below limit - deadband; LO and LO_LO mirrored.
bool levelState(bool active, bool rising, double value, double limit, double band)
{
    // The band applies only while active: a rising limit of 80 with a band of 2 starts at 80,
    // holds at 78.5 and ends at 77.9. A band of 0 makes both tests the same.
    if (rising)
        return active ? value >= limit - band : value >= limit;
    return active ? value <= limit + band : value <= limit;
}

} // namespace

struct VariableReplay::State
{
    struct Alarm
    {
        // What every sample reads comes first, on few cache lines: with a thousand
        // variables to a thread, fetching them is most of a replay's time.
        AlarmKind kind = AlarmKind::Level;
        bool rising = true;
        double limit = 0.0;
        double band = 0.0; // the deadband in the variable's units
        // Level alarms: the candidates' deadbands, whether each is active, and their activities.
        std::vector<double> candidateBands;
        // Mirrors the active flag of the candidate at the same index, so evaluate() can compare
        // without fetching the Activity; both must change together.
        std::vector<char> candidateOn;
        Activity activity;
        std::vector<Activity> candidates;
        ReplayVariable::Alarm settings;
        int area = -1;
        // Rate of change: the samples that become the reference once the time has passed.
        std::deque<std::pair<double, double>> pending;
        bool hasReference = false;
        double reference = 0.0;
        double current = 0.0;
        bool known = true; // a choice the replay knows
    };

    // What every sample reads first, as in Alarm.
    std::vector<Alarm> alarms;
    bool hasValue = false;
    double value = 0.0;
    PeriodCounts* counts = nullptr;
    ReplayVariable variable;
    ReplaySettings settings;
    double spanLow = 0.0;
    double spanHigh = 0.0;

    // The chart, if drawn.
    bool charted = false;
    double origin = 0.0;
    int maxBuckets = 0;
    double bucketSeconds = 1.0;
    std::vector<ReplayResult::Chart::Bucket> buckets;

    void setActive(Alarm& alarm, int index, bool on, double time)
    {
        const bool wasActive = alarm.activity.active;
        const double since = alarm.activity.since;
        if (alarm.activity.set(on, time, settings) && counts)
            counts->add(alarm.area, time);
        if (charted && wasActive && !on)
            markActive(index, since, time);
    }

    void evaluate(Alarm& alarm, int index, double time)
    {
        const ReplayVariable::Alarm& a = alarm.settings;
        switch (alarm.kind) {
        case AlarmKind::Level:
            setActive(alarm, index, levelState(alarm.activity.active, alarm.rising, value, alarm.limit, alarm.band),
                      time);
            // A candidate's activity is fetched only when it changes.
            for (std::size_t c = 0; c < alarm.candidateBands.size(); ++c) {
                const bool was = alarm.candidateOn[c] != 0;
                const bool on = levelState(was, alarm.rising, value, alarm.limit, alarm.candidateBands[c]);
                if (on != was) {
                    alarm.candidateOn[c] = on;
                    alarm.candidates[c].set(on, time, settings);
                }
            }
            break;
        case AlarmKind::RateOfChange:
            setActive(alarm, index, alarm.hasReference && std::abs(alarm.current - alarm.reference) >= a.limit, time);
            break;
        case AlarmKind::Boolean:
            // Any choice other than High is taken as Low, so known has to keep an unrecognised one
            // from raising the alarm.
            setActive(alarm, index, alarm.known && (value != 0.0) == (a.alarmOn == QLatin1String("High")), time);
            break;
        case AlarmKind::BitArray: {
            // With value 6, invert 2 and select 6 the bits are (6 ^ 2) & 6 = 4: Any is met, All is
            // not. All with nothing selected stays off instead of matching 0 with 0.
            const std::uint32_t bits = (std::uint32_t(value) ^ a.invert) & a.select;
            const bool all = a.alarmOn == QLatin1String("All");
            setActive(alarm, index, alarm.known && (all ? a.select != 0 && bits == a.select : bits != 0), time);
            break;
        }
        case AlarmKind::BadStatus:
            break;
        }
    }

    // Rate of change: the samples older than the time become the reference, each at its time.
    void advance(Alarm& alarm, int index, double time, bool evaluateAtTime)
    {
        const double window = alarm.settings.seconds;
        // With a window of 10 and samples at 0 and 3, an advance to 12 makes the first the
        // reference as of time 10; the second waits until 13. The change is evaluated at 10, when
        // the reference moved, not when the next sample came.
        while (!alarm.pending.empty() && alarm.pending.front().first + window <= time) {
            const double at = alarm.pending.front().first + window;
            alarm.reference = alarm.pending.front().second;
            alarm.hasReference = true;
            alarm.pending.pop_front();
            // At time itself feed() evaluates with its new sample, so the old value must not be
            // judged there; finish() has no such sample and asks for it.
            if (at < time || evaluateAtTime)
                evaluate(alarm, index, at);
        }
    }

    std::size_t bucketOf(double time)
    {
        // Widens until the time fits. With four buckets of 1 second, 9 seconds after origin is
        // index 9, then 4 at 2 seconds, then 2 at 4 seconds. maxBuckets must be above 0 or this
        // would not end, so it is for charted variables only.
        for (;;) {
            const auto index = std::size_t(std::max(0.0, std::floor((time - origin) / bucketSeconds)));
            if (index < std::size_t(maxBuckets))
                return index;
            // Twice as wide: pairs merge.
            std::vector<ReplayResult::Chart::Bucket> merged;
            for (std::size_t i = 0; i < buckets.size(); i += 2) {
                ReplayResult::Chart::Bucket b = buckets[i];
                // bucketSeconds still has the old width here; it doubles only after all pairs are
                // merged.
                b.from = origin + double(i / 2) * bucketSeconds * 2;
                if (i + 1 < buckets.size()) {
                    const auto& n = buckets[i + 1];
                    if (n.hasValue) {
                        b.low = b.hasValue ? std::min(b.low, n.low) : n.low;
                        b.high = b.hasValue ? std::max(b.high, n.high) : n.high;
                        b.hasValue = true;
                    }
                    b.active |= n.active;
                }
                merged.push_back(b);
            }
            buckets.swap(merged);
            bucketSeconds *= 2;
        }
    }

    ReplayResult::Chart::Bucket& bucket(std::size_t index)
    {
        // Fills the gap with empty buckets, so that an index leads straight to its time. The
        // reference holds only until buckets next grows or merges.
        while (buckets.size() <= index)
            buckets.push_back({origin + double(buckets.size()) * bucketSeconds, 0.0, 0.0, false, 0});
        return buckets[index];
    }

    void draw(double time, double v)
    {
        ReplayResult::Chart::Bucket& b = bucket(bucketOf(time));
        b.low = b.hasValue ? std::min(b.low, v) : v;
        b.high = b.hasValue ? std::max(b.high, v) : v;
        b.hasValue = true;
    }

    void markActive(int index, double from, double to)
    {
        bucketOf(to); // widens first, so that from's bucket stays where it is
        const std::size_t last = bucketOf(to);
        // Alarms from index 31 on share bit 31, which keeps the shift within the 32 bits of the
        // mask.
        for (std::size_t i = bucketOf(from); i <= last; ++i)
            bucket(i).active |= 1u << std::min(index, 31);
    }
};

VariableReplay::VariableReplay(const ReplayVariable& variable, const ReplaySettings& settings, double spanLow,
                               double spanHigh, std::vector<int> areas, PeriodCounts* counts)
    : d(std::make_unique<State>())
{
    d->variable = variable;
    d->settings = settings;
    d->spanLow = spanLow;
    d->spanHigh = spanHigh;
    d->counts = counts;
    // A span of 0 to 200 turns a deadband of 1 percent into 2 units.
    const double span = spanHigh > spanLow ? spanHigh - spanLow : 0.0;
    // With alarming off no alarm is added: alarmCount() is 0, and feed() at most draws.
    if (!variable.alarming)
        return;
    for (int i = 0; i < variable.alarms.size(); ++i) {
        State::Alarm alarm;
        alarm.settings = variable.alarms[i];
        alarm.kind = alarm.settings.kind;
        alarm.rising = alarm.settings.rising;
        alarm.limit = alarm.settings.limit;
        alarm.area = i < int(areas.size()) ? areas[std::size_t(i)] : -1;
        alarm.band = alarm.settings.deadband / 100.0 * span;
        if (alarm.settings.kind == AlarmKind::Level)
            for (double candidate : settings.candidateDeadbands) {
                alarm.candidateBands.push_back(candidate / 100.0 * span);
                alarm.candidateOn.push_back(0);
                alarm.candidates.emplace_back();
            }
        // An unrecognised choice keeps its place in the list, so alarm indexes still match the
        // variable's, but the alarm cannot become active.
        if (alarm.settings.kind == AlarmKind::Boolean)
            alarm.known = alarm.settings.alarmOn == QLatin1String("High")
                || alarm.settings.alarmOn == QLatin1String("Low");
        if (alarm.settings.kind == AlarmKind::BitArray)
            alarm.known = alarm.settings.alarmOn == QLatin1String("Any")
                || alarm.settings.alarmOn == QLatin1String("All");
        d->alarms.push_back(std::move(alarm));
    }
}

// Defined here, where State is complete, as the unique_ptr needs it to delete one.
VariableReplay::~VariableReplay() = default;
VariableReplay::VariableReplay(VariableReplay&&) noexcept = default;
VariableReplay& VariableReplay::operator=(VariableReplay&&) noexcept = default;

// Call it before the first feed(), as earlier samples are not drawn. Buckets start 1 second wide
// and widen as the trace goes on.
void VariableReplay::chart(double origin, int buckets)
{
    d->charted = true;
    d->origin = origin;
    d->maxBuckets = std::max(2, buckets);
}

int VariableReplay::alarmCount() const
{
    return int(d->alarms.size());
}

void VariableReplay::feed(const TraceReader::Sample& sample)
{
    State& s = *d;
    const bool bad = sample.quality == TraceReader::Quality::Bad;
    // A bad sample's value is not the process's: the other alarms keep their state.
    const bool valued = sample.hasValue && !bad;
    if (valued) {
        s.hasValue = true;
        s.value = sample.value;
        if (s.charted)
            s.draw(sample.time, sample.value);
    }
    for (std::size_t i = 0; i < s.alarms.size(); ++i) {
        State::Alarm& alarm = s.alarms[i];
        if (alarm.kind == AlarmKind::BadStatus) {
            s.setActive(alarm, int(i), bad, sample.time);
            continue;
        }
        if (alarm.kind == AlarmKind::RateOfChange) {
            if (!valued || alarm.settings.seconds <= 0.0)
                continue; // no time, no change within it
            // The order matters: references that fell due are judged against the value that held
            // until now, then the new value is judged, and last it joins the queue to become a
            // reference itself.
            s.advance(alarm, int(i), sample.time, false);
            alarm.current = sample.value;
            s.evaluate(alarm, int(i), sample.time);
            alarm.pending.emplace_back(sample.time, sample.value);
            continue;
        }
        if (valued)
            s.evaluate(alarm, int(i), sample.time);
    }
    if (s.charted)
        for (std::size_t i = 0; i < s.alarms.size(); ++i)
            if (s.alarms[i].activity.active)
                s.markActive(int(i), sample.time, sample.time);
}

void VariableReplay::finish(double end)
{
    State& s = *d;
    for (std::size_t i = 0; i < s.alarms.size(); ++i) {
        State::Alarm& alarm = s.alarms[i];
        if (alarm.settings.kind == AlarmKind::RateOfChange && alarm.settings.seconds > 0.0)
            s.advance(alarm, int(i), end, true);
        if (alarm.activity.active) {
            alarm.activity.ended(end, s.settings);
            if (s.charted)
                s.markActive(int(i), alarm.activity.since, end);
        }
        for (Activity& candidate : alarm.candidates)
            if (candidate.active)
                candidate.ended(end, s.settings);
    }
}

// i has to be from 0 to alarmCount() - 1.
ReplayResult::Alarm VariableReplay::outcome(int i) const
{
    const State::Alarm& alarm = d->alarms[std::size_t(i)];
    const ReplayVariable::Alarm& a = alarm.settings;
    ReplayResult::Alarm out;
    out.variable = d->variable.name;
    out.id = a.id;
    out.type = a.type;
    out.name = a.name;
    out.area = a.area;
    out.priority = a.priority;
    out.kind = kindName(a.kind);
    out.activations = alarm.activity.activations;
    out.chattering = alarm.activity.chattering;
    out.fleeting = alarm.activity.fleeting;
    out.stale = alarm.activity.stale;
    out.secondsInAlarm = alarm.activity.inAlarm;
    out.longestSeconds = alarm.activity.longest;
    out.spanLow = d->spanLow;
    out.spanHigh = d->spanHigh;
    out.limit = a.limit;
    out.rising = a.rising;
    if (a.kind == AlarmKind::Level) {
        out.deadband = a.deadband;
        // A suggestion is sought only for an alarm that chattered. The first candidate in the
        // settings' order without chattering wins: of 1, 2 and 5 percent, if 1 still chatters and
        // 2 does not, 2 is given with the activations it would have had.
        out.suggested = out.chattering > 0;
        for (std::size_t c = 0; out.suggested && c < alarm.candidates.size(); ++c)
            if (alarm.candidates[c].chattering == 0) {
                out.suggestion = {d->settings.candidateDeadbands[c], alarm.candidates[c].activations};
                break;
            }
    }
    return out;
}

ReplayResult::Chart VariableReplay::chartOutcome() const
{
    ReplayResult::Chart chart;
    chart.variable = d->variable.name;
    chart.bucketSeconds = d->bucketSeconds;
    chart.buckets = QVector<ReplayResult::Chart::Bucket>(d->buckets.begin(), d->buckets.end());
    chart.spanLow = d->spanLow;
    chart.spanHigh = d->spanHigh;
    return chart;
}

} // namespace vel::host
