/*
 * Checks the alarm replay from its smallest piece to the whole program. Hand-made points go
 * straight into one variable's replay, CSV text goes through the trace reader in many chunk sizes
 * and thread counts, and a generated trace is compared with a deliberately simple second
 * computation of the same counts. The fixture then writes a small project and trace to a temporary
 * folder, runs the replay command on them, and looks at exit codes, the JSON figures and the
 * rendered HTML. The expected numbers are worked out by hand from those inputs, so a change to a
 * shared builder, project or trace shifts expectations in several tests.
 */
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "replay/Replay.h"
#include "replay/ReplayCommand.h"
#include "replay/ReplayReport.h"
#include "replay/TraceReader.h"
#include "replay/TraceScan.h"
#include "replay/VariableReplay.h"

#include "tests/host/HostProgram.h"

#include <QApplication>
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>

using vel::host::AlarmKind;
using vel::host::Replay;
using vel::host::ReplayResult;
using vel::host::ReplaySettings;
using vel::host::ReplayVariable;
using vel::host::TraceReader;
using vel::host::TraceScan;
using vel::host::VariableReplay;
using Quality = TraceReader::Quality;

namespace {

// One sample of a hand-written series. Quality defaults to Good so that the case tables need to
// spell it out only where it matters; series are listed in ascending time.
struct Point
{
    double time;
    double value;
    Quality quality = Quality::Good;
};

// The direction follows from the id: Hi and HiHi trip at or above the limit, while an id other
// than these two gives a falling alarm that trips at or below it. The deadband is in percent of
// the variable's span, not in units of the value.
ReplayVariable::Alarm level(const char* id, double limit, double deadband)
{
    ReplayVariable::Alarm a;
    a.id = QString::fromLatin1(id);
    a.type = a.id;
    a.kind = AlarmKind::Level;
    a.rising = a.id == QLatin1String("HiHi") || a.id == QLatin1String("Hi");
    a.limit = limit;
    a.deadband = deadband;
    return a;
}

// Here the limit is the size of the change and seconds is the window it is measured over, so
// roc(5, 10) asks for a change of at least 5 within 10 s, up or down.
ReplayVariable::Alarm roc(double change, double seconds)
{
    ReplayVariable::Alarm a;
    a.id = a.type = QStringLiteral("ROC");
    a.kind = AlarmKind::RateOfChange;
    a.limit = change;
    a.seconds = seconds;
    return a;
}

// Covers the kinds that compare no limit. A kind other than Boolean and BitArray gets the id
// Status, which is how the BadStatus cases are built; they pass an empty alarm-on text. The invert
// and select masks matter to the bit array cases alone and stay 0 elsewhere.
ReplayVariable::Alarm choice(AlarmKind kind, const char* on, std::uint32_t invert = 0, std::uint32_t select = 0)
{
    ReplayVariable::Alarm a;
    a.kind = kind;
    a.id = a.type = kind == AlarmKind::Boolean ? QStringLiteral("Boolean")
        : kind == AlarmKind::BitArray          ? QStringLiteral("BitArray")
                                               : QStringLiteral("Status");
    a.alarmOn = QString::fromLatin1(on);
    a.invert = invert;
    a.select = select;
    return a;
}

// The range 0 to 100 makes one percent of deadband equal to one unit of the value, so the tables
// can be checked by eye: a limit of 10 with a deadband of 5 clears below 5. Alarms keep the order
// given, and the outcomes are compared by that index.
ReplayVariable variableWith(std::vector<ReplayVariable::Alarm> alarms, bool alarming = true)
{
    ReplayVariable v;
    v.name = QStringLiteral("V");
    v.type = QStringLiteral("double");
    v.alarming = alarming;
    v.values = ReplayVariable::Values::Number;
    v.hasRange = true;
    v.low = 0.0;
    v.high = 100.0;
    for (const auto& a : alarms)
        v.alarms.append(a);
    return v;
}

// Replays one variable without a trace file and returns one outcome per configured alarm, in their
// order. The low and high that the deadband is scaled by are passed separately from the variable,
// because a replay may also take them from the trace.
std::vector<ReplayResult::Alarm> replayed(const ReplayVariable& v, const std::vector<Point>& points, double end,
                                          const ReplaySettings& settings = ReplaySettings())
{
    VariableReplay replay(v, settings, v.low, v.high);
    // The 0 is the variable's index in the trace, as there is just one, and the final true says
    // that the sample carries a value, also for the samples of bad quality.
    for (const Point& p : points)
        replay.feed({p.time, p.value, 0, p.quality, true});
    // An alarm still active after the last point is counted up to this end. In the case of a
    // boolean on High, it is active from 1 to 2 and again from 3 to the end at 4, which gives the
    // expected 2 seconds.
    replay.finish(end);
    std::vector<ReplayResult::Alarm> out;
    for (int i = 0; i < replay.alarmCount(); ++i)
        out.push_back(replay.outcome(i));
    return out;
}

// One row of the table below. The two vectors of expectations run parallel to the alarms, so an
// alarm added to a row needs an entry in both.
struct KindCase
{
    const char* name;
    std::vector<ReplayVariable::Alarm> alarms;
    std::vector<Point> points;
    double end;
    std::vector<qint64> activations; // per alarm
    std::vector<double> inAlarm;     // per alarm, seconds
};

} // namespace

