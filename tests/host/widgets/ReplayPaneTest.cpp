/*
 * Checks the replay pane inside the properties dialog of one variable: what it counts from a
 * trace, how it follows edits not yet saved, and how a suggested deadband gets into the page.
 * Expected counts come from a small counter of the tests' own or from traces simple enough to
 * count by hand. Each test opens a dialog, puts a pane over its page, then opens a trace, and the
 * pane's result, chart and buttons are read after that. Edits live in the dialog alone until OK,
 * so the document and the file are compared along the way.
 */
#include "tests/host/HostFixture.h"

#include "replay/ReplayReport.h"
#include "widgets/ReplayChart.h"
#include "widgets/ReplayPane.h"
#include "widgets/TransferProgress.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

using vel::host::ReplayPane;
using vel::host::ReplayResult;
using vel::test::HostFixture;

namespace {

// One sample; its value holds until the time of the next one. Lists of them must be in order of
// time.
struct Point
{
    double time;
    double value;
};

// Counted here as the documentation says, apart from the replay's code: a
// rising alarm is active from value >= limit until value < limit - band.
struct Counted
{
    qint64 activations = 0;
    double inAlarm = 0.0;
};

// The band is in the variable's own units, not in percent. With a rising limit of 85 and a band of
// 1, samples of 90 at 60 s, 84.5 at 120 s and 80 at 180 s make one activation of 120 s: 84.5 is
// still not below 84, 80 is.
Counted countLevel(const std::vector<Point>& points, double limit, double band, bool rising, double end)
{
    Counted c;
    bool active = false;
    double since = 0.0;
    for (const Point& p : points) {
        // The band counts only while the alarm is active; to raise it the value must reach the
        // limit itself. A falling limit is the mirror image.
        const bool on = rising ? (active ? p.value >= limit - band : p.value >= limit)
                               : (active ? p.value <= limit + band : p.value <= limit);
        if (on && !active) {
            ++c.activations;
            since = p.time;
        } else if (!on && active) {
            c.inAlarm += p.time - since;
        }
        active = on;
    }
    // An alarm still active after the last sample lasts until the end of the trace, which may be
    // later than that sample.
    if (active)
        c.inAlarm += end - since;
    return c;
}

class ReplayPaneTest : public HostFixture
{
protected:
    ReplayPaneTest() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings")); }

    // The name is fixed, so a second call in a test overwrites the first trace.
    QString writeTrace(const QByteArray& csv)
    {
        const QString file = dir.filePath("trace.csv");
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(csv);
        return file;
    }

    // The pane as the dialog holds it: over the dialog's page, the dialog's copy of the variable.
    std::unique_ptr<ReplayPane> paneOf(vel::host::VariablePropertiesDialog* dialog, const vel::host::Variable& variable)
    {
        // The widget the page was created in (PageHost has no meta-object of its own to find it by).
        auto* stack = dialog->findChild<QStackedWidget*>();
        // Only recorded, as the function returns a value; the pane then gets a null page.
        EXPECT_NE(stack, nullptr);
        // Adding the pane to the layout makes the dialog its parent, while the unique_ptr owns it
        // as well. The pane must therefore be destroyed before the dialog, which the tests ensure
        // by declaring the dialog first.
        auto pane = std::make_unique<ReplayPane>(variable, stack ? stack->parentWidget() : nullptr, path, dialog);
        dialog->layout()->addWidget(pane.get());
        return pane;
    }

    // The pointer goes into the result the pane holds, so it must be fetched again after anything
    // that counts anew. It is null when the variable has no such alarm.
    static const ReplayResult::Alarm* alarmOf(const ReplayPane& pane, const char* id)
    {
        for (const ReplayResult::Alarm& a : pane.result().alarms)
            if (a.id == QLatin1String(id))
                return &a;
        return nullptr;
    }

