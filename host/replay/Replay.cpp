/*
 * Turns a trace of samples into alarm figures per alarm, per area and for the whole project. If a
 * level alarm has no range to go by, a first pass finds the lowest and highest value of each
 * variable. The main pass feeds the samples to one engine per variable. Variables are dealt out to
 * parts by index modulo the number of parts, so that an engine and the counts it adds to belong to
 * one part. At the end the engines are finished, their outcomes collected and the parts' counts
 * summed.
 */
#include "replay/Replay.h"

#include "pagehost/HeadlessPage.h"
#include "project/Project.h"
#include "project/Parallel.h"
#include "replay/TraceReader.h"
#include "replay/TraceScan.h"
#include "replay/VariableReplay.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace vel::host {
namespace {

using Batch = std::vector<TraceReader::Sample>;

// The samples of one part, kept until each variable has many: replayed
// variable by variable (each one's in their order), a variable's state stays
// in the cache for all of its samples instead of being fetched for each.
class Grouping
{
public:
    // One slot for each variable a part can hold, rounded up, and one more for the running sums in
    // flush. With 4 parts and 10 variables that is 3 + 1; variable 9 has slot 9 / 4 = 2.
    Grouping(int parts, std::size_t variables)
        : m_parts(std::size_t(parts))
        , m_start((variables + m_parts - 1) / m_parts + 1, 0)
    {
    }

    // The limit is checked after the whole batch is in, so the kept samples can exceed it by part
    // of a batch. What stays below the limit waits for a later flush by the caller.
    void add(const Batch& batch, std::vector<VariableReplay>& engines)
    {
        m_kept.insert(m_kept.end(), batch.begin(), batch.end());
        if (m_kept.size() >= keep)
            flush(engines);
    }

    // A counting sort by variable, which keeps the samples of one variable in the order they came.
    // With 4 parts and 8 variables, samples of variables 1, 5, 1 give the counts 0, 2, 1 and the
    // sums 0, 2, 3: variable 1 fills places 0 and 1, variable 5 place 2.
    void flush(std::vector<VariableReplay>& engines)
    {
        std::fill(m_start.begin(), m_start.end(), 0);
        for (const TraceReader::Sample& s : m_kept)
            ++m_start[std::size_t(s.variable) / m_parts + 1];
        for (std::size_t i = 1; i < m_start.size(); ++i)
            m_start[i] += m_start[i - 1];
        m_sorted.resize(m_kept.size());
        // Dividing by the parts turns a variable's index into its slot within the part. The slot's
        // start moves on with each sample placed, which is why flush begins by zeroing the starts.
        for (const TraceReader::Sample& s : m_kept)
            m_sorted[m_start[std::size_t(s.variable) / m_parts]++] = s;
        for (const TraceReader::Sample& s : m_sorted)
            engines[std::size_t(s.variable)].feed(s);
        m_samples += qint64(m_kept.size());
        // Clearing keeps the capacity, so later rounds reuse the memory.
        m_kept.clear();
    }

    qint64 samples() const { return m_samples; }

private:
    static constexpr std::size_t keep = 1 << 15;
    std::size_t m_parts;
    std::vector<std::uint32_t> m_start;
    Batch m_kept;
    Batch m_sorted;
    qint64 m_samples = 0;
};

// Only a level alarm on an alarming variable without a range of its own calls for the extra pass
// over the trace.
bool needsTraceSpan(const ReplayVariable& v)
{
    if (!v.alarming || v.hasRange)
        return false;
    return std::any_of(v.alarms.begin(), v.alarms.end(),
                       [](const ReplayVariable::Alarm& a) { return a.kind == AlarmKind::Level; });
}

} // namespace

Replay::Replay(const ReplaySettings& settings, const ReviewSettings& review)
    : m_settings(settings)
    , m_review(review)
{
}

void Replay::setCharts(const QStringList& variables, int buckets)
{
    m_charts = variables;
    m_buckets = buckets;
}

std::vector<ReplayVariable> Replay::variablesOf(const Project& project, HeadlessPage& page)
{
    std::vector<ReplayVariable> out;
    out.reserve(project.variables().size());
    for (const Variable& variable : project.variables()) {
        ReplayVariable v;
        // A variable the page cannot give still gets an entry with its name and type, so the
        // result matches the project's variables index by index.
        if (!ReplayVariable::fromPage(page, variable, &v)) {
            v.name = variable.name;
            v.type = variable.type;
        }
        out.push_back(v);
    }
    return out;
}