// Each row replays a short series against one or two alarms. For the deadband row, 10 at second 1
// activates, 9.9 and 5 hold because 5 is not below 10 - 5, and 4.99 at second 5 clears: one
// activation of 4 seconds.
TEST(ReplayKinds, EachKindActivatesAndClearsAsDocumented)
{
    const Quality bad = Quality::Bad;
    // For a rate of change the reference moves between samples too. With points 0, 3, 6 at 0, 5,
    // 10 s the change at 10 s is 6 - 0 and trips; at 15 s the reference becomes 3 and it clears
    // after 5 s. With 0, 10, 0 the value and the reference both change at 10 s and must be taken
    // together, or the old value 10 against the new reference 0 would add a false activation; the
    // one counted runs from 15 to 20 s.
    const std::vector<KindCase> cases = {
        {"HI without deadband: at the limit is active, just below clears",
         {level("Hi", 10, 0)}, {{0, 9}, {1, 10}, {2, 9.99}, {3, 10.5}, {4, 9}}, 5, {2}, {2.0}},
        {"HI with a deadband of 5 % of 0..100: stays active down to 5, clears below",
         {level("Hi", 10, 5)}, {{0, 9}, {1, 10}, {2, 9.9}, {3, 5}, {4, 10.5}, {5, 4.99}}, 6, {1}, {4.0}},
        {"LO mirrors HI", {level("Lo", 10, 0)}, {{0, 11}, {1, 10}, {2, 10.01}, {3, 9}}, 5, {2}, {3.0}},
        {"LO with its deadband above the limit",
         {level("LoLo", 10, 2)}, {{0, 11}, {1, 9}, {2, 11.5}, {3, 12.5}}, 4, {1}, {2.0}},
        {"rising through HI and HI_HI",
         {level("HiHi", 80, 0), level("Hi", 50, 0)}, {{0, 40}, {10, 60}, {20, 90}, {30, 60}, {40, 40}}, 50,
         {1, 1}, {10.0, 30.0}},
        {"a value holds until the next sample", {level("Hi", 10, 0)}, {{0, 20}, {100, 0}}, 200, {1}, {100.0}},
        {"rate of change over its window: the reference is the value the time before",
         {roc(5, 10)}, {{0, 0}, {5, 3}, {10, 6}}, 30, {1}, {5.0}},
        {"rate of change falling counts too", {roc(5, 10)}, {{0, 10}, {12, 4}}, 40, {1}, {10.0}},
        {"rate of change: a reference passing at a sample's time is no activation of its own",
         {roc(5, 10)}, {{0, 0}, {5, 10}, {10, 0}}, 30, {1}, {5.0}},
        {"rate of change exactly by the change", {roc(5, 10)}, {{0, 0}, {10, 5}}, 30, {1}, {10.0}},
        {"rate of change below the change", {roc(5, 10)}, {{0, 0}, {5, 2}, {10, 4.9}, {20, 9.8}}, 40, {0}, {0.0}},
        {"bad status while the quality is bad, and back",
         {choice(AlarmKind::BadStatus, "")}, {{0, 1}, {2, 1, bad}, {5, 1}, {7, 1, bad}}, 8, {2}, {4.0}},
        {"a bad sample's value does not trip a level alarm", {level("Hi", 10, 0)}, {{0, 1}, {1, 50, bad}, {2, 1}},
         3, {0}, {0.0}},
        {"boolean on High", {choice(AlarmKind::Boolean, "High")}, {{0, 0}, {1, 1}, {2, 0}, {3, 1}}, 4, {2}, {2.0}},
        {"boolean on Low", {choice(AlarmKind::Boolean, "Low")}, {{0, 0}, {1, 1}, {2, 0}}, 4, {2}, {3.0}},
        {"bit array Any of the selected bits", {choice(AlarmKind::BitArray, "Any", 0, 0xFF00)},
         {{0, 0x00FF}, {1, 0x0100}, {2, 0x8000}, {3, 0}}, 4, {1}, {2.0}},
        {"bit array All after the invert mask", {choice(AlarmKind::BitArray, "All", 0x1, 0x3)},
         {{0, 0x3}, {1, 0x2}, {2, 0x0}, {3, 0x2}}, 4, {2}, {2.0}},
        {"bit array Any with no bit selected never fires", {choice(AlarmKind::BitArray, "Any", 0xFFFF, 0)},
         {{0, 0}, {1, 0xFFFF}}, 2, {0}, {0.0}},
        {"bit array All with no bit selected never fires", {choice(AlarmKind::BitArray, "All", 0, 0)},
         {{0, 0}, {1, 0xFF}}, 2, {0}, {0.0}},
        {"an alarm-on choice the replay does not know raises nothing", {choice(AlarmKind::Boolean, "Sideways")},
         {{0, 0}, {1, 1}}, 2, {0}, {0.0}},
    };
    for (const KindCase& c : cases) {
        // For the bit array row with invert 0x1 and select 0x3, the value 0x2 becomes 0x3 and has
        // both bits set, while 0x3 becomes 0x2 and 0x0 becomes 0x1, which do not. It is therefore
        // active in seconds 1 to 2 and 3 to 4.
        const auto out = replayed(variableWith(c.alarms), c.points, c.end);
        // A wrong count must stop the test here, since the loop below uses the same index for the
        // outcomes and the expectations.
        ASSERT_EQ(out.size(), c.activations.size()) << c.name;
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].activations, c.activations[i]) << c.name << ", alarm " << i;
            EXPECT_DOUBLE_EQ(out[i].secondsInAlarm, c.inAlarm[i]) << c.name << ", alarm " << i;
        }
    }
}

// The first sample is both of bad quality and above the limit, so either alarm would have a reason
// to fire. With alarming off there are no outcomes, not outcomes with zero counts.
TEST(ReplayKinds, AlarmingOffRaisesNothing)
{
    const auto out = replayed(variableWith({level("Hi", 10, 0), choice(AlarmKind::BadStatus, "")}, false),
                              {{0, 50, Quality::Bad}, {1, 50}}, 2);
    EXPECT_TRUE(out.empty());
}

// Chattering, fleeting and stale are counted per activation, and one activation may count under
// several of them. The first part uses the default settings, the second tightens two of them on
// the same points.
TEST(ReplayKinds, ChatteringFleetingAndStaleAreCountedByTheSettings)
{
    // Active for 0.5 s every 10 s, five times: all chatter, all fleeting.
    std::vector<Point> points;
    for (int i = 0; i < 5; ++i) {
        // The starts fall at 0, 10, 20, 30 and 40 s, so three neighbours span 20 s, and each
        // activation can be placed in at least one such group, the first and last included.
        points.push_back({i * 10.0, 60});
        points.push_back({i * 10.0 + 0.5, 40});
    }
    points.push_back({100, 60}); // alone: not chattering
    points.push_back({100 + 86400, 40}); // and a day long: stale
    // The end lies well after the last clearing at 86500 s, so the day-long activation is measured
    // from its own two samples and not cut or stretched by the end of the replay.
    const auto out = replayed(variableWith({level("Hi", 50, 0)}), points, 200000);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].activations, 6);
    // The sixth start at 100 s has 30 and 40 s as its nearest neighbours. That group spans 70 s,
    // which is more than the default window, so the count stays at five.
    EXPECT_EQ(out[0].chattering, 5);
    EXPECT_EQ(out[0].fleeting, 5);
    EXPECT_EQ(out[0].stale, 1);
    EXPECT_DOUBLE_EQ(out[0].longestSeconds, 86400.0);

    // The same with 3 needed within 15 s: no three fall in one window.
    ReplaySettings strict;
    strict.chatterWindow = 15;
    // The short activations last 0.5 s, which is not less than 0.25 s, so none of them is fleeting
    // any more.
    strict.fleetingTime = 0.25;
    const auto fewer = replayed(variableWith({level("Hi", 50, 0)}), points, 200000, strict);
    EXPECT_EQ(fewer[0].chattering, 0);
    EXPECT_EQ(fewer[0].fleeting, 0);

    // Active for exactly the fleeting time is not fleeting.
    const auto second = replayed(variableWith({level("Hi", 50, 0)}), {{0, 60}, {1, 40}}, 2);
    EXPECT_EQ(second[0].fleeting, 0);
}

// Feeds the summary directly with finished alarms and counts per period, so the rules for floods,
// averages, top share and priority bands are tested without a replay. The span of 1200 s is two
// periods of 600 s.
TEST(ReplayFigures, FloodsAndTheTopAlarmsShareCountAsDocumented)
{
    // Ten alarms with 2 activations and one with 1; 10 activations in the first period, 11 in the second.
    QVector<ReplayResult::Alarm> alarms(11);
    // The activations add up to 10 * 2 + 1 = 21, the same as the period counts 10 + 11 passed
    // below. Keep both sums equal when changing either, as the figures are drawn from both
    // descriptions of one replay.
    for (int i = 0; i < alarms.size(); ++i) {
        alarms[i].activations = i < 10 ? 2 : 1;
        alarms[i].priority = i < 10 ? 100 : 900;
    }
    const ReplaySettings settings;
    const auto f = Replay::figuresOf(alarms, {10, 11}, 0.0, 1200.0, settings, vel::host::ReviewSettings());
    EXPECT_EQ(f.activations, 21);
    EXPECT_EQ(f.floodPeriods, 1); // more than 10, not 10
    EXPECT_DOUBLE_EQ(f.floodShare, 50.0);
    EXPECT_EQ(f.peakPerPeriod, 11);
    EXPECT_DOUBLE_EQ(f.averagePerPeriod, 10.5);
    // The top share covers the ten most frequent alarms. An eleventh with a single activation is
    // needed to tell it from 100 percent: 20 of 21 remain.
    EXPECT_DOUBLE_EQ(f.topShare, 100.0 * 20 / 21);
    ASSERT_EQ(f.byBand.size(), 3);
    // Bands are ordered from low to high priority: the ten alarms of priority 100 fall into the
    // first, the one of priority 900 into the third.
    EXPECT_EQ(f.byBand[0].activations, 20);
    EXPECT_EQ(f.byBand[2].activations, 1);
}

