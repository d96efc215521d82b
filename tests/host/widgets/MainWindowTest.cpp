// The main window shows what its document tells it: the project opened, the
// variables changed, the step an undo takes back.
#include "tests/host/HostFixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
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
    EXPECT_EQ(window->windowTitle(), "Alarming host - " + path + "[*]");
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
    EXPECT_EQ(window->windowTitle(), "Alarming host - " + other + "[*]");
}

} // namespace
