// The main window shows what its document tells it: the project opened, the
// variables changed, the step an undo takes back.
#include "tests/host/HostFixture.h"

#include "widgets/HelpBrowser.h"
#include "widgets/ReplayPane.h"
#include "widgets/VariablePropertiesDialog.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QDockWidget>
#include <QHeaderView>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

using vel::test::HostFixture;

namespace {

class MainWindowShows : public HostFixture
{
protected:
    QAction* actionFor(const QKeySequence& keys) const
    {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->shortcuts().contains(keys))
                return action;
        return nullptr;
    }
    QAction* undoAction() const { return actionFor(QKeySequence::Undo); }
    QAction* redoAction() const { return actionFor(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)); }
    // The "Alarming" column of a variable's row in the list.
    QString alarmingShown(const QString& name) const
    {
        const QAbstractItemModel* list = window->variableView()->model();
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->index(row, 0).data().toString() == name)
                return list->index(row, 2).data().toString();
        return QString();
    }
};

TEST_F(MainWindowShows, TheOpenedProject)
{
    // With the platform's separators (backslashes on Windows), and the mark of unsaved changes.
    EXPECT_EQ(window->windowTitle(), "Alarming host - " + QDir::toNativeSeparators(path) + "[*]");
    EXPECT_FALSE(window->isWindowModified());
    const int count = int(window->project().variables().size());
    EXPECT_EQ(window->statusBar()->currentMessage(), QString("%1 variable(s)").arg(count));
    EXPECT_EQ(window->variableView()->model()->rowCount(), count);
    EXPECT_EQ(window->document()->path(), path);
}

TEST_F(MainWindowShows, EachStepAndItsUndo)
{
    QAction* undo = undoAction();
    ASSERT_TRUE(undo);
    EXPECT_FALSE(undo->isEnabled());
    ASSERT_EQ(alarmingShown("Mixer.Speed"), "off");
    // The list reads the project as it draws: a reset makes the view ask again.
    QSignalSpy resets(window->variableView()->model(), &QAbstractItemModel::modelReset);
    QString error;
    ASSERT_FALSE(window->applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, &error).changed.isEmpty())
        << error.toStdString();
    EXPECT_EQ(alarmingShown("Mixer.Speed"), "on");
    EXPECT_EQ(resets.count(), 1);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo apply alarm settings");

    undo->trigger();
    EXPECT_EQ(alarmingShown("Mixer.Speed"), "off");
    EXPECT_EQ(resets.count(), 2);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo");
    QAction* redo = redoAction();
    ASSERT_TRUE(redo);
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), "&Redo apply alarm settings"); // for the step taken back
    redo->trigger();
    EXPECT_EQ(alarmingShown("Mixer.Speed"), "on");
    EXPECT_EQ(resets.count(), 3);
    // The keys, as the user presses them.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(alarmingShown("Mixer.Speed"), "off");
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(alarmingShown("Mixer.Speed"), "on");
    undo->trigger();
    ASSERT_EQ(alarmingShown("Mixer.Speed"), "off");

    // Another project comes without the step of the one before.
    ASSERT_FALSE(window->applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, &error).changed.isEmpty());
    ASSERT_TRUE(undo->isEnabled());
    const QString other = dir.filePath("other.json");
    ASSERT_TRUE(QFile::copy(ALARMING_SAMPLE_PROJECT, other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(window->openProject(other, &error)) << error.toStdString();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(alarmingShown("Mixer.Speed"), "off");
    EXPECT_EQ(resets.count(), 8);
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Alarming host - " + QDir::toNativeSeparators(other) + "[*]");
}

// Ctrl+Q quits on every platform, Windows (whose standard quit keys lack it) included, once.
TEST_F(MainWindowShows, CtrlQQuits)
{
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    int bound = 0;
    for (const QAction* action : window->findChildren<QAction*>())
        bound += action->shortcuts().count(ctrlQ);
    EXPECT_EQ(bound, 1);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

// A name of 300 characters, and one of a megabyte: neither pushes the other
// columns out of view, and the name's tooltip holds it (the megabyte's begun).
TEST_F(MainWindowShows, ALongNameLeavesTheOtherColumnsInView)
{
    for (const int length : {300, 1 << 20}) {
        // A file of its own: the one the window has open changed under it would bring up its notice.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        file.setFileName(dir.filePath(QStringLiteral("long%1.json").arg(length)));
        QJsonArray variables = root.value("variables").toArray();
        QJsonObject tank = variables[0].toObject();
        const QString name = "Tank1." + QString(length - 6, QLatin1Char('x'));
        tank["name"] = name;
        variables[0] = tank;
        root["variables"] = variables;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(root).toJson());
        file.close();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QString error;
        ASSERT_TRUE(window->openProject(file.fileName(), &error)) << error.toStdString();

        QTableView* view = window->variableView();
        QHeaderView* header = view->horizontalHeader();
        for (int column = 1; column < header->count(); ++column)
            EXPECT_LE(header->sectionViewportPosition(column) + header->sectionSizeHint(column),
                      view->viewport()->width())
                << length << ", column " << column;

        // As a user meets it: hovering over the cut name.
        const QModelIndex cell = view->model()->index(0, 0);
        const QPoint at = view->visualRect(cell).center();
        QHelpEvent hover(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &hover);
        ASSERT_TRUE(QToolTip::isVisible()) << length;
        const QString tip = QToolTip::text();
        QToolTip::hideText();
        if (length == 300) {
            EXPECT_EQ(QString(tip).remove('\n'), name);
            for (const QString& line : tip.split('\n'))
                EXPECT_LE(line.size(), 100); // a tooltip wider than the screen shows nothing
        } else {
            EXPECT_TRUE(tip.startsWith("Tank1.xxxx"));
            EXPECT_LT(tip.size(), 5000);
            EXPECT_TRUE(tip.endsWith("... (1048576 characters in all)")) << tip.right(40).toStdString();
        }
    }
}

TEST_F(MainWindowShows, F1OpensTheHelp)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(window->findChild<vel::host::HelpBrowser*>(), nullptr);
    QTest::keyClick(window->variableView(), Qt::Key_F1);
    auto* help = window->findChild<vel::host::HelpBrowser*>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->toPlainText().contains("Level/Change"));
}

// The replay where the user meets it: an entry of the Variable menu with its
// dock, and in each variable's dialog a button and a pane beside the page.
TEST_F(MainWindowShows, TheReplayInTheMenuAndInTheDialog)
{
    QAction* entry = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "Replay &trace...")
            entry = action;
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(window->findChild<QDockWidget*>("replayDock"), nullptr);

    const std::unique_ptr<vel::host::VariablePropertiesDialog> dialog(window->propertiesDialog("Tank1.Level"));
    ASSERT_NE(dialog, nullptr);
    bool button = false;
    for (const QPushButton* b : dialog->findChildren<QPushButton*>())
        button = button || b->text() == "&Replay...";
    EXPECT_TRUE(button);
    vel::host::ReplayPane* pane = dialog->replayPane();
    ASSERT_NE(pane, nullptr);
    dialog->show();
    EXPECT_FALSE(pane->isVisible()); // until a trace is picked
    const QString trace = dir.filePath("trace.csv");
    QFile file(trace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("time,variable,value\n0,Tank1.Level,50\n60,Tank1.Level,99\n120,Tank1.Level,50\n");
    file.close();
    QString error;
    ASSERT_TRUE(pane->openTrace(trace, &error)) << error.toStdString();
    EXPECT_TRUE(pane->isVisible());
}

} // namespace