// The replay tries larger deadbands on an alarm that chatters and suggests one that ends it. Three
// outcomes are told apart: a deadband found, nothing to suggest, and a search in which no
// candidate helped.
TEST(ReplayKinds, ASuggestedDeadbandEndsTheChattering)
{
    // A level wandering 1.5 around the limit 50 every 4 s: chatters with 0 and with 1 % of 0..100, not with 2 %.
    std::vector<Point> points;
    // Even samples are 51.5 and odd ones 48.5. With 1 percent the alarm clears below 49, so 48.5
    // still clears it; with 2 percent it clears below 48, so it stays active from the first sample
    // on.
    for (int i = 0; i < 60; ++i)
        points.push_back({i * 2.0, i % 2 ? 48.5 : 51.5});
    const auto out = replayed(variableWith({level("Hi", 50, 0)}), points, 120);
    ASSERT_EQ(out.size(), 1u);
    // Sixty samples alternate and begin above the limit, which gives thirty activations without a
    // deadband. With the suggested one a single activation is left, running to the end.
    EXPECT_EQ(out[0].activations, 30);
    EXPECT_TRUE(out[0].suggested);
    EXPECT_DOUBLE_EQ(out[0].suggestion.deadband, 2.0);
    EXPECT_EQ(out[0].suggestion.activations, 1);

    // Nothing to suggest where it does not chatter, and none when no candidate helps.
    const auto calm = replayed(variableWith({level("Hi", 50, 5)}), points, 120);
    EXPECT_FALSE(calm[0].suggested);
    std::vector<Point> wild;
    for (int i = 0; i < 60; ++i)
        wild.push_back({i * 2.0, i % 2 ? 0.0 : 100.0});
    const auto hopeless = replayed(variableWith({level("Hi", 50, 0)}), wild, 120);
    // The suggestion is present but its deadband is negative, which marks that the search ran and
    // no candidate ended the chattering. Code that uses a suggestion has to check the sign and not
    // the flag alone.
    EXPECT_TRUE(hopeless[0].suggested);
    EXPECT_LT(hopeless[0].suggestion.deadband, 0.0);
}

namespace {

// The expected error is only the beginning of the message, normally the line and column, so the
// wording behind it can change without touching the table.
struct ReaderCase
{
    const char* name;
    QByteArray csv;
    QString error; // empty: reads
};

// How a test reads a trace: on this thread or on several, in chunks of the reader's size or cut small.
struct Reading
{
    const char* name;
    std::size_t chunk; // 0: the reader's
    int threads;       // 0: read() on this thread
};

// Cut after every line, after a few bytes, and on threads that finish them out of order.
const std::vector<Reading> readings = {
    {"read() whole", 0, 0},         {"read() a line a chunk", 1, 0},       {"read() 5 bytes a chunk", 5, 0},
    {"4 threads, a line a chunk", 1, 4}, {"3 threads, 7 bytes a chunk", 7, 3}, {"16 threads whole", 0, 16},
};

// Reads a whole trace in the given manner and returns the reader's error, empty on success.
// Samples are appended to what the vector already holds, while the unknown names and the span are
// overwritten; a caller that reuses its vector must clear it first.
QString readAll(const QByteArray& csv, std::vector<TraceReader::Sample>* samples, QStringList* unknown = nullptr,
                const Reading& how = readings.front(), std::pair<double, double>* span = nullptr)
{
    QBuffer buffer;
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    // A sample's variable is the position in this list: A is 0, B is 1, Flag is 2. The second list
    // gives the way each one's values are parsed, so B takes bit masks such as 0x0100 and Flag
    // takes truth values.
    TraceReader reader(&buffer, {"A", "B", "Flag"},
                       {ReplayVariable::Values::Number, ReplayVariable::Values::Bits, ReplayVariable::Values::Boolean});
    if (how.chunk > 0)
        reader.setChunkSize(how.chunk);
    if (how.threads > 0) {
        // One part: the samples in the trace's order, as read() gives them.
        if (reader.start())
            TraceScan(&reader, how.threads, 1).run([samples](int, const std::vector<TraceReader::Sample>& batch) {
                samples->insert(samples->end(), batch.begin(), batch.end());
            });
    } else {
        std::vector<TraceReader::Sample> batch;
        bool more = reader.start();
        // The batch is stored before the loop looks at the result of the read, so samples that
        // arrive together with the final false, at the end or before a fault, are not lost.
        while (more) {
            batch.clear();
            more = reader.read(&batch, 2);
            samples->insert(samples->end(), batch.begin(), batch.end());
        }
    }
    // Both are asked for after the reading has finished, because unknown names and the last time
    // can turn up as late as the last line.
    if (unknown)
        *unknown = reader.unknownVariables();
    if (span)
        *span = {reader.firstTime(), reader.lastTime()};
    return reader.error();
}

// The form of std::equal with both ends also compares the lengths, so a missing or an extra sample
// counts as a difference. Values are compared exactly: the same text must give the same number
// however the trace was cut. A value of NaN would differ from itself here.
bool sameSamples(const std::vector<TraceReader::Sample>& a, const std::vector<TraceReader::Sample>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.time == y.time && x.value == y.value && x.variable == y.variable && x.quality == y.quality
            && x.hasValue == y.hasValue;
    });
}

} // namespace

// Lines count from 1 with the header included, and columns count fields, not characters: in the
// record 11,A,x1 the fault is in column 3. The rows marked as reading sit close to the faulty
// ones, such as a mask of exactly 32 bits beside 0x100000000, which needs 33.
TEST(TraceReading, BadInputIsNamedByLineAndColumn)
{
    const std::vector<ReaderCase> cases = {
        {"time going backwards", "time,variable,value\n10,A,1\n9,A,2\n", "line 3, column 1:"},
        {"not a time", "time,variable,value\n10,A,1\nnoon,A,2\n", "line 3, column 1:"},
        {"not a number", "time,variable,value\n10,A,1\n11,A,x1\n", "line 3, column 3:"},
        {"a malformed quality", "time,variable,value,quality\n10,A,1,good\n11,A,1,sort of\n", "line 3, column 4:"},
        {"a quality code out of range", "time,variable,value,quality\n10,A,1,256\n", "line 2, column 4:"},
        {"a good sample without a value", "time,variable,value,quality\n10,A,,good\n", "line 2, column 3:"},
        {"a point in a decimal-comma file", "time;variable;value\n10;A;1.5\n", "line 2, column 3:"},
        {"wide: not a number in the third column", "time,A,B\n0,1,2\n1,2,zwei\n", "line 3, column 3:"},
        {"wide: more fields than the header", "time,A\n0,1,2\n", "line 2, column 3:"},
        {"not a truth value", "time,variable,value\n0,Flag,maybe\n", "line 2, column 3:"},
        {"a bit array wider than 32 bits", "time,variable,value\n0,B,0x100000000\n", "line 2, column 3:"},
        {"reads: a bit array of 32 bits", "time,variable,value\n0,B,0xFFFF0000\n1,B,65536\n", ""},
        {"reads: the same time written otherwise", "time,variable,value\n10,A,1\n10.0,A,2\n", ""},
        {"reads: decimal commas", "time;variable;value\n10,5;A;1,5\n", ""},
        {"reads: a bad sample without a value", "time,variable,value,quality\n10,A,,bad\n", ""},
        {"reads: blank lines, CRLF and quotes", "time,variable,value\r\n\r\n10,\"A\",1\r\n", ""},
    };
    for (const ReaderCase& c : cases) {
        std::vector<TraceReader::Sample> samples;
        // The plain reading on this thread sets the message that the others are measured by.
        const QString error = readAll(c.csv, &samples);
        if (c.error.isEmpty())
            EXPECT_TRUE(error.isEmpty()) << c.name << ": " << error.toStdString();
        else
            EXPECT_TRUE(error.startsWith(c.error)) << c.name << ": " << error.toStdString();
        // The complete message has to match, not just its beginning, so a reader that counts lines
        // per chunk must carry them over to the position in the file. For the rows that read, this
        // compares two empty errors.
        for (const Reading& how : readings) {
            std::vector<TraceReader::Sample> cut;
            EXPECT_EQ(readAll(c.csv, &cut, nullptr, how), error) << c.name << ", " << how.name;
        }
    }
}