    // Only pixels of exactly the active colour count, blended edges do not. The number is
    // therefore good for none or some, not for measuring a duration.
    static int activePixels(QWidget* chart)
    {
        const QImage image = chart->grab().toImage();
        const QColor wanted(QLatin1String(vel::host::ReplayReport::activeColour));
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == wanted;
        return n;
    }
};

// The rows and columns of the analog table.
constexpr int hiRow = 1;
constexpr int levelColumn = 3;
constexpr int deadbandColumn = 4;

TEST_F(ReplayPaneTest, CountsAGeneratedTraceAndFollowsAnUnsavedEditAfterTheDelay)
{
    // Tank1.Level (no range: the trace's own) among samples of another variable.
    QRandomGenerator random(7);
    std::vector<Point> level;
    QByteArray csv = "time,variable,value\n";
    double value = 50.0;
    for (int t = 0; t < 4000; ++t) {
        // A random walk with steps from -5 to just under 5, held within 0 to 100. The generator's
        // fixed seed gives the same trace in every run.
        value = std::clamp(value + random.bounded(10.0) - 5.0, 0.0, 100.0);
        // Every fourth second has no sample of this variable although the value moves on, so the
        // counts must use the sample times and not the number of lines.
        if (t % 4 != 3) {
            level.push_back({double(t), value});
            // 17 significant digits bring a double back exactly, so the pane reads the very values
            // the reference counts.
            csv += QByteArray::number(t) + ",Tank1.Level," + QByteArray::number(value, 'g', 17) + "\n";
        }
        csv += QByteArray::number(t) + ",Tank1.Temperature,21.5\n";
    }
    // The last sample of the level is at 3998; the other variable's at 3999 ends the trace. An
    // alarm still active at the end must run until then.
    const double end = 3999;
    double low = 100, high = 0;
    for (const Point& p : level) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    // Without a range of its own the variable's deadband is a percentage of what the trace spans,
    // from its lowest to its highest sample.
    const double span = high - low;
    const QString trace = writeTrace(csv);

    auto dialog = openDialog("Tank1.Level");
    ASSERT_TRUE(dialog && dialog->hasPage());
    auto pane = paneOf(dialog.get(), *window->document()->variable("Tank1.Level"));
    QString error;
    ASSERT_TRUE(pane->openTrace(trace, &error)) << error.toStdString();
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->sampleCount(), level.size()); // only this variable's
    EXPECT_EQ(ReplayPane::rememberedTrace(path), trace);
    // The trace is remembered per project file, so another path has none.
    EXPECT_EQ(ReplayPane::rememberedTrace(dir.filePath("other.json")), QString());

    struct Level
    {
        const char* id;
        double limit;
        double deadband; // percent, as the sample project has it
        bool rising;
    };
    for (const Level& l : {Level{"HiHi", 95, 2, true}, Level{"Hi", 85, 1, true}, Level{"Lo", 15, 1, false},
                           Level{"LoLo", 5, 1, false}}) {
        const ReplayResult::Alarm* got = alarmOf(*pane, l.id);
        ASSERT_NE(got, nullptr) << l.id;
        // A deadband of 2 % over a span of 100 would be a band of 2 units.
        const Counted want = countLevel(level, l.limit, l.deadband / 100 * span, l.rising, end);
        EXPECT_EQ(got->activations, want.activations) << l.id;
        EXPECT_NEAR(got->secondsInAlarm, want.inAlarm, 1e-6) << l.id;
        EXPECT_EQ(got->spanSource, ReplayResult::SpanSource::Trace);
    }
    const qint64 before = alarmOf(*pane, "Hi")->activations;
    ASSERT_GT(before, 0);
    EXPECT_GT(activePixels(pane->chart()), 0);