ReplayResult::Figures Replay::figuresOf(const QVector<ReplayResult::Alarm>& alarms, std::vector<int> perPeriod,
                                        double start, double end, const ReplaySettings& settings,
                                        const ReviewSettings& review)
{
    ReplayResult::Figures f;
    f.alarms = alarms.size();
    const double duration = std::max(0.0, end - start);
    // A started period counts as a whole one, and there is at least one: a duration of 1500 with a
    // period of 600 gives 3. The period is a divisor, so it must be above zero.
    const auto periods = std::size_t(std::max(1.0, std::ceil(duration / settings.period)));
    // An activation at the very end counts in the last period.
    for (std::size_t i = periods; i < perPeriod.size(); ++i)
        perPeriod[periods - 1] += perPeriod[i];
    // Cuts off the counts just folded in and pads quiet periods at the end with zeros. With 2
    // periods, the counts 3, 1, 2 become 3, 3.
    perPeriod.resize(periods, 0);
    f.perPeriod = QVector<int>(perPeriod.begin(), perPeriod.end());

    std::vector<qint64> each;
    for (const ReplayResult::Alarm& a : alarms) {
        f.activations += a.activations;
        each.push_back(a.activations);
    }
    // Scales by the true duration and not by the rounded number of periods: 30 activations in 1500
    // with a period of 600 average 12. A trace without duration gives the plain count.
    f.averagePerPeriod = duration > 0.0 ? double(f.activations) * settings.period / duration : double(f.activations);
    double floodTime = 0.0;
    for (std::size_t i = 0; i < periods; ++i) {
        f.peakPerPeriod = std::max(f.peakPerPeriod, perPeriod[i]);
        if (perPeriod[i] > settings.floodPerPeriod) {
            ++f.floodPeriods;
            // The last period may be cut short and adds only the time it has. With a duration of
            // 1500 and a period of 600, a flood in the third period adds 300, a share of 20
            // percent.
            floodTime += std::min(settings.period, duration - double(i) * settings.period);
        }
    }
    f.floodShare = duration > 0.0 ? 100.0 * floodTime / duration : (f.floodPeriods > 0 ? 100.0 : 0.0);
    // Largest first, so the first topAlarms entries are the most active alarms. For 50, 30, 15 and
    // 5 activations and a top of 2, the share is 80 percent.
    std::sort(each.begin(), each.end(), std::greater<qint64>());
    qint64 top = 0;
    for (std::size_t i = 0; i < each.size() && int(i) < settings.topAlarms; ++i)
        top += each[i];
    f.topShare = f.activations > 0 ? 100.0 * double(top) / double(f.activations) : 0.0;

    // The bands must go in in the review's order, because bandOf's answer is used as an index into
    // this list.
    for (const ReviewSettings::Band& band : review.bands())
        f.byBand.append({band, 0, 0.0});
    for (const ReplayResult::Alarm& a : alarms)
        f.byBand[review.bandOf(a.priority)].activations += a.activations;
    // The targets are for the alarms as annunciated: here, not in the review of the configured ones.
    for (ReplayResult::BandShare& b : f.byBand) {
        b.share = f.activations > 0 ? 100.0 * double(b.activations) / double(f.activations) : 0.0;
        // Too much and too little both count as off target. Without activations no band is marked.
        b.offTarget = f.activations > 0 && std::abs(b.share - b.band.target) > review.tolerance();
    }
    return f;
}