// With several threads a later chunk may meet its fault before an earlier one is done. The fault
// reported must still be the first in the file, and a time going backwards may only show when the
// end of one chunk is compared with the start of the next.
TEST(TraceReading, ChunksCutAnywhereReportTheFirstFaultInTheFile)
{
    // Filler that every cut leaves whole: the faults sit in chunks far apart.
    QByteArray good;
    // The filler holds 40 records at the times 20 to 59. Times before it in a case must stay at or
    // below 20 and good ones after it at or above 59, or the filler itself would become the fault.
    for (int t = 20; t < 60; ++t)
        good += QByteArray::number(t) + ",A," + QByteArray::number(t % 7) + "\n";
    const std::vector<ReaderCase> cases = {
        {"backwards across a cut", "time,variable,value\n10,A,1\n11,A,2\n10.5,A,3\n", "line 4, column 1: the time 10.5"},
        {"backwards in a later record of the same time text",
         "time,variable,value\n10,A,1\n9,A,2\n9,A,3\n", "line 3, column 1:"},
        {"a bad value before a later time going backwards", "time,variable,value\n10,A,1\n11,A,x\n" + good + "5,A,1\n",
         "line 3, column 3:"},
        {"backwards before a later bad value", "time,variable,value\n10,A,1\n9,A,1\n" + good + "70,A,y\n",
         "line 3, column 1:"},
        {"backwards and a bad value on one record", "time,variable,value\n10,A,1\n9,A,x\n", "line 3, column 1:"},
        {"after blank lines and CRLF", "\r\ntime,variable,value\r\n\r\n10,A,1\r\n" + good + "\r\n70,A,zz\r\n",
         "line 46, column 3: \"zz\""},
        {"wide form: more fields, late", "time;A;B\n0;1,5;2\n" + QByteArray(good).replace(",A,", ";") + "60;1;2;3\n",
         "line 43, column 4:"},
        {"wide form: a zoned time before the one before",
         "time;A\n2024-03-01T12:00:00Z;1,5\n2024-03-01T12:00:01+01:00;2\n", "line 3, column 1:"},
    };
    for (const ReaderCase& c : cases)
        for (const Reading& how : readings) {
            std::vector<TraceReader::Sample> samples;
            const QString error = readAll(c.csv, &samples, nullptr, how);
            EXPECT_TRUE(error.startsWith(c.error)) << c.name << ", " << how.name << ": " << error.toStdString();
        }
    // Every cut of a short trace, so that a chunk may also begin with blank lines.
    const ReaderCase blanks = {"blank lines, then backwards", "time,variable,value\n10,A,1\n\n\n9,A,2\n\n11,A,3\n",
                               "line 5, column 1:"};
    // Starts at 1 because a chunk of 0 means the reader's own size in readAll, and goes up to the
    // full length, where nothing is cut any more.
    for (std::size_t chunk = 1; chunk <= std::size_t(blanks.csv.size()); ++chunk)
        for (int threads : {0, 3}) {
            std::vector<TraceReader::Sample> samples;
            const QString error = readAll(blanks.csv, &samples, nullptr, {"", chunk, threads});
            EXPECT_TRUE(error.startsWith(blanks.error)) << chunk << " bytes, " << threads << " threads: "
                                                        << error.toStdString();
        }
}

// The long form has one sample per record and names the variable in it; the wide form has a column
// per variable. Both must end up as the same kind of samples, ordered as they stand in the text.
TEST(TraceReading, BothFormsGiveTheSamplesAndListUnknownVariablesOnce)
{
    std::vector<TraceReader::Sample> samples;
    QStringList unknown;
    EXPECT_EQ(readAll("time;A;Ghost;B;Flag\n2024-03-01T12:00:00Z;1,5;7;0x0100;true\n"
                      "2024-03-01T13:00:00.5+01:00;;8;3;0\n",
                      &samples, &unknown),
              QString());
    // The first record gives A, B and Flag, the second B and Flag, which is five. Ghost's cells
    // hold values in both records but yield no samples, as the reader was not given that name.
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_DOUBLE_EQ(samples[0].time, 1709294400.0);
    EXPECT_DOUBLE_EQ(samples[0].value, 1.5);
    EXPECT_DOUBLE_EQ(samples[1].value, 256.0);
    EXPECT_DOUBLE_EQ(samples[2].value, 1.0);
    // The empty cell of A is no sample; the offset +01:00 makes it 12:00:00.5 UTC.
    EXPECT_EQ(samples[3].variable, 1);
    EXPECT_DOUBLE_EQ(samples[3].time, 1709294400.5);
    EXPECT_EQ(unknown, QStringList{"Ghost"});

    // Only the samples need clearing, since readAll replaces the unknown names. Ghost occurs in
    // two records and is listed once; the numeric codes 192 and 64 are read as good and uncertain.
    samples.clear();
    EXPECT_EQ(readAll("time,variable,value,quality\n1,A,2,192\n2,Ghost,1,\n3,Ghost,1,\n4,A,3,bad\n5,A,4,64\n",
                      &samples, &unknown),
              QString());
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].quality, Quality::Good);
    EXPECT_EQ(samples[1].quality, Quality::Bad);
    EXPECT_EQ(samples[2].quality, Quality::Uncertain);
    EXPECT_EQ(unknown, QStringList{"Ghost"});

    // Cut anywhere, on any thread count: the same samples, and the unknown names in the order first met.
    QByteArray longForm = "time,variable,value,quality\n";
    QByteArray wideForm = "time;A;Zed;B;Flag;Alpha\n";
    // The long form meets Zed at 11 and Alpha not before 17, and the wide header also has Zed
    // first, so a list sorted by name would fail. On several threads, a chunk with Alpha may well
    // be finished before the one with Zed.
    for (int t = 0; t < 40; ++t) {
        longForm += QByteArray::number(t) + ",A," + QByteArray::number(t * 0.25) + ",192\n";
        if (t == 11)
            longForm += "11,Zed,1,\n";
        if (t == 17)
            longForm += "17,Alpha,1,\n17,Zed,2,\n";
        // The quotes around B have to be removed before the name is looked up, or it would count
        // as unknown. Every fifth record is of bad quality, so that the comparison of samples
        // covers the quality too.
        longForm += QByteArray::number(t) + ",\"B\"," + QByteArray::number(t) + (t % 5 ? ",good\n" : ",bad\n");
        // Seconds run from 10 to 49, two digits throughout, so the times keep rising whatever the
        // fraction after the comma is: 19,9 is followed by 20,10. The Zed column stays empty in
        // each record but is still expected among the unknown names.
        wideForm += "2024-03-01T12:00:" + QByteArray::number(10 + t) + "," + QByteArray::number(t) + "Z;"
            + QByteArray::number(t) + ",5;;" + QByteArray::number(t) + ";" + (t % 2 ? "true" : "0") + ";1\n";
    }
    for (const QByteArray& csv : {longForm, wideForm}) {
        std::vector<TraceReader::Sample> whole;
        QStringList names;
        ASSERT_EQ(readAll(csv, &whole, &names), QString());
        // The long form gives A and B for 40 times, which is 80; the wide form adds Flag, which is
        // 120.
        ASSERT_EQ(whole.size(), csv == longForm ? 80u : 120u);
        EXPECT_EQ(names, csv == longForm ? QStringList({"Zed", "Alpha"}) : QStringList({"Zed", "Alpha"}));
        const double first = whole.front().time;
        const double last = whole.back().time;
        for (const Reading& how : readings) {
            std::vector<TraceReader::Sample> cut;
            QStringList cutNames;
            // The first and last time are held against the samples of the uncut reading, which
            // works because the trace begins and ends with records of known variables.
            std::pair<double, double> span;
            EXPECT_EQ(readAll(csv, &cut, &cutNames, how, &span), QString()) << how.name;
            EXPECT_TRUE(sameSamples(cut, whole)) << how.name;
            EXPECT_EQ(cutNames, names) << how.name;
            EXPECT_EQ(span, std::make_pair(first, last)) << how.name;
        }
    }
}

