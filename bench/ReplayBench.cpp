// The replay of a generated trace beside reading it and nothing else (with the
// same reader, on every core), beside a plain Python replay, and its peak
// memory at two trace lengths.
#include "project/Parallel.h"
#include "replay/Replay.h"
#include "replay/TraceReader.h"
#include "replay/TraceScan.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <thread>

#include <sys/resource.h>

using namespace vel::host;

namespace {

// Writes random-walk traces and times reading one alone, on one thread and on all usable cores,
// then its full replay and a Python script's replay of a separate trace. To compare peak memory at
// two lengths, the program starts itself again with --child, once for each trace. The variables
// configured here and the lines written by generate() have to agree: both count from Var0 up to
// the same number of variables, and the readers find samples by these names.
std::vector<ReplayVariable> variablesOf(int count)
{
    std::vector<ReplayVariable> out;
    for (int i = 0; i < count; ++i) {
        ReplayVariable v;
        v.name = QStringLiteral("Var%1").arg(i);
        v.type = QStringLiteral("double");
        v.alarming = true;
        v.values = ReplayVariable::Values::Number;
        v.hasRange = true;
        v.high = 100.0;
        for (const char* id : {"Hi", "Lo"}) {
            ReplayVariable::Alarm a;
            a.id = a.type = QString::fromLatin1(id);
            a.rising = a.id == QLatin1String("Hi");
            // The walks start at 50, between the two limits, so a variable has to drift by about
            // 10 before it reaches either alarm.
            a.limit = a.rising ? 60.0 : 40.0;
            a.deadband = 1.0;
            // Spreads the variables over ten areas: Var13 goes to Area3.
            a.area = QStringLiteral("Area%1").arg(i % 10);
            v.alarms.append(a);
        }
        out.push_back(v);
    }
    return out;
}

// A long-form trace: every variable a random walk, one sample each per second.
void generate(const QString& path, qint64 samples, int variables)
{
    std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::fputs("time,variable,value\n", f);
    // The fixed seed repeats the same walk, so for one number of variables a shorter trace is the
    // beginning of a longer one.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> step(-3.0, 3.0);
    std::vector<double> value(std::size_t(variables), 50.0);
    for (qint64 n = 0; n < samples; ++n) {
        // The variables take turns, so time never runs backwards: with 10000 variables, sample
        // 25003 is Var5003 at second 2. The number of variables must be above zero.
        const int v = int(n % variables);
        double& x = value[std::size_t(v)];
        // The clamped value is where the next step starts: 99.5 plus 2.3 is kept as 100. The file
        // gets two decimals, while the walk goes on with the full value.
        x = std::min(100.0, std::max(0.0, x + step(random)));
        std::fprintf(f, "%lld,Var%d,%.2f\n", static_cast<long long>(n / variables), v, x);
    }
    std::fclose(f);
}

// Reading alone: the replay's own reader on as many threads (or on this one), each part's values summed.
double readOnly(const QString& path, const std::vector<ReplayVariable>& variables, bool oneThread = false)
{
    QStringList names;
    std::vector<ReplayVariable::Values> values;
    for (const auto& v : variables) {
        names << v.name;
        // names and values are parallel lists; entry i of both describes the same variable.
        values.push_back(v.values);
    }
    QElapsedTimer timer;
    // Started after the lists are built, so the time covers opening the file, setting up the
    // reader and reading.
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    TraceReader reader(&file, names, values);
    const int threads = int(vel::host::usableCores());
    // One slot for each part, so parts add up without a lock.
    std::vector<double> sums(std::size_t(threads), 0.0);
    if (oneThread) {
        std::vector<TraceReader::Sample> batch;
        bool more = reader.start();
        while (more) {
            batch.clear();
            // A read that reports no more may still have delivered samples, so the batch is summed
            // before the loop tests the flag.
            more = reader.read(&batch, 1 << 16);
            for (const auto& s : batch)
                sums[0] += s.value;
        }
    } else if (reader.start()) {
        TraceScan(&reader, threads, threads).run([&sums](int part, const std::vector<TraceReader::Sample>& batch) {
            for (const auto& s : batch)
                sums[std::size_t(part)] += s.value;
        });
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Uses the sums so that the compiler cannot drop the work behind them. The generated values
    // lie between 0 and 100, so the branch is not taken for them.
    if (std::accumulate(sums.begin(), sums.end(), 0.0) < 0)
        std::puts("");
    return seconds;
}

double replay(const QString& path, const std::vector<ReplayVariable>& variables, qint64* activations)
{
    QElapsedTimer timer;
    // The clock starts before the file is opened, as in readOnly(), so that the ratio of the two
    // times compares the same span.
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    ReplayResult result;
    QString error;
    if (!Replay().run(&file, variables, &result, &error))
        std::fprintf(stderr, "%s\n", qPrintable(error));
    *activations = result.total.activations;
    return timer.nsecsElapsed() / 1e9;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux this is in kilobytes. It is a high-water mark that never falls while the process
    // lives, which is why main() gives each measured trace a process of its own.
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Takes the argument after name. The fallback applies when the name is absent or is the last
    // argument; text that is not a number gives 0.
    const auto option = [&args](const char* name, qint64 fallback) {
        const int at = args.indexOf(QString::fromLatin1(name));
        return at >= 0 && at + 1 < args.size() ? args[at + 1].toLongLong() : fallback;
    };
    const qint64 samples = option("--samples", 2000000);
    const int variables = int(option("--variables", 10000));
    // By default Python gets at most a million samples; its time is scaled up further down.
    const qint64 pythonSamples = option("--python-samples", std::min<qint64>(samples, 1000000));

    // A child replays one trace and prints its peak memory.
    if (args.contains(QStringLiteral("--child"))) {
        // The trace's path has to be the last argument. This branch comes before any trace is
        // generated, so that work does not enter the child's peak.
        qint64 activations = 0;
        replay(args.last(), variablesOf(variables), &activations);
        std::printf("%ld\n", peakKilobytes());
        return 0;
    }

    // Removes the directory and the traces in it when main() returns.
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.csv"));
    const QString half = dir.filePath(QStringLiteral("half.csv"));
    const QString small = dir.filePath(QStringLiteral("python.csv"));
    generate(trace, samples, variables);
    // This trace has a quarter of the samples: 500000 for the default 2000000.
    generate(half, samples / 4, variables);
    generate(small, pythonSamples, variables);
    const std::vector<ReplayVariable> configured = variablesOf(variables);

    const double readOnOne = readOnly(trace, configured, true);
    const double read = readOnly(trace, configured);
    qint64 activations = 0;
    const double replayed = replay(trace, configured, &activations);
    // Stays negative when the script cannot be started or exits with an error, and the report then
    // leaves out the Python line.
    double python = -1.0;
    {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(QStringLiteral("python3"),
                      {QCoreApplication::applicationDirPath() + QStringLiteral("/replay_reference.py"), small});
        // Scales linearly to the full trace: 30 s for 1000000 samples count as 60 s for 2000000.
        // The interpreter's start is part of the measured time and is scaled with it.
        if (process.waitForFinished(-1) && process.exitCode() == 0)
            python = timer.nsecsElapsed() / 1e9 * double(samples) / double(pythonSamples);
    }
    // Passes the number of variables on, so that the child configures the names found in the
    // trace. The child's whole output is read as one number; output that is not a number gives 0.
    const auto childPeak = [&](const QString& path) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("--variables"), QString::number(variables), path});
        child.waitForFinished(-1);
        return child.readAllStandardOutput().trimmed().toLong();
    };
    // The children run one after the other, each waited for without a time limit.
    const long peakHalf = childPeak(half);
    const long peakFull = childPeak(trace);

    std::printf("replay of %lld samples over %d variables (%lld activations)\n", static_cast<long long>(samples),
                variables, static_cast<long long>(activations));
    std::printf("%-44s %10.2f s   (as the dialog's pane reads it)\n", "reading the trace only, on one thread",
                readOnOne);
    std::printf("%-44s %10.2f s   on %zu threads\n", "reading the trace only", read, vel::host::usableCores());
    std::printf("%-44s %10.2f s   %.2fx reading (goal <= 1.5x)\n", "replay", replayed, replayed / read);
    if (python > 0)
        std::printf("%-44s %10.2f s   replay %.1fx faster (goal >= 20x; measured on %lld samples, scaled)\n",
                    "plain Python replay", python, python / replayed, static_cast<long long>(pythonSamples));
    std::printf("%-44s %10ld KiB at %lld samples, %ld KiB at %lld\n", "peak memory of the replay", peakHalf,
                static_cast<long long>(samples / 4), peakFull, static_cast<long long>(samples));
    return 0;
}
