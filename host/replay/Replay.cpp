#include "replay/Replay.h"

#include "pagehost/HeadlessPage.h"
#include "project/Project.h"
#include "replay/TraceReader.h"
#include "replay/VariableReplay.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

namespace vel::host {
namespace {

constexpr std::size_t batchSize = 1 << 16;
constexpr std::size_t queueDepth = 4;

using Batch = std::vector<TraceReader::Sample>;
using SharedBatch = std::shared_ptr<const Batch>;

// Batches for one worker; the reader waits while it is full, so memory stays bounded.
class BatchQueue
{
public:
    void push(SharedBatch batch)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_batches.size() < queueDepth; });
        m_batches.push_back(std::move(batch));
        m_changed.notify_all();
    }
    void close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }
    // False once closed and empty.
    bool pop(SharedBatch* batch)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_batches.empty() || m_closed; });
        if (m_batches.empty())
            return false;
        *batch = std::move(m_batches.front());
        m_batches.pop_front();
        m_changed.notify_all();
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SharedBatch> m_batches;
    bool m_closed = false;
};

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
    const auto periods = std::size_t(std::max(1.0, std::ceil(duration / settings.period)));
    // An activation at the very end counts in the last period.
    for (std::size_t i = periods; i < perPeriod.size(); ++i)
        perPeriod[periods - 1] += perPeriod[i];
    perPeriod.resize(periods, 0);
    f.perPeriod = QVector<int>(perPeriod.begin(), perPeriod.end());

    std::vector<qint64> each;
    for (const ReplayResult::Alarm& a : alarms) {
        f.activations += a.activations;
        each.push_back(a.activations);
    }
    f.averagePerPeriod = duration > 0.0 ? double(f.activations) * settings.period / duration : double(f.activations);
    double floodTime = 0.0;
    for (std::size_t i = 0; i < periods; ++i) {
        f.peakPerPeriod = std::max(f.peakPerPeriod, perPeriod[i]);
        if (perPeriod[i] > settings.floodPerPeriod) {
            ++f.floodPeriods;
            floodTime += std::min(settings.period, duration - double(i) * settings.period);
        }
    }
    f.floodShare = duration > 0.0 ? 100.0 * floodTime / duration : (f.floodPeriods > 0 ? 100.0 : 0.0);
    std::sort(each.begin(), each.end(), std::greater<qint64>());
    qint64 top = 0;
    for (std::size_t i = 0; i < each.size() && int(i) < settings.topAlarms; ++i)
        top += each[i];
    f.topShare = f.activations > 0 ? 100.0 * double(top) / double(f.activations) : 0.0;

    for (const ReviewSettings::Band& band : review.bands())
        f.byBand.append({band, 0, 0.0});
    for (const ReplayResult::Alarm& a : alarms)
        f.byBand[review.bandOf(a.priority)].activations += a.activations;
    // The targets are for the alarms as annunciated: here, not in the review of the configured ones.
    for (ReplayResult::BandShare& b : f.byBand) {
        b.share = f.activations > 0 ? 100.0 * double(b.activations) / double(f.activations) : 0.0;
        b.offTarget = f.activations > 0 && std::abs(b.share - b.band.target) > review.tolerance();
    }
    return f;
}