// A reader that guesses the next name from the previous records must still compare it whole: T1
// begins T10, and T begins the other three. A wrong match would give a sample to another variable
// without an error.
TEST(TraceReading, AVariableIsFoundByItsWholeNameWhateverTheOrder)
{
    // The order of the names changes from time to time, and one name begins another.
    const QStringList names = {"T1", "T10", "T100", "T"};
    // The first two orders are the same, so a pattern can settle before the third breaks it, and
    // the last two leave names out. The whole sequence is run through three times.
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {0, 1, 2, 3}, {2, 1, 0, 3}, {1, 0, 3, 2}, {0, 2, 1}, {3, 0}};
    QByteArray csv = "time,variable,value\n";
    std::vector<int> expected;
    for (std::size_t t = 0; t < orders.size() * 3; ++t)
        for (int v : orders[t % orders.size()]) {
            // The value written is the variable's own index, so a sample attached to the wrong
            // variable shows in the variable and one with a wrong value shows in the value.
            csv += QByteArray::number(int(t)) + "," + names[v].toLatin1() + "," + QByteArray::number(v) + "\n";
            expected.push_back(v);
        }
    for (const Reading& how : readings) {
        // The buffer works on the CSV text itself, which must not change from here on. Each
        // reading gets a new buffer and a new reader, so it starts at the beginning.
        QBuffer buffer(&csv);
        buffer.open(QIODevice::ReadOnly);
        TraceReader reader(&buffer, names, std::vector<ReplayVariable::Values>(4, ReplayVariable::Values::Number));
        if (how.chunk > 0)
            reader.setChunkSize(how.chunk);
        std::vector<TraceReader::Sample> samples;
        ASSERT_TRUE(reader.start());
        // Unlike readAll, this goes through the scan for every reading; those with 0 threads run
        // it on one. A single part again keeps the samples in the trace's order for the comparison
        // by index.
        TraceScan(&reader, std::max(1, how.threads), 1).run([&samples](int, const std::vector<TraceReader::Sample>& b) {
            samples.insert(samples.end(), b.begin(), b.end());
        });
        ASSERT_EQ(samples.size(), expected.size()) << how.name;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples[i].variable, expected[i]) << how.name << ", sample " << i;
            EXPECT_EQ(samples[i].value, double(expected[i])) << how.name << ", sample " << i;
        }
    }
}

namespace {

// What the replay should count, computed the plain way from the whole series.
struct Reference
{
    qint64 activations = 0;
    qint64 chattering = 0;
    double inAlarm = 0.0;
    // Times of the activations in ascending order. The chatter count below needs them, and the
    // test sorts them into periods.
    std::vector<double> starts;
};

// A second, independent computation of a level alarm that holds the whole series in memory. Keep
// it plain and apart from the code it checks, or both could share a mistake. The band is in units
// of the value, so the caller converts the percentage first.
Reference referenceLevel(const std::vector<Point>& series, double limit, double band, bool rising, double end,
                         const ReplaySettings& s)
{
    Reference r;
    bool active = false;
    double since = 0.0;
    for (const Point& p : series) {
        // Reaching the limit activates, but clearing needs a value strictly beyond the band. For a
        // rising limit of 60 with a band of 0.5, 60 activates, 59.5 holds and 59.4 clears.
        const bool over = rising ? p.value >= limit : p.value <= limit;
        const bool back = rising ? p.value < limit - band : p.value > limit + band;
        if (!active && over) {
            active = true;
            since = p.time;
            r.starts.push_back(p.time);
        } else if (active && back) {
            active = false;
            r.inAlarm += p.time - since;
        }
    }
    // The last activation has no clearing sample, so its time runs to the end of the trace.
    if (active)
        r.inAlarm += end - since;
    r.activations = qint64(r.starts.size());
    const int n = int(r.starts.size());
    for (int k = 0; k < n; ++k) {
        bool chatters = false;
        // An activation chatters when some run of chatterCount consecutive starts that contains it
        // fits into the window. With a count of 3, activation 4 is tried in the runs 2 to 4, 3 to
        // 5 and 4 to 6. Runs that would begin before the first start are cut off here, those that
        // pass the last one are refused below.
        for (int first = std::max(0, k - s.chatterCount + 1); first <= k && !chatters; ++first) {
            const int last = first + s.chatterCount - 1;
            chatters = last < n && r.starts[std::size_t(last)] - r.starts[std::size_t(first)] <= s.chatterWindow;
        }
        r.chattering += chatters;
    }
    return r;
}

} // namespace