    // Edits not yet saved, typed and pasted (the table announces neither): the
    // counts follow once the edits pause.
    QTableView* table = shownTable(dialog.get());
    struct Edit
    {
        double limit;
        bool pasted;
    };
    // The count the pane shows at the start of a round; the second edit starts from the count of
    // the first.
    qint64 shown = before;
    // The delay held for the check that nothing is counted yet: on a slow run
    // (valgrind) typing alone outlasts the quarter second.
    auto* delay = pane->findChild<QTimer*>();
    ASSERT_NE(delay, nullptr);
    for (const Edit& edit : {Edit{60, false}, Edit{40, true}}) {
        // An hour, so the refresh cannot come before the check that the old count still stands.
        delay->setInterval(3600 * 1000);
        const QString text = QString::number(edit.limit);
        if (edit.pasted) {
            table->setCurrentIndex(table->model()->index(hiRow, levelColumn));
            QApplication::clipboard()->setText(text);
            QTest::keySequence(table, QKeySequence::Paste);
        } else {
            typeInto(table, hiRow, levelColumn, text);
        }
        EXPECT_EQ(alarmOf(*pane, "Hi")->activations, shown) << text.toStdString();
        const Counted want = countLevel(level, edit.limit, 0.01 * span, true, end);
        // If the new limit gave the same count as the old one, the wait below would succeed
        // without any refresh.
        ASSERT_NE(want.activations, shown) << text.toStdString();
        // A running QTimer starts again with the interval it is given, so the pending refresh does
        // not wait out the hour.
        delay->setInterval(ReplayPane::refreshDelayMilliseconds);
        table->viewport()->update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return alarmOf(*pane, "Hi")->activations == want.activations; }, 5000))
            << text.toStdString();
        EXPECT_EQ(alarmOf(*pane, "Hi")->limit, edit.limit);
        shown = want.activations;
    }
    // The document still has the old limit: the pane counted with the dialog's edits, not with
    // stored values.
    EXPECT_EQ(window->document()->variable("Tank1.Level")->properties.value("Alarming:Hi:Limit").toDouble(), 85);

    // The switch off in the dialog's copy: nothing is raised, nothing shaded.
    vel::host::Variable off = *window->document()->variable("Tank1.Level");
    off.alarming = false;
    pane->setVariable(off);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pane->result().alarms.isEmpty(); }, 5000));
    pane->chart()->repaint();
    EXPECT_EQ(activePixels(pane->chart()), 0);
}

TEST_F(ReplayPaneTest, BadInputIsShownWithItsLine)
{
    auto dialog = openDialog("Tank1.Level");
    auto pane = paneOf(dialog.get(), *window->document()->variable("Tank1.Level"));
    QString error;
    EXPECT_FALSE(pane->openTrace(writeTrace("time,variable,value\n0,Tank1.Level,50\n1,Tank1.Level,high\n"), &error));
    EXPECT_TRUE(error.contains("line 3, column 3")) << error.toStdString();
    EXPECT_TRUE(pane->status()->text().contains(error));
    EXPECT_TRUE(pane->result().alarms.isEmpty());
}