// The result is written only after the whole trace has been read, so a failed or stopped run
// leaves it as it was.
bool Replay::run(QIODevice* trace, const std::vector<ReplayVariable>& variables, ReplayResult* result,
                 QString* error, const Progress& progress)
{
    // Names and values are in the order of the variables, so that a sample's variable index also
    // finds its variable, engine and range.
    QStringList names;
    std::vector<ReplayVariable::Values> values;
    names.reserve(int(variables.size()));
    for (const ReplayVariable& v : variables) {
        names << v.name;
        values.push_back(v.values);
    }
    const bool twice = std::any_of(variables.begin(), variables.end(), needsTraceSpan);
    // A sequential device has no size to tell, so progress then gets a total of 0.
    const qint64 size = trace->isSequential() ? 0 : trace->size();
    const qint64 total = twice ? 2 * size : size;

    // The trace's own range of each variable, where the project gives none.
    std::vector<double> low(variables.size(), std::numeric_limits<double>::infinity());
    // Starting from the opposite infinities, the first value sets both ends. A variable without a
    // usable value keeps low above high, which is tested when the engines are made.
    std::vector<double> high(variables.size(), -std::numeric_limits<double>::infinity());
    const int threads = m_threads > 0 ? m_threads : int(usableCores());
    // More parts than variables would leave some empty; at least one is kept even without
    // variables.
    const int parts = std::max(1, std::min(threads, int(variables.size())));
    if (twice) {
        if (trace->isSequential()) {
            *error = tr("the trace must be a file: a level alarm without a range needs the trace read twice");
            return false;
        }
        TraceReader reader(trace, names, values);
        if (m_chunkSize > 0)
            reader.setChunkSize(m_chunkSize);
        if (!reader.start()) {
            *error = reader.error();
            return false;
        }
        // A variable is in one part only: its low and high are written by one thread.
        const bool read = TraceScan(&reader, threads, parts)
                              .run(
                                  [&low, &high](int, const Batch& batch) {
                                      for (const TraceReader::Sample& s : batch)
                                          if (s.hasValue && s.quality != TraceReader::Quality::Bad) {
                                              const auto v = std::size_t(s.variable);
                                              low[v] = std::min(low[v], s.value);
                                              high[v] = std::max(high[v], s.value);
                                          }
                                  },
                                  [&progress, total](qint64 done) { return !progress || progress(done, total); });
        // False means either that the reader failed or that progress asked to stop; only the
        // reader can tell which.
        if (!read) {
            *error = reader.failed() ? reader.error() : tr("stopped");
            return false;
        }
        // The second pass needs the trace from its start again, with a new reader.
        trace->seek(0);
    }

    TraceReader reader(trace, names, values);
    if (m_chunkSize > 0)
        reader.setChunkSize(m_chunkSize);
    if (!reader.start()) {
        *error = reader.error();
        return false;
    }
    // The second pass reports its progress on top of the first: for a size of 100 it runs from 100
    // to 200 of 200.
    const qint64 offset = twice ? size : 0;
    // The periods count from the first time: the first chunks with a sample are replayed here, before the others.
    Batch first;
    const bool more = reader.read(&first, 1);
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }
    const double origin = reader.firstTime();

    // Areas in the order their first alarm comes.
    QHash<QString, int> areaIndex;
    QStringList areas;
    for (const ReplayVariable& v : variables)
        if (v.alarming)
            for (const ReplayVariable::Alarm& a : v.alarms)
                if (!areaIndex.contains(a.area)) {
                    areaIndex.insert(a.area, areas.size());
                    areas << a.area;
                }

    // One set of counts per part lets the parts count without locks. The vector has its final size
    // before the engines get pointers into it, and must not grow afterwards.
    std::vector<PeriodCounts> counts(static_cast<std::size_t>(parts));
    for (PeriodCounts& c : counts) {
        c.origin = origin;
        c.period = m_settings.period;
        c.byArea.resize(std::size_t(areas.size()));
    }
    std::vector<VariableReplay> engines;
    engines.reserve(variables.size());
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const ReplayVariable& v = variables[i];
        // The project's range comes first, then the one seen in the trace. Without either, both
        // ends are 0, which is later reported as no span.
        double spanLow = v.low, spanHigh = v.high;
        if (!v.hasRange) {
            spanLow = low[i] <= high[i] ? low[i] : 0.0;
            spanHigh = low[i] <= high[i] ? high[i] : 0.0;
        }
        std::vector<int> alarmAreas;
        // An area that no alarming variable uses has no index and gets -1.
        for (const ReplayVariable::Alarm& a : v.alarms)
            alarmAreas.push_back(areaIndex.value(a.area, -1));
        // This must be the same split as in the parallel pass, or two threads could write to the
        // same counts. With 4 parts, variable 9 belongs to part 1.
        engines.emplace_back(v, m_settings, spanLow, spanHigh, alarmAreas, &counts[i % std::size_t(parts)]);
        if (m_charts.contains(v.name))
            engines.back().chart(origin, m_buckets);
    }

    // These are the earliest samples and must go in before the parallel pass, as each engine takes
    // its samples in order.
    for (const TraceReader::Sample& s : first)
        engines[std::size_t(s.variable)].feed(s);
    qint64 samples = qint64(first.size());
    bool stopped = false;
    if (more) {
        // Part p holds the variables whose index is p modulo the parts, as the counts above.
        std::vector<Grouping> groups(static_cast<std::size_t>(parts), Grouping(parts, variables.size()));
        // Stopped is only true when the reader did not fail, so that a read error is reported as
        // itself further down.
        stopped = !TraceScan(&reader, threads, parts)
                       .run([&groups, &engines](int part,
                                                const Batch& batch) { groups[std::size_t(part)].add(batch, engines); },
                            [&progress, offset, total](qint64 done) {
                                return !progress || progress(offset + done, total);
                            })
            && !reader.failed();
        // Each group may still hold samples below its limit. They must reach the engines before
        // finish, and a group's sample count is complete only after this flush.
        for (Grouping& group : groups) {
            group.flush(engines);
            samples += group.samples();
        }
    }
    if (stopped) {
        *error = tr("stopped");
        return false;
    }
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }

    // The last time is only known once the whole trace has been read.
    const double end = reader.lastTime();
    ReplayResult& r = *result;
    r.settings = m_settings;
    r.start = origin;
    r.end = end;
    r.samples = samples;
    r.unknownVariables = reader.unknownVariables();
    r.variables = 0;
    r.alarms.clear();
    r.charts.clear();
    for (std::size_t i = 0; i < engines.size(); ++i) {
        VariableReplay& engine = engines[i];
        // Closes the engine at the trace's end before its chart and outcomes are taken.
        engine.finish(end);
        const ReplayVariable& v = variables[i];
        ReplayResult::Chart chart;
        const bool charted = m_charts.contains(v.name);
        if (charted)
            chart = engine.chartOutcome();
        for (int a = 0; a < engine.alarmCount(); ++a) {
            ReplayResult::Alarm alarm = engine.outcome(a);
            // A range from the project wins even if it is empty. A trace span counts only if it
            // has a width: a variable that held one value throughout has none.
            alarm.spanSource = v.hasRange ? ReplayResult::SpanSource::Project
                : alarm.spanHigh > alarm.spanLow ? ReplayResult::SpanSource::Trace
                                                 : ReplayResult::SpanSource::None;
            const ReplayVariable::Alarm& s = v.alarms[a];
            // Other choices for these two kinds do not fail the run. Each such alarm adds a
            // warning and still appears in the result.
            if ((s.kind == AlarmKind::Boolean && s.alarmOn != QLatin1String("High") && s.alarmOn != QLatin1String("Low"))
                || (s.kind == AlarmKind::BitArray && s.alarmOn != QLatin1String("Any")
                    && s.alarmOn != QLatin1String("All")))
                r.warnings << tr("%1 %2: the alarm-on choice \"%3\" is not one the replay knows; it raises nothing")
                                  .arg(v.name, s.type, s.alarmOn);
            // The chart refers to its alarms by their place in the result's list, so the size has
            // to be taken before the alarm is appended.
            if (charted)
                chart.alarms << r.alarms.size();
            r.alarms.append(alarm);
        }
        if (charted)
            r.charts.append(chart);
    }
    r.variables = int(variables.size());

    // The figures per area and for the project.
    r.areas.clear();
    // Project-wide counts, built up from the areas' sums in the loop below.
    std::vector<int> all;
    for (int a = 0; a < areas.size(); ++a) {
        std::vector<int> perPeriod;
        for (const PeriodCounts& c : counts) {
            const std::vector<int>& part = c.byArea[std::size_t(a)];
            // The parts' lists can differ in length, so the sum grows to the longest: 1, 2 and 0,
            // 0, 4 give 1, 2, 4.
            if (part.size() > perPeriod.size())
                perPeriod.resize(part.size(), 0);
            for (std::size_t i = 0; i < part.size(); ++i)
                perPeriod[i] += part[i];
        }
        if (perPeriod.size() > all.size())
            all.resize(perPeriod.size(), 0);
        for (std::size_t i = 0; i < perPeriod.size(); ++i)
            all[i] += perPeriod[i];
        QVector<ReplayResult::Alarm> inArea;
        for (const ReplayResult::Alarm& alarm : r.alarms)
            if (alarm.area == areas[a])
                inArea.append(alarm);
        ReplayResult::Figures f = figuresOf(inArea, perPeriod, origin, end, m_settings, m_review);
        f.area = areas[a];
        r.areas.append(f);
    }
    // Sorting by name has to wait until here, since the loop above finds an area's counts by its
    // original index.
    std::sort(r.areas.begin(), r.areas.end(),
              [](const ReplayResult::Figures& a, const ReplayResult::Figures& b) { return a.area < b.area; });
    // Worked out anew from all alarms and not from the areas' figures, as peaks, flood and top
    // shares cannot be added up.
    r.total = figuresOf(r.alarms, all, origin, end, m_settings, m_review);
    return true;
}

} // namespace vel::host