// Compares the full replay with the reference for several thread counts and chunk sizes. The
// results must not depend on either, down to the count in each period.
TEST(ReplayRun, AGeneratedTraceGivesTheReferenceCountsOnEveryThreadCount)
{
    constexpr int variables = 7;
    constexpr int steps = 3000;
    // A fixed seed gives the same trace on every run, so a failure can be repeated.
    QRandomGenerator random(42);
    std::vector<std::vector<Point>> series(variables);
    QByteArray csv = "time,variable,value\n";
    std::vector<double> value(variables, 50.0);
    for (int t = 0; t < steps; ++t)
        for (int v = 0; v < variables; ++v) {
            // At time 0 each variable gets a sample, which fixes the expected start at 0. Later
            // about a third are left out, and a skipped variable keeps its value for its next
            // step.
            if (random.bounded(3) == 0 && t > 0)
                continue; // not every variable at every time
            // The step is between -4 and 4, and the clamp keeps the walk within 0 to 100. Starting
            // from 50 it can cross both limits, 40 and 60, many times.
            value[std::size_t(v)] = std::clamp(value[std::size_t(v)] + random.bounded(8.0) - 4.0, 0.0, 100.0);
            series[std::size_t(v)].push_back({double(t), value[std::size_t(v)]});
            // Seventeen significant digits bring a double back exactly. With fewer, a value close
            // to a limit could fall on the other side of it in the replay than in the reference.
            csv += QByteArray::number(t) + ",V" + QByteArray::number(v) + ","
                + QByteArray::number(value[std::size_t(v)], 'g', 17) + "\n";
        }
    std::vector<ReplayVariable> configured;
    for (int v = 0; v < variables; ++v) {
        // The HI deadband grows from 0 to 3 percent over the seven variables, so the first
        // chatters most easily and the band is tested at several widths.
        ReplayVariable rv = variableWith({level("Hi", 60, v * 0.5), level("Lo", 40, 1)});
        rv.name = QStringLiteral("V%1").arg(v);
        rv.hasRange = v % 2 == 0; // the others take the trace's own range: two passes
        rv.alarms[0].area = QStringLiteral("A%1").arg(v % 3);
        rv.alarms[1].area = QStringLiteral("A%1").arg(v % 3);
        configured.push_back(rv);
    }
    const ReplaySettings settings;
    // The expected end is the time of the last step, which relies on at least one of the seven
    // variables having a sample there. After a change of the seed or of the skipping, check that
    // this still holds.
    const double end = steps - 1;
    // Chunks of a line each, of a few lines, of the reader's size.
    const std::vector<std::pair<int, std::size_t>> runs = {{1, 0}, {3, 0}, {16, 0}, {3, 1}, {7, 61}, {4, 4096}};
    for (const auto& [threads, chunk] : runs) {
        QBuffer buffer(&csv);
        buffer.open(QIODevice::ReadOnly);
        Replay replay(settings);
        replay.setThreads(threads);
        replay.setChunkSize(chunk);
        ReplayResult result;
        QString error;
        ASSERT_TRUE(replay.run(&buffer, configured, &result, &error)) << error.toStdString();
        EXPECT_EQ(result.samples, qint64(csv.count('\n') - 1)) << "threads " << threads << ", chunk " << chunk;
        EXPECT_EQ(result.start, 0.0);
        EXPECT_EQ(result.end, end);
        ASSERT_EQ(result.alarms.size(), 2 * variables);
        // A partial period at the end counts as one: 2999 s in periods of 600 s make five.
        std::vector<int> periods(std::size_t(std::ceil(end / settings.period)), 0);
        qint64 total = 0;
        for (int v = 0; v < variables; ++v) {
            // The bounds start reversed, so the first sample replaces at least one of them and the
            // clamped values settle both. They give the span that the trace itself shows.
            double low = 100, high = 0;
            for (const Point& p : series[std::size_t(v)]) {
                low = std::min(low, p.value);
                high = std::max(high, p.value);
            }
            // Even variables have the range 0 to 100. Odd ones have none, so their percentage
            // applies to the span seen in the trace, which is known only after the whole of it has
            // been read.
            const double span = v % 2 == 0 ? 100.0 : high - low;
            for (int a = 0; a < 2; ++a) {
                const ReplayVariable::Alarm& alarm = configured[std::size_t(v)].alarms[a];
                const Reference ref = referenceLevel(series[std::size_t(v)], alarm.limit,
                                                     alarm.deadband / 100.0 * span, alarm.rising, end, settings);
                // Alarms come out in the order of the configured variables, two for each, with HI
                // before LO.
                const ReplayResult::Alarm& got = result.alarms[2 * v + a];
                EXPECT_EQ(got.variable, configured[std::size_t(v)].name);
                EXPECT_EQ(got.activations, ref.activations) << "V" << v << " alarm " << a << " threads " << threads << ", chunk " << chunk;
                EXPECT_EQ(got.chattering, ref.chattering) << "V" << v << " alarm " << a;
                // The durations are sums of many parts and may differ in the last digits with the
                // order of adding; the counts above are compared exactly.
                EXPECT_NEAR(got.secondsInAlarm, ref.inAlarm, 1e-6) << "V" << v << " alarm " << a;
                EXPECT_EQ(got.spanSource, v % 2 == 0 ? ReplayResult::SpanSource::Project : ReplayResult::SpanSource::Trace);
                // A start exactly at the end belongs to the last period. With an end of 1200 s and
                // two periods, a start at 1200 would otherwise get index 2, one past the vector.
                for (double start : ref.starts)
                    ++periods[std::min(periods.size() - 1, std::size_t(start / settings.period))];
                total += ref.activations;
            }
        }
        EXPECT_EQ(result.total.activations, total);
        EXPECT_EQ(result.total.perPeriod, QVector<int>(periods.begin(), periods.end()));
        EXPECT_EQ(result.total.peakPerPeriod, *std::max_element(periods.begin(), periods.end()));
        EXPECT_NEAR(result.total.averagePerPeriod, double(total) * settings.period / end, 1e-9);
        // As in the figures test, a period counts as a flood only when it has more activations
        // than the limit, not when it just meets it.
        int floods = 0;
        for (int c : periods)
            floods += c > settings.floodPerPeriod;
        EXPECT_EQ(result.total.floodPeriods, floods);
        ASSERT_EQ(result.areas.size(), 3);
        // Both alarms of a variable share one area and none is left without, so the areas together
        // must give the total.
        qint64 byArea = 0;
        for (const auto& area : result.areas)
            byArea += area.activations;
        EXPECT_EQ(byArea, total);
    }
}