// HI chatters between 83.5 and 85.5 with its 1 % of a range of 0 to 100; 2 %
// is the first candidate that ends it. Taken into the page, only OK stores it.
TEST_F(ReplayPaneTest, ASuggestedDeadbandGoesIntoThePageUntilOkOrCancel)
{
    QByteArray csv = "time,variable,value\n0,Tank1.Level,50\n";
    // The odd seconds are at 85.5 and the even ones at 83.5. A 1 % band ends the alarm below 84,
    // so each of the 60 odd samples raises it anew. With 2 % it ends below 83, which is never
    // reached, and one activation is left.
    for (int t = 1; t <= 120; ++t)
        csv += QByteArray::number(t) + (t % 2 ? ",Tank1.Level,85.5\n" : ",Tank1.Level,83.5\n");
    const QString trace = writeTrace(csv);

    for (const bool ok : {true, false}) {
        const QByteArray fileBefore = fileBytes();
        auto dialog = openDialog("Tank1.Level");
        vel::host::Variable variable = *window->document()->variable("Tank1.Level");
        // The range is added to the copy given to the pane only, and makes 1 % exactly one unit.
        variable.extra.insert("range", QJsonObject{{"low", 0}, {"high", 100}});
        auto pane = paneOf(dialog.get(), variable);
        QString error;
        ASSERT_TRUE(pane->openTrace(trace, &error)) << error.toStdString();
        const ReplayResult::Alarm* hi = alarmOf(*pane, "Hi");
        ASSERT_NE(hi, nullptr);
        EXPECT_EQ(hi->activations, 60);
        EXPECT_GT(hi->chattering, 0);
        EXPECT_EQ(hi->spanSource, ReplayResult::SpanSource::Project);
        ASSERT_TRUE(hi->suggested);
        EXPECT_EQ(hi->suggestion.deadband, 2.0);
        EXPECT_EQ(hi->suggestion.activations, 1);
        // The trace never reaches HiHi's limit of 95, so there is nothing to suggest for it.
        EXPECT_EQ(pane->suggestionButton("HiHi"), nullptr);
        QPushButton* take = pane->suggestionButton("Hi");
        ASSERT_NE(take, nullptr);

        QTest::mouseClick(take, Qt::LeftButton);
        QTableView* table = shownTable(dialog.get());
        // The table shows percent, the stored property is a fraction: 2.0 here is 0.02 in the
        // file.
        EXPECT_EQ(table->model()->index(hiRow, deadbandColumn).data(Qt::EditRole).toDouble(), 2.0);
        // No wait is needed here: unlike a typed edit, taking the suggestion counts again at once.
        // The old pointer must not be used after it.
        hi = alarmOf(*pane, "Hi");
        EXPECT_EQ(hi->activations, 1);
        EXPECT_EQ(hi->chattering, 0);
        EXPECT_EQ(pane->suggestionButton("Hi"), nullptr);
        EXPECT_TRUE(dialog->hasUnsavedEdits());
        EXPECT_EQ(window->document()->variable("Tank1.Level")->properties.value("Alarming:Hi:Deadband").toDouble(),
                  0.01);
        EXPECT_EQ(fileBytes(), fileBefore);

        if (ok) {
            pressButton(dialog.get(), "OK");
            EXPECT_EQ(reread().find("Tank1.Level")->properties.value("Alarming:Hi:Deadband").toDouble(), 0.02);
        } else {
            // The answer is set up before Cancel is pressed, as the question about unsaved edits
            // comes up during that press.
            const auto asked = answerMessageBox(QMessageBox::Discard);
            pressButton(dialog.get(), "Cancel");
            EXPECT_TRUE(*asked);
            EXPECT_EQ(fileBytes(), fileBefore);
        }
        EXPECT_FALSE(dialog->isVisible());
        // Back to 1 % for the next round.
        if (ok) {
            // OK has stored 2 %, with which HI no longer chatters, and the Cancel round would find
            // no button to press.
            vel::host::Variable back = *window->document()->variable("Tank1.Level");
            back.properties.insert("Alarming:Hi:Deadband", 0.01);
            ASSERT_TRUE(window->document()->commit(back, &error)) << error.toStdString();
        }
    }
}

} // namespace

namespace {

// Between 70 and 90 HI chatters with every candidate up to 10 %: nothing to take.
TEST_F(ReplayPaneTest, NoCandidateThatEndsTheChatteringGivesNoButton)
{
    // Even the widest band of 10 units ends the alarm below 75, and every second sample is at 70.
    QByteArray csv = "time,variable,value\n";
    for (int t = 0; t <= 120; ++t)
        csv += QByteArray::number(t) + (t % 2 ? ",Tank1.Level,90\n" : ",Tank1.Level,70\n");
    auto dialog = openDialog("Tank1.Level");
    vel::host::Variable variable = *window->document()->variable("Tank1.Level");
    variable.extra.insert("range", QJsonObject{{"low", 0}, {"high", 100}});
    auto pane = paneOf(dialog.get(), variable);
    QString error;
    ASSERT_TRUE(pane->openTrace(writeTrace(csv), &error)) << error.toStdString();
    const ReplayResult::Alarm* hi = alarmOf(*pane, "Hi");
    ASSERT_NE(hi, nullptr);
    EXPECT_TRUE(hi->suggested);
    // A negative deadband marks a suggestion for which no candidate helps; suggested alone does
    // not mean there is a value to take.
    EXPECT_LT(hi->suggestion.deadband, 0.0);
    EXPECT_EQ(pane->suggestionButton("Hi"), nullptr);
}

} // namespace