bool Replay::run(QIODevice* trace, const std::vector<ReplayVariable>& variables, ReplayResult* result,
                 QString* error, const Progress& progress)
{
    QStringList names;
    std::vector<ReplayVariable::Values> values;
    names.reserve(int(variables.size()));
    for (const ReplayVariable& v : variables) {
        names << v.name;
        values.push_back(v.values);
    }
    const bool twice = std::any_of(variables.begin(), variables.end(), needsTraceSpan);
    const qint64 size = trace->isSequential() ? 0 : trace->size();
    const qint64 total = twice ? 2 * size : size;

    // The trace's own range of each variable, where the project gives none.
    std::vector<double> low(variables.size(), std::numeric_limits<double>::infinity());
    std::vector<double> high(variables.size(), -std::numeric_limits<double>::infinity());
    if (twice) {
        if (trace->isSequential()) {
            *error = tr("the trace must be a file: a level alarm without a range needs the trace read twice");
            return false;
        }
        TraceReader reader(trace, names, values);
        if (!reader.start()) {
            *error = reader.error();
            return false;
        }
        Batch batch;
        batch.reserve(batchSize + 1024);
        bool more = true;
        while (more) {
            batch.clear();
            more = reader.read(&batch, batchSize);
            for (const TraceReader::Sample& s : batch)
                if (s.hasValue && s.quality != TraceReader::Quality::Bad) {
                    low[std::size_t(s.variable)] = std::min(low[std::size_t(s.variable)], s.value);
                    high[std::size_t(s.variable)] = std::max(high[std::size_t(s.variable)], s.value);
                }
            if (progress && !progress(reader.position(), total)) {
                *error = tr("stopped");
                return false;
            }
        }
        if (reader.failed()) {
            *error = reader.error();
            return false;
        }
        trace->seek(0);
    }

    TraceReader reader(trace, names, values);
    if (!reader.start()) {
        *error = reader.error();
        return false;
    }
    const qint64 offset = twice ? size : 0;
    Batch first;
    bool more = reader.read(&first, batchSize);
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

    const int cores = m_threads > 0 ? m_threads : int(std::max(1u, std::thread::hardware_concurrency()));
    const int workers = std::max(1, std::min(cores, int(variables.size())));
    std::vector<PeriodCounts> counts(static_cast<std::size_t>(workers));
    for (PeriodCounts& c : counts) {
        c.origin = origin;
        c.period = m_settings.period;
        c.byArea.resize(std::size_t(areas.size()));
    }
    std::vector<VariableReplay> engines;
    engines.reserve(variables.size());
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const ReplayVariable& v = variables[i];
        double spanLow = v.low, spanHigh = v.high;
        if (!v.hasRange) {
            spanLow = low[i] <= high[i] ? low[i] : 0.0;
            spanHigh = low[i] <= high[i] ? high[i] : 0.0;
        }
        std::vector<int> alarmAreas;
        for (const ReplayVariable::Alarm& a : v.alarms)
            alarmAreas.push_back(areaIndex.value(a.area, -1));
        engines.emplace_back(v, m_settings, spanLow, spanHigh, alarmAreas, &counts[i % std::size_t(workers)]);
        if (m_charts.contains(v.name))
            engines.back().chart(origin, m_buckets);
    }

    const auto replayBatch = [&engines](const Batch& batch) {
        for (const TraceReader::Sample& s : batch)
            engines[std::size_t(s.variable)].feed(s);
    };
    qint64 samples = qint64(first.size());
    bool stopped = false;
    if (workers == 1) {
        replayBatch(first);
        Batch batch;
        batch.reserve(batchSize + 1024);
        while (more && !stopped) {
            batch.clear();
            more = reader.read(&batch, batchSize);
            samples += qint64(batch.size());
            replayBatch(batch);
            stopped = progress && !progress(offset + reader.position(), total);
        }
    } else {
        std::vector<BatchQueue> queues(static_cast<std::size_t>(workers));
        std::vector<std::thread> threads;
        // Every worker sees every batch and replays the samples of its variables
        // (index modulo workers): the reading thread, the one that cannot be
        // shared, does nothing but read.
        for (int w = 0; w < workers; ++w)
            threads.emplace_back([&queues, &engines, w, workers] {
                SharedBatch batch;
                while (queues[std::size_t(w)].pop(&batch))
                    for (const TraceReader::Sample& s : *batch)
                        if (s.variable % workers == w)
                            engines[std::size_t(s.variable)].feed(s);
            });
        const auto dispatch = [&](Batch&& batch) {
            const SharedBatch shared = std::make_shared<const Batch>(std::move(batch));
            for (BatchQueue& q : queues)
                q.push(shared);
        };
        dispatch(std::move(first));
        while (more && !stopped) {
            Batch batch;
            batch.reserve(batchSize + 1024);
            more = reader.read(&batch, batchSize);
            samples += qint64(batch.size());
            dispatch(std::move(batch));
            stopped = progress && !progress(offset + reader.position(), total);
        }
        for (BatchQueue& q : queues)
            q.close();
        for (std::thread& t : threads)
            t.join();
    }
    if (stopped) {
        *error = tr("stopped");
        return false;
    }
    if (reader.failed()) {
        *error = reader.error();
        return false;
    }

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
        engine.finish(end);
        const ReplayVariable& v = variables[i];
        ReplayResult::Chart chart;
        const bool charted = m_charts.contains(v.name);
        if (charted)
            chart = engine.chartOutcome();
        for (int a = 0; a < engine.alarmCount(); ++a) {
            ReplayResult::Alarm alarm = engine.outcome(a);
            alarm.spanSource = v.hasRange ? ReplayResult::SpanSource::Project
                : alarm.spanHigh > alarm.spanLow ? ReplayResult::SpanSource::Trace
                                                 : ReplayResult::SpanSource::None;
            const ReplayVariable::Alarm& s = v.alarms[a];
            if ((s.kind == AlarmKind::Boolean && s.alarmOn != QLatin1String("High") && s.alarmOn != QLatin1String("Low"))
                || (s.kind == AlarmKind::BitArray && s.alarmOn != QLatin1String("Any")
                    && s.alarmOn != QLatin1String("All")))
                r.warnings << tr("%1 %2: the alarm-on choice \"%3\" is not one the replay knows; it raises nothing")
                                  .arg(v.name, s.type, s.alarmOn);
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
    std::vector<int> all;
    for (int a = 0; a < areas.size(); ++a) {
        std::vector<int> perPeriod;
        for (const PeriodCounts& c : counts) {
            const std::vector<int>& part = c.byArea[std::size_t(a)];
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
    std::sort(r.areas.begin(), r.areas.end(),
              [](const ReplayResult::Figures& a, const ReplayResult::Figures& b) { return a.area < b.area; });
    r.total = figuresOf(r.alarms, all, origin, end, m_settings, m_review);
    return true;
}

} // namespace vel::host