namespace {

// Builds the properties as the project stores them, with keys such as Alarming:Hi:Limit. The
// deadband is a fraction here: 0.01 is what the replay later shows as 1 percent.
QJsonObject levelAlarm(const char* id, double limit, double deadbandFraction, const char* area, int priority,
                       bool enabled = true)
{
    const QString p = QStringLiteral("Alarming:%1:").arg(QLatin1String(id));
    return QJsonObject{{p + "Enabled", enabled},  {p + "Name", QLatin1String(id)}, {p + "Limit", limit},
                       {p + "Deadband", deadbandFraction}, {p + "Area", QLatin1String(area)},
                       {p + "Priority", priority}};
}

// On a repeated key the later part wins. The alarms joined below do not collide, as each key
// carries its alarm's id.
QJsonObject merged(std::initializer_list<QJsonObject> parts)
{
    QJsonObject all;
    for (const QJsonObject& part : parts)
        for (auto it = part.begin(); it != part.end(); ++it)
            all.insert(it.key(), it.value());
    return all;
}

// A project of a level with a range, a pump, a variable with alarming off and one with HI disabled.
QByteArray replayProject()
{
    // The order matters: the tests below address both the variables and the resulting alarms by
    // index. The priorities 100, 500 and 800 are chosen to fall into three different bands.
    const QJsonArray variables{
        QJsonObject{{"name", "Tank.Level"}, {"type", "double"}, {"alarming", true},
                    {"range", QJsonObject{{"low", 0}, {"high", 200}}},
                    {"properties", merged({levelAlarm("Hi", 150, 0.01, "North", 800),
                                           levelAlarm("Lo", 20, 0.0, "North", 100)})}},
        QJsonObject{{"name", "Pump.Run"}, {"type", "bool"}, {"alarming", true},
                    {"properties", QJsonObject{{"Alarming:Boolean:Enabled", true}, {"Alarming:Boolean:AlarmOn", "Low"},
                                               {"Alarming:Boolean:Area", "South"},
                                               {"Alarming:Boolean:Priority", 500}}}},
        QJsonObject{{"name", "Off.Level"}, {"type", "double"}, {"alarming", false},
                    {"properties", levelAlarm("Hi", 1, 0, "North", 100)}},
        QJsonObject{{"name", "Half.Level"}, {"type", "double"}, {"alarming", true},
                    {"properties", merged({levelAlarm("Hi", 1, 0, "North", 100, false),
                                           levelAlarm("HiHi", 90, 0, "North", 100)})}},
    };
    QJsonObject root{{"format", "alarming-project"},
                     {"version", 1},
                     {"definitions", QJsonObject{{"hostMode", false},
                                                 {"ackTypes", QJsonArray{"Auto", "Manual", "None"}},
                                                 {"Alarming:Boolean:AlarmOn", QJsonArray{"High", "Low"}},
                                                 {"Alarming:BitArray:AlarmOn", QJsonArray{"Any", "All"}}}},
                     {"variables", variables}};
    return QJsonDocument(root).toJson();
}

// Tank.Level rises over 150 twice (the second time within the deadband of 2
// it does not clear between), the pump stops once; a variable the project lacks.
const char replayTrace[] = "time,variable,value,quality\n"
                           "2024-03-01T00:00:00Z,Tank.Level,100,\n"
                           "2024-03-01T00:00:00Z,Pump.Run,1,\n"
                           "2024-03-01T00:00:00Z,Off.Level,5,\n"
                           "2024-03-01T00:00:00Z,Half.Level,5,\n"
                           "2024-03-01T00:01:00Z,Tank.Level,151,\n"
                           "2024-03-01T00:02:00Z,Tank.Level,149,\n"
                           "2024-03-01T00:03:00Z,Tank.Level,151,\n"
                           "2024-03-01T00:04:00Z,Tank.Level,147,\n"
                           "2024-03-01T00:05:00Z,Ghost,1,\n"
                           "2024-03-01T00:06:00Z,Pump.Run,0,\n"
                           "2024-03-01T00:10:00Z,Pump.Run,1,\n"
                           "2024-03-01T00:15:00Z,Ghost,2,\n"
                           "2024-03-01T00:20:00Z,Tank.Level,100,\n";

// Gives each test its own temporary folder with a fresh project and trace, so a test may overwrite
// or break them without affecting the next. The folder is removed with the fixture.
class ReplayProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        project = dir.filePath("plant.json");
        trace = dir.filePath("trace.csv");
        write(project, replayProject());
        write(trace, replayTrace);
    }

    // Replaces the file's earlier content, and closing it on return makes the bytes visible to the
    // command. It returns nothing because ASSERT_TRUE can only be used in a void function.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Runs the command inside the test process and returns its exit code. The arguments are
    // prepended back to front, so the list starts with the program's name and then the command, as
    // on a real command line. The callback passed at the end does nothing.
    int run(QStringList arguments)
    {
        arguments.prepend("replay");
        arguments.prepend("alarming-host");
        arguments << "--module" << QStringLiteral(ALARMING_MODULE_PATH);
        return vel::host::ReplayCommand::run(*qApp, arguments, [](QApplication&, const QString&) {});
    }

    QTemporaryDir dir;
    QString project;
    QString trace;
};

} // namespace

// The trace spans 20 minutes, which is two periods of 600 s. The expected figures follow from the
// 13 records above together with the limits in the project.
TEST_F(ReplayProgram, TheJsonHasEveryFigure)
{
    const QString json = dir.filePath("replay.json");
    ASSERT_EQ(run({"--trace", trace, project, "--json", json}), 0);
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(root["format"].toString(), "alarming-replay");
    EXPECT_EQ(root["version"].toInt(), 1);
    EXPECT_EQ(root["start"].toString(), "2024-03-01T00:00:00.000Z");
    EXPECT_EQ(root["end"].toString(), "2024-03-01T00:20:00.000Z");
    EXPECT_EQ(root["durationSeconds"].toDouble(), 1200.0);
    // Of the 13 records the two of Ghost are not counted. The one of Off.Level is, although the
    // variable raises no alarm.
    EXPECT_EQ(root["samples"].toDouble(), 11.0);
    EXPECT_EQ(root["unknownVariables"].toArray(), QJsonArray{"Ghost"});
    EXPECT_EQ(root["settings"].toObject()["chatterCount"].toInt(), 3);

    // Alarming off gives no alarm; the disabled HI of Half.Level neither.
    const QJsonArray alarms = root["alarms"].toArray();
    ASSERT_EQ(alarms.size(), 4);
    const QJsonObject hi = alarms[0].toObject();
    EXPECT_EQ(hi["variable"].toString(), "Tank.Level");
    EXPECT_EQ(hi["alarm"].toString(), "Hi");
    EXPECT_EQ(hi["kind"].toString(), "level");
    EXPECT_EQ(hi["area"].toString(), "North");
    EXPECT_EQ(hi["priority"].toInt(), 800);
    EXPECT_EQ(hi["activations"].toDouble(), 1.0); // 149 is within the deadband of 1 % of 0..200
    EXPECT_EQ(hi["chattering"].toDouble(), 0.0);
    EXPECT_EQ(hi["fleeting"].toDouble(), 0.0);
    EXPECT_EQ(hi["stale"].toDouble(), 0.0);
    // It is active from 00:01, when the level reaches 151, to 00:04, when 147 falls below 150 less
    // the band of 2. That is one stretch of 180 s, hence the same figure as the longest.
    EXPECT_EQ(hi["secondsInAlarm"].toDouble(), 180.0);
    EXPECT_EQ(hi["longestSeconds"].toDouble(), 180.0);
    EXPECT_EQ(hi["deadband"].toDouble(), 1.0);
    EXPECT_EQ(hi["span"].toObject(), (QJsonObject{{"source", "project"}, {"low", 0}, {"high", 200}}));
    EXPECT_FALSE(hi.contains("suggestion"));
    EXPECT_EQ(alarms[1].toObject()["alarm"].toString(), "Lo");
    EXPECT_EQ(alarms[1].toObject()["activations"].toDouble(), 0.0);
    const QJsonObject pump = alarms[2].toObject();
    EXPECT_EQ(pump["kind"].toString(), "boolean");
    // The pump alarms on Low, so it is active from its stop at 00:06 to its start at 00:10, 240 s.
    // It begins at 1 and therefore does not alarm at the start.
    EXPECT_EQ(pump["activations"].toDouble(), 1.0);
    EXPECT_EQ(pump["secondsInAlarm"].toDouble(), 240.0);
    EXPECT_FALSE(pump.contains("span"));
    const QJsonObject hiHi = alarms[3].toObject();
    EXPECT_EQ(hiHi["variable"].toString(), "Half.Level");
    EXPECT_EQ(hiHi["alarm"].toString(), "HiHi");
    EXPECT_EQ(hiHi["span"].toObject()["source"].toString(), "none"); // the trace shows it at 5 only

    const QJsonArray areas = root["areas"].toArray();
    ASSERT_EQ(areas.size(), 2);
    const QJsonObject north = areas[0].toObject();
    EXPECT_EQ(north["area"].toString(), "North");
    // The three are HI and LO of the tank and HI_HI of Half.Level. Alarms that never fired still
    // count for their area.
    EXPECT_EQ(north["alarms"].toInt(), 3);
    EXPECT_EQ(north["activations"].toDouble(), 1.0);
    EXPECT_EQ(north["perPeriod"].toArray(), (QJsonArray{1, 0}));
    const QJsonObject total = root["total"].toObject();
    EXPECT_EQ(total["activations"].toDouble(), 2.0);
    // Two activations in 1200 s with periods of 600 s average 1. Both the tank at minute 1 and the
    // pump at minute 6 fall into the first period, hence the peak of 2.
    EXPECT_EQ(total["averagePerPeriod"].toDouble(), 1.0);
    EXPECT_EQ(total["peakPerPeriod"].toInt(), 2);
    EXPECT_EQ(total["target"].toDouble(), 1.0);
    EXPECT_EQ(total["floodPeriods"].toInt(), 0);
    EXPECT_EQ(total["floodShare"].toDouble(), 0.0);
    // There are fewer than ten alarms, so the top ones have all of the activations.
    EXPECT_EQ(total["topShare"].toDouble(), 100.0);
    EXPECT_EQ(total["perPeriod"].toArray(), (QJsonArray{2, 0}));
    const QJsonArray bands = total["byBand"].toArray();
    ASSERT_EQ(bands.size(), 3);
    EXPECT_EQ(bands[1].toObject()["activations"].toDouble(), 1.0); // the pump's 500
    EXPECT_EQ(bands[1].toObject()["share"].toDouble(), 50.0);
    EXPECT_EQ(bands[2].toObject()["activations"].toDouble(), 1.0); // the tank's 800
    EXPECT_EQ(bands[2].toObject()["target"].toDouble(), 5.0);
}

