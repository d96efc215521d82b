#pragma once

#include "replay/ReplayResult.h"
#include "replay/ReplaySettings.h"
#include "replay/ReplayVariable.h"
#include "review/ReviewSettings.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <vector>

class QIODevice;

namespace vel::host {

class HeadlessPage;
class Project;

// Replays a trace against the alarm settings of some variables: every core
// parses chunks of the trace, and as the variables are independent, each core
// replays its share of them. Memory does not grow with the trace's length.
class Replay
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::Replay)

public:
    // Answers false to stop.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    explicit Replay(const ReplaySettings& settings = ReplaySettings(),
                    const ReviewSettings& review = ReviewSettings());

    // 0: every core.
    void setThreads(int threads) { m_threads = threads; }
    // The bytes of a chunk of the trace; 0: the reader's. Tests cut the trace everywhere.
    void setChunkSize(std::size_t bytes) { m_chunkSize = bytes; }
    // The variables whose trace the result draws, in at most buckets steps.
    void setCharts(const QStringList& variables, int buckets = 480);

    // Every variable of the project as its dialog would show it.
    static std::vector<ReplayVariable> variablesOf(const Project& project, HeadlessPage& page);

    // On failure answers false with error naming the line and column. A level
    // alarm without the project's range needs the trace's own: then the trace
    // is read twice, so it must be a file.
    bool run(QIODevice* trace, const std::vector<ReplayVariable>& variables, ReplayResult* result, QString* error,
             const Progress& progress = Progress());

    // The figures of a group of alarms over the trace's periods.
    static ReplayResult::Figures figuresOf(const QVector<ReplayResult::Alarm>& alarms, std::vector<int> perPeriod,
                                           double start, double end, const ReplaySettings& settings,
                                           const ReviewSettings& review);

private:
    ReplaySettings m_settings;
    ReviewSettings m_review;
    int m_threads = 0;
    std::size_t m_chunkSize = 0;
    QStringList m_charts;
    int m_buckets = 480;
};

} // namespace vel::host
