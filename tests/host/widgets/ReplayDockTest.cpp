/*
 * Checks that the replay dock shows a replay's alarms and figures as numbers, and that the action
 * behind it keeps the dock in step with the open project. The table tests replay nothing: a
 * hand-made result goes straight into setResult(), and the rows are read back through the view's
 * model in the order the last sort left them. The action test goes the whole way, from a CSV file
 * through replayFile() to the same kind of dock, inside the fixture's window and document.
 */
#include "tests/host/HostFixture.h"

#include "replay/ReplayResult.h"
#include "widgets/ReplayAction.h"
#include "widgets/ReplayDock.h"
#include "widgets/ReplayPane.h"
#include "widgets/ReplayResultModel.h"
#include "widgets/TransferProgress.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QProgressDialog>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using vel::host::ReplayDock;
using vel::host::ReplayResult;
using vel::host::ReplayResultModel;
using vel::test::HostFixture;

namespace {

// The longest stretch is simply set to the whole time in alarm, as no test here reads it. Id and
// type are the same for each alarm, so the rows are told apart by their variable.
ReplayResult::Alarm alarm(const char* variable, qint64 activations, double inAlarm, int priority)
{
    ReplayResult::Alarm a;
    a.variable = QString::fromLatin1(variable);
    a.id = a.type = QStringLiteral("Hi");
    a.kind = QStringLiteral("level");
    a.activations = activations;
    a.secondsInAlarm = inAlarm;
    a.longestSeconds = inAlarm;
    a.priority = priority;
    return a;
}

// Three alarms whose numbers sort otherwise as text: 9 < 10 < 100, 59 s < 1:00:00 < 1 d.
ReplayResult threeAlarms()
{
    // The figures are written by hand but agree with the alarms: 9 + 100 + 10 = 119 activations,
    // over six periods 19.83 each, and 4 flooded periods of six are 66.7 %. Whoever changes an
    // alarm's count must change the total too.
    ReplayResult r;
    r.trace = QStringLiteral("trace.csv");
    r.start = 0;
    r.end = 3600;
    r.alarms = {alarm("A", 9, 3600, 50), alarm("B", 100, 59, 800), alarm("C", 10, 86400 + 5, 1000)};
    // Three states of the suggestion column: C has a candidate of 2 % that leaves 3 activations, B
    // is suggested without one, and A is not suggested at all.
    r.alarms[2].suggested = true;
    r.alarms[2].suggestion = {2.0, 3};
    r.alarms[1].suggested = true; // chatters, and no candidate helps
    ReplayResult::Figures total;
    total.alarms = 3;
    total.activations = 119;
    total.averagePerPeriod = 19.83;
    total.peakPerPeriod = 42;
    total.floodPeriods = 4;
    total.floodShare = 66.7;
    total.topShare = 100;
    vel::host::ReviewSettings bands;
    // One entry per band of the default settings, as the dock is checked for a column per band.
    // All 119 activations go to the last one, so the first and the last column must differ.
    for (const auto& band : bands.bands())
        total.byBand.append({band, 0, 0.0});
    total.byBand.last().activations = 119;
    total.byBand.last().share = 100;
    r.total = total;
    // The area differs from the project only in its name and in having no floods, which gives the
    // colour check a cell that is within the target.
    ReplayResult::Figures tanks = total;
    tanks.area = QStringLiteral("Tank farm");
    tanks.floodPeriods = 0;
    r.areas = {tanks};
    return r;
}

// Rows are asked of the view's own model, so the list comes in sorted order, not in the order of
// the result.
QStringList columnOf(QTableView* view, int column)
{
    QStringList out;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        out << view->model()->index(row, column).data().toString();
    return out;
}

// Text would order the rows otherwise: activations descending would give 9, 100, 10, that is A, B,
// C, where the numbers give B, C, A.
TEST(ReplayDockTable, SortsByTheNumbersNotTheirText)
{
    ReplayDock dock;
    dock.setResult(threeAlarms());
    struct Case
    {
        int column;
        Qt::SortOrder order;
        QStringList variables;
    };
    const Case cases[] = {
        {ReplayResultModel::ActivationsColumn, Qt::DescendingOrder, {"B", "C", "A"}},
        {ReplayResultModel::ActivationsColumn, Qt::AscendingOrder, {"A", "C", "B"}},
        {ReplayResultModel::InAlarmColumn, Qt::AscendingOrder, {"B", "A", "C"}},
        {ReplayResultModel::PriorityColumn, Qt::DescendingOrder, {"C", "B", "A"}},
        // No suggestion first, then by the deadband, none that helps last.
        {ReplayResultModel::SuggestionColumn, Qt::AscendingOrder, {"A", "C", "B"}},
    };
    for (const Case& c : cases) {
        dock.view()->sortByColumn(c.column, c.order);
        EXPECT_EQ(columnOf(dock.view(), ReplayResultModel::VariableColumn), c.variables) << c.column;
    }
    // The rows are now B, C, A: 59 s, 86405 s and 3600 s, each in its own format. B's suggestion
    // reads "none", while A's cell stays empty.
    dock.view()->sortByColumn(ReplayResultModel::ActivationsColumn, Qt::DescendingOrder);
    EXPECT_EQ(columnOf(dock.view(), ReplayResultModel::InAlarmColumn), (QStringList{"59.0 s", "1 d 0:00:05", "1:00:00"}));
    EXPECT_EQ(columnOf(dock.view(), ReplayResultModel::SuggestionColumn), (QStringList{"none", "2 % (3)", ""}));
}

// Ascending by activations the rows are A, C, B. Row 2 tells a sorted row from an unsorted one: in
// the result's own order it would be C.
TEST(ReplayDockTable, ADoubleClickAsksForTheVariableOfTheRowShown)
{
    ReplayDock dock;
    dock.resize(900, 400);
    dock.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dock));
    dock.setResult(threeAlarms());
    dock.view()->sortByColumn(ReplayResultModel::ActivationsColumn, Qt::AscendingOrder);
    QSignalSpy asked(&dock, &ReplayDock::variableActivated);
    for (const auto& [row, variable] : {std::pair{0, "A"}, std::pair{2, "B"}}) {
        const QRect cell = dock.view()->visualRect(dock.view()->model()->index(row, ReplayResultModel::AlarmColumn));
        // The item view takes a double click as one only on the cell it last saw pressed, so a
        // plain click goes first.
        QTest::mouseClick(dock.view()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        QTest::mouseDClick(dock.view()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        // Exactly one signal also shows that the plain click asked for nothing. Taking it out
        // leaves the spy empty for the next round.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.takeFirst().at(0).toString(), variable);
    }
}

TEST(ReplayDockTable, ShowsTheFiguresOfTheProjectAndEachArea)
{
    ReplayDock dock;
    dock.setResult(threeAlarms());
    QTableWidget* f = dock.figures();
    ASSERT_EQ(f->rowCount(), 2);
    const auto cell = [f](int row, int column) { return f->item(row, column)->text(); };
    EXPECT_EQ(cell(0, ReplayDock::AreaFigure), "Project");
    EXPECT_EQ(cell(1, ReplayDock::AreaFigure), "Tank farm");
    EXPECT_EQ(cell(0, ReplayDock::ActivationsFigure), "119");
    EXPECT_EQ(cell(0, ReplayDock::AverageFigure), "19.83");
    EXPECT_EQ(cell(0, ReplayDock::PeakFigure), "42");
    EXPECT_EQ(cell(0, ReplayDock::FloodsFigure), "4");
    EXPECT_EQ(cell(1, ReplayDock::FloodsFigure), "0");
    EXPECT_EQ(cell(0, ReplayDock::FloodShareFigure), "66.7 %");
    EXPECT_EQ(cell(0, ReplayDock::TopShareFigure), "100.0 %");
    // The band columns follow the fixed ones, so the last band is at FirstBandFigure + bands - 1.
    const int bands = vel::host::ReviewSettings().bands().size();
    ASSERT_EQ(f->columnCount(), ReplayDock::FirstBandFigure + bands);
    EXPECT_EQ(cell(0, ReplayDock::FirstBandFigure), "0.0 %");
    EXPECT_EQ(cell(0, ReplayDock::FirstBandFigure + bands - 1), "100.0 %");
    // Against the target: the headers say it, what is over it is red.
    EXPECT_TRUE(f->horizontalHeaderItem(ReplayDock::AverageFigure)->text().contains("target 1"));
    // An average of 19.83 is over the target of 1, the area's 0 flooded periods are not over
    // theirs.
    EXPECT_EQ(f->item(0, ReplayDock::AverageFigure)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(f->item(1, ReplayDock::FloodsFigure)->foreground().color(), QColor(Qt::red));
    const vel::host::ReviewSettings::Band band = vel::host::ReviewSettings().bands().last();
    EXPECT_TRUE(f->horizontalHeaderItem(ReplayDock::FirstBandFigure + bands - 1)->text().startsWith(band.label));

    // The table fetched before is read again after the clearing, so the dock must empty it and not
    // replace it.
    dock.clear();
    EXPECT_EQ(dock.view()->model()->rowCount(), 0);
    EXPECT_EQ(f->rowCount(), 0);
}

// The action over the main window's document, with its progress dialog.
class ReplayActionTest : public HostFixture
{
protected:
    // Where native settings are files, they go below the fixture's directory, so the remembered
    // trace stays out of the user's own. With a delay of 0 even this short replay can bring up its
    // progress dialog; otherwise the check that it has gone would prove little.
    ReplayActionTest()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
        vel::host::TransferProgress::setShowAfter(0);
    }
    // The delay is static and would outlast this test, so a waiting time is set again for those
    // that follow.
    ~ReplayActionTest() override { vel::host::TransferProgress::setShowAfter(400); }

    QString writeTrace(const QByteArray& csv, const QString& name = QStringLiteral("trace.csv"))
    {
        const QString file = dir.filePath(name);
        QFile out(file);
        // A function that returns a value cannot use ASSERT_TRUE, so a failed open is only
        // recorded here. The file is closed, and with that flushed, when out goes out of scope.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(csv);
        return file;
    }
};

TEST_F(ReplayActionTest, FillsTheDockAfterItsProgressHasGone)
{
    vel::host::ReplayAction replay(window.get(), window->document());
    EXPECT_EQ(replay.action()->text().remove('&'), "Replay trace...");
    // Tank1.Level: HI at 85 twice; Pump1.Running: its boolean alarm on Low once.
    const QString trace = writeTrace("time,variable,value\n"
                                     "0,Tank1.Level,50\n0,Pump1.Running,true\n"
                                     "60,Tank1.Level,90\n120,Tank1.Level,50\n"
                                     "180,Tank1.Level,90\n240,Pump1.Running,false\n"
                                     "1200,Tank1.Level,50\n1200,Nobody,1\n");
    // Set at the moment the model is reset, when the new rows appear. It stays false if no reset
    // comes or if a progress dialog is still visible then.
    bool progressGone = false;
    QObject::connect(replay.dock()->view()->model(), &QAbstractItemModel::modelReset, [&progressGone] {
        const auto dialogs = QApplication::topLevelWidgets();
        progressGone = std::none_of(dialogs.begin(), dialogs.end(), [](QWidget* w) {
            return qobject_cast<QProgressDialog*>(w) && w->isVisible();
        });
    });
    QString error;
    ASSERT_TRUE(replay.replayFile(trace, &error)) << error.toStdString();
    EXPECT_TRUE(progressGone);
    // isVisibleTo() asks whether the dock would show along with the window, so the window itself
    // need not be on screen.
    EXPECT_TRUE(replay.dockWidget()->isVisibleTo(window.get()));
    QTableView* view = replay.dock()->view();
    view->sortByColumn(ReplayResultModel::ActivationsColumn, Qt::DescendingOrder);
    EXPECT_EQ(view->model()->index(0, ReplayResultModel::VariableColumn).data().toString(), "Tank1.Level");
    EXPECT_EQ(view->model()->index(0, ReplayResultModel::AlarmColumn).data().toString(), "HI");
    EXPECT_EQ(view->model()->index(0, ReplayResultModel::ActivationsColumn).data().toInt(), 2);
    EXPECT_EQ(view->model()->index(1, ReplayResultModel::VariableColumn).data().toString(), "Pump1.Running");
    EXPECT_EQ(view->model()->index(1, ReplayResultModel::ActivationsColumn).data().toInt(), 1);
    // The project's figure adds up both variables: 2 + 1. Nobody is no variable of the project and
    // is named in the summary instead.
    EXPECT_EQ(replay.dock()->figures()->item(0, ReplayDock::ActivationsFigure)->text(), "3");
    EXPECT_TRUE(replay.dock()->summary()->text().contains("Nobody"));
    EXPECT_EQ(vel::host::ReplayPane::rememberedTrace(path), trace);

    // Bad input: the dock says where, and the counts of before do not stand.
    const QString bad = writeTrace("time,variable,value\n0,Tank1.Level,50\n-5,Tank1.Level,90\n", "bad.csv");
    EXPECT_FALSE(replay.replayFile(bad, &error));
    EXPECT_TRUE(error.contains("line 3")) << error.toStdString();
    EXPECT_EQ(replay.dock()->summary()->text(), error);
    EXPECT_EQ(view->model()->rowCount(), 0);

    // Another project: nothing of this one's replay stays.
    ASSERT_TRUE(replay.replayFile(trace, &error)) << error.toStdString();
    // The path is the same as before: opening a project empties the dock, even when it is the same
    // file again.
    ASSERT_TRUE(window->openProject(path, &error)) << error.toStdString();
    EXPECT_EQ(view->model()->rowCount(), 0);
}

} // namespace