// In turn: no trace file, no project file, no --trace at all, a variable the project does not
// have, and a value that is not a number. The bad value is written last because the cases before
// it need the readable trace.
TEST_F(ReplayProgram, UnreadableInputExitsWithTwo)
{
    EXPECT_EQ(run({"--trace", dir.filePath("missing.csv"), project}), 2);
    EXPECT_EQ(run({"--trace", trace, dir.filePath("missing.json")}), 2);
    EXPECT_EQ(run({project}), 2);
    EXPECT_EQ(run({"--trace", trace, project, "--variable", "Nowhere"}), 2);
    write(trace, "time,variable,value\n2024-03-01T00:00:00Z,Tank.Level,high\n");
    EXPECT_EQ(run({"--trace", trace, project}), 2);
}

// The program itself: the command is there, without a display, and says why it
// cannot read what it was given or write a report where it was told to.
TEST_F(ReplayProgram, TheProgramRunsTheCommand)
{
    const QString json = dir.filePath("replay.json");
    const vel::test::HostRun run = vel::test::runHost({"replay", "--trace", trace, project, "--json", json});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readAll()).object()["format"].toString(), "alarming-replay");

    const vel::test::HostRun missing = vel::test::runHost({"replay", "--trace", dir.filePath("missing.csv"), project});
    EXPECT_EQ(missing.exitCode, 2);
    // The exit code alone does not tell which input failed, so the message has to name the file.
    EXPECT_TRUE(missing.err.contains("missing.csv")) << missing.err.toStdString();

    // The inputs are fine here, so the exit code 2 comes from the report: its folder does not
    // exist. The message must give the path, followed by a colon and the reason.
    const QString nowhere = dir.filePath("no/such/folder/replay.html");
    const vel::test::HostRun unwritable = vel::test::runHost({"replay", "--trace", trace, project, "--html", nowhere});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_TRUE(unwritable.err.contains(nowhere + ": ")) << unwritable.err.toStdString();
}

// Renders the report in a real browser, since a document can be well-formed and still draw
// nothing. The test is skipped, not failed, where the browser is not found.
TEST_F(ReplayProgram, TheHtmlReportRendersInABrowser)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it): the report is not rendered";
    const QString html = dir.filePath("replay.html");
    ASSERT_EQ(run({"--trace", trace, project, "--html", html, "--variable", "Tank.Level"}), 0);

    const QString png = dir.filePath("replay.png");
    // The browser's profile is kept in the temporary folder, away from the user's own and removed
    // with the fixture. The window is tall so that the charts further down are in the screenshot
    // too.
    const auto browse = [&](const QStringList& what) {
        return vel::test::browse(chromium, dir.filePath("profile"), QStringLiteral("1000,2400"), what);
    };
    const QString dom = browse({"--dump-dom", QUrl::fromLocalFile(html).toString()});
    EXPECT_TRUE(dom.contains("<title>Alarm replay of trace.csv</title>")) << dom.left(400).toStdString();
    EXPECT_EQ(dom.count("<svg"), 3); // two areas and the tank's trace
    EXPECT_TRUE(dom.contains("Tank.Level: the trace with its limits and the active periods"));
    browse({"--screenshot=" + png, QUrl::fromLocalFile(html).toString()});

    // The count bars and the active period are drawn: pixels of their colours.
    const QImage image(png);
    // The result of the screenshot run is not looked at; a browser that failed to write the
    // picture is caught here, before pixels are read.
    ASSERT_FALSE(image.isNull());
    const auto pixels = [&image](const char* colour) {
        const QColor wanted(QString::fromLatin1(colour));
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Adds 1 for a pixel whose three channel differences sum to less than 24. An exact
                // match would miss pixels slightly changed by blending or smoothing at the edges.
                n += std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green())
                        + std::abs(c.blue() - wanted.blue()) < 24;
            }
        return n;
    };
    EXPECT_GT(pixels(vel::host::ReplayReport::countColour), 200);
    EXPECT_GT(pixels("#fcdcaa"), 200); // the active colour at its opacity over white
}

// Follows the path from a stored project through the module's page to the variables that a replay
// takes, without a trace. The page refers to the module and the services, and the services to the
// project, so they are declared in that order and destroyed in reverse.
TEST(ReplayVariables, ThePageGivesTheEnabledAlarmsAsItShowsThem)
{
    vel::host::Project project;
    QString error;
    ASSERT_TRUE(vel::host::ProjectFile::parse(project, replayProject(), &error)) << error.toStdString();
    vel::host::ModuleLoader module;
    ASSERT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    vel::host::HostServices services(&project);
    vel::host::HeadlessPage page(module, &services);
    const std::vector<ReplayVariable> variables = Replay::variablesOf(project, page);
    // Off.Level is in the list as well; it is marked as not alarming, checked further down, and
    // not dropped here.
    ASSERT_EQ(variables.size(), 4u);
    const ReplayVariable& tank = variables[0];
    EXPECT_TRUE(tank.hasRange);
    EXPECT_EQ(tank.low, 0.0);
    EXPECT_EQ(tank.high, 200.0);
    ASSERT_EQ(tank.alarms.size(), 2);
    EXPECT_EQ(tank.alarms[0].deadband, 1.0); // the store's fraction, shown in percent
    EXPECT_EQ(tank.alarms[0].limit, 150.0);
    EXPECT_TRUE(tank.alarms[0].rising);
    EXPECT_FALSE(tank.alarms[1].rising);
    EXPECT_EQ(variables[1].alarms[0].alarmOn, "Low");
    EXPECT_EQ(variables[1].values, ReplayVariable::Values::Boolean);
    EXPECT_FALSE(variables[2].alarming);
    // The disabled HI is left out, so the first alarm of Half.Level is HI_HI. An index into the
    // alarms therefore counts only enabled ones.
    ASSERT_EQ(variables[3].alarms.size(), 1);
    EXPECT_EQ(variables[3].alarms[0].id, "HiHi");
}
