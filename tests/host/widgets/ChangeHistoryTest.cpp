// The change log in the windows: the dialog's OK asks why (Cancel there keeps
// the dialog open and stores nothing, an empty reason only where allowed),
// and the history dock shows a variable's entries newest first.
#include "tests/host/HostFixture.h"

#include "document/Document.h"
#include "projectfile/ProjectFile.h"
#include "widgets/ChangeHistoryDock.h"
#include "widgets/ChangeHistoryReasonDialog.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

using vel::host::ChangeHistoryDock;
using vel::host::ChangeHistoryReasonDialog;
using vel::test::HostFixture;

namespace {

// What the next reason question showed, and how it was answered.
struct Asked
{
    // Stays false when the timer fires with no reason dialog as the active modal window, so a test
    // can tell "not asked" from "asked and cancelled".
    bool came = false;
    bool okWhenEmpty = false;
    bool okWithSpaces = false;
    bool okWithText = false;
};

// The tests share one order of calls: turnLogOn() sets the project up, logged() opens the dialog,
// an edit goes into its table, answer() queues the reply, and only then is OK pressed. Results are
// read back from the dialog, the window's document or the project file on disk.
class ChangeHistory : public HostFixture
{
protected:
    // Writes the setting to the project file and then reloads the window's document, so memory and
    // disk agree before a test starts. The ASSERT macros need a void function; a failure here
    // leaves this helper, not the calling test.
    void turnLogOn(const char* reason)
    {
        vel::host::Project project = reread();
        project.setRootMember("changeLog", QJsonObject{{"reason", reason}});
        QString error;
        ASSERT_TRUE(vel::host::ProjectFile::save(project, path, &error)) << error.toStdString();
        ASSERT_TRUE(window->document()->reload(&error)) << error.toStdString();
        ASSERT_TRUE(window->document()->changeLog().on);
    }

    // The dialog of a variable, committing through the document's log.
    std::unique_ptr<vel::host::VariablePropertiesDialog> logged(const QString& name)
    {
        auto dialog = openDialog(name);
        // openDialog() may give null, which is passed on for the caller's ASSERT_TRUE to catch.
        if (dialog)
            dialog->logChangesTo(window->document());
        return dialog;
    }

    // Answers the next question: types reason, then presses OK (or Cancel).
    static std::shared_ptr<Asked> answer(const QString& reason, bool ok = true)
    {
        // Shared between the test and the queued lambda, so the record outlives whichever of them
        // finishes first.
        auto asked = std::make_shared<Asked>();
        // Must be queued before OK is pressed. The press does not return while the question is up,
        // so the zero timer fires inside the question's own event loop and answers it from there.
        QTimer::singleShot(0, [asked, reason, ok] {
            auto* ask = qobject_cast<ChangeHistoryReasonDialog*>(QApplication::activeModalWidget());
            if (!ask)
                return;
            asked->came = true;
            QPushButton* okButton = ask->buttons()->button(QDialogButtonBox::Ok);
            // Read before any key is typed, so this is the button's state for a question just
            // opened.
            asked->okWhenEmpty = okButton->isEnabled();
            QTest::keyClicks(ask->reasonEdit(), "   ");
            asked->okWithSpaces = okButton->isEnabled();
            // Without this the three spaces would stand in front of the typed reason.
            ask->reasonEdit()->clear();
            QTest::keyClicks(ask->reasonEdit(), reason);
            asked->okWithText = okButton->isEnabled();
            // A disabled OK would ignore the click and leave the question up with the test stuck
            // behind it, so Cancel is pressed instead. With an empty reason under "required", a
            // call with ok = true therefore ends in Cancel.
            if (ok && okButton->isEnabled())
                QTest::mouseClick(okButton, Qt::LeftButton);
            else
                QTest::mouseClick(ask->buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        return asked;
    }

    // Reads the file afresh, not the open document. A project without a "changes" key gives an
    // empty array, so its size is 0.
    QJsonArray logInFile() const { return reread().root().value("changes").toArray(); }

    // Two edits of the HI alarm's name in the table, then OK.
    void rename(vel::host::VariablePropertiesDialog* dialog, const QString& to)
    {
        // Changes the one table cell; pressing OK is left to the caller, who has to queue an
        // answer first.
        QTableView* table = shownTable(dialog);
        ASSERT_NE(table, nullptr);
        typeInto(table, 1, 2, to); // HI name
    }
};

TEST_F(ChangeHistory, OkAsksWhyAndLogsTheReasonWithEachChangedSetting)
{
    turnLogOn("required");
    auto dialog = logged("Tank1.Level");
    ASSERT_TRUE(dialog && dialog->hasPage());
    QTableView* table = shownTable(dialog.get());
    typeInto(table, 1, 3, "88.5"); // HI limit
    typeInto(table, 1, 2, "Tank1 nearly full");
    const auto asked = answer("new pump");
    pressButton(dialog.get(), "OK");
    EXPECT_TRUE(asked->came);
    EXPECT_FALSE(dialog->isVisible());

    const QJsonArray log = logInFile();
    // One OK with two changed cells makes two entries, both carrying the single reason given.
    ASSERT_EQ(log.size(), 2);
    QStringList fields;
    for (const QJsonValue& e : log) {
        EXPECT_EQ(e["variable"].toString(), "Tank1.Level");
        EXPECT_EQ(e["alarm"].toString(), "HI");
        EXPECT_EQ(e["reason"].toString(), "new pump");
        fields << e["field"].toString() + ": " + e["old"].toString() + " > " + e["new"].toString();
    }
    // The limit was typed first but the name is expected first, so the order of entries does not
    // follow the order of typing.
    EXPECT_EQ(fields, QStringList({"name: Tank1 high > Tank1 nearly full", "level or change: 85 > 88.5"}));

    QString error;
    // A single undo has to take back both entries along with the edit, down to the "changes" key
    // itself, not leave an empty array behind.
    ASSERT_TRUE(window->document()->undo(&error)) << error.toStdString();
    EXPECT_FALSE(reread().root().contains("changes"));
}

TEST_F(ChangeHistory, CancelOfTheQuestionKeepsTheDialogOpenAndStoresNothing)
{
    turnLogOn("required");
    // Taken after turnLogOn(), which itself rewrites the file.
    const QByteArray before = fileBytes();
    auto dialog = logged("Tank1.Level");
    ASSERT_TRUE(dialog && dialog->hasPage());
    rename(dialog.get(), "Tank1 upper");
    const auto cancelled = answer("not yet", false);
    pressButton(dialog.get(), "OK");
    EXPECT_TRUE(cancelled->came);
    EXPECT_TRUE(dialog->isVisible());
    // Rejected is also a QDialog's result before it is closed, so together with the visible dialog
    // this shows that it was not accepted.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(window->document()->variable("Tank1.Level")->properties.value("Alarming:Hi:Name").toString(),
              "Tank1 high");
    // Neither the reload in turnLogOn() nor the cancelled OK may leave an undo step.
    EXPECT_FALSE(window->document()->canUndo());

    // The edit is still there for the next OK.
    const auto asked = answer("now");
    // The first answer's timer is spent, so this press needs the second one queued above.
    pressButton(dialog.get(), "OK");
    EXPECT_TRUE(asked->came);
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(logInFile().size(), 1);
    EXPECT_EQ(logInFile().at(0)["new"].toString(), "Tank1 upper");
}

TEST_F(ChangeHistory, AnEmptyReasonIsTakenOnlyWhereTheProjectAllowsIt)
{
    // Both passes work on the same project, so the second starts with the first one's name and log
    // entry in place.
    for (const bool required : {true, false}) {
        SCOPED_TRACE(required);
        turnLogOn(required ? "required" : "optional");
        auto dialog = logged("Tank1.Level");
        ASSERT_TRUE(dialog && dialog->hasPage());
        // The names differ so that each pass makes a real change: "Tank1 high" to "Tank1 upper",
        // then to "Tank1 top". Repeating a name would leave nothing to log and bring no question.
        rename(dialog.get(), required ? "Tank1 upper" : "Tank1 top");
        const auto asked = answer(QString());
        pressButton(dialog.get(), "OK");
        ASSERT_TRUE(asked->came);
        EXPECT_EQ(asked->okWhenEmpty, !required);
        // Spaces count as no reason: they enable OK just where an empty text does.
        EXPECT_EQ(asked->okWithSpaces, !required);
        EXPECT_EQ(asked->okWithText, !required); // the text was empty too
        EXPECT_EQ(dialog->isVisible(), required);
        // Here the helper had to cancel, so the dialog is still open with its edit and takes a
        // second OK with a real reason.
        if (required) {
            const auto given = answer("checked");
            pressButton(dialog.get(), "OK");
            EXPECT_TRUE(given->okWithText);
            EXPECT_FALSE(dialog->isVisible());
        }
    }
    const QJsonArray log = logInFile();
    ASSERT_EQ(log.size(), 2);
    // The file keeps the oldest entry first, the reverse of the dock.
    EXPECT_EQ(log.at(0)["reason"].toString(), "checked");
    EXPECT_EQ(log.at(1)["reason"].toString(), "");
}

TEST_F(ChangeHistory, NoQuestionWhenTheLogIsOffOrNoAlarmSettingChanged)
{
    // The first pass changes a name with the log off; the second has the log on but edits nothing,
    // so OK has no change to ask about.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        if (on)
            turnLogOn("required");
        auto dialog = logged("Tank1.Level");
        ASSERT_TRUE(dialog && dialog->hasPage());
        if (!on)
            rename(dialog.get(), "Tank1 upper"); // stored, not logged
        const auto asked = answer("unasked");
        pressButton(dialog.get(), "OK");
        EXPECT_FALSE(asked->came);
        EXPECT_FALSE(dialog->isVisible());
        // With no question, no nested loop ran the timer. It is let off here, where it finds no
        // modal window and returns, so it cannot answer something later.
        QApplication::processEvents(); // the unanswered timer
    }
    EXPECT_EQ(reread().variables()[0].properties.value("Alarming:Hi:Name").toString(), "Tank1 upper");
    EXPECT_FALSE(reread().root().contains("changes"));
}

TEST_F(ChangeHistory, TheDockShowsTheVariablesEntriesNewestFirstAndFollowsUndo)
{
    turnLogOn("optional");
    // The dock is built on the document before any commit, and refresh() is not called until the
    // time zone part, so the rows must arrive through the document's own changes.
    ChangeHistoryDock dock(window->document());
    dock.setVariable("Tank1.Level");
    EXPECT_EQ(dock.entries()->topLevelItemCount(), 0);
    vel::host::Document* document = window->document();
    QString error;
    for (const char* name : {"Tank1 upper", "Tank1 top"}) {
        // Works on a copy fetched anew in each pass, so the second commit starts from "Tank1
        // upper" and logs that as its old value.
        vel::host::Variable edited = *document->variable("Tank1.Level");
        edited.properties.insert("Alarming:Hi:Name", name);
        ASSERT_TRUE(document->commit(edited, &error, QString("to ") + name)) << error.toStdString();
    }
    vel::host::Variable other = *document->variable("Mixer.Speed");
    other.alarming = !other.alarming;
    ASSERT_TRUE(document->commit(other, &error, "other")) << error.toStdString();

    QTreeWidget* entries = dock.entries();
    // Three commits were made, but Mixer.Speed's must not show under Tank1.Level.
    ASSERT_EQ(entries->topLevelItemCount(), 2);
    const QTreeWidgetItem* newest = entries->topLevelItem(0);
    EXPECT_EQ(newest->text(ChangeHistoryDock::ReasonColumn), "to Tank1 top");
    EXPECT_EQ(newest->text(ChangeHistoryDock::ChangeColumn), "Tank1 upper → Tank1 top");
    EXPECT_EQ(newest->text(ChangeHistoryDock::AlarmColumn), "HI");
    EXPECT_EQ(newest->text(ChangeHistoryDock::FieldColumn), "name");
    EXPECT_EQ(newest->text(ChangeHistoryDock::UserColumn), vel::host::ChangeLog::userName());
    // The log's UTC time shown in the user's own, the stored text in the tooltip.
    const QString stored = newest->toolTip(ChangeHistoryDock::TimeColumn);
    const QDateTime at = QDateTime::fromString(stored, Qt::ISODate);
    ASSERT_TRUE(at.isValid()) << stored.toStdString();
    // Qt gives a parsed ISO text the UTC spec when it ends in Z; without a zone mark it would be
    // local time.
    EXPECT_EQ(at.timeSpec(), Qt::UTC);
#if !defined(_WIN32) // where the C library's zone follows TZ
    {
        const QByteArray zone = qgetenv("TZ");
        // The zone belongs to the whole process, so it is changed, used for one refresh and put
        // back before any check can leave the test.
        qputenv("TZ", "Europe/Berlin"); // an hour past UTC in winter, two in summer
        tzset();
        dock.refresh();
        const QDateTime utc = at.toUTC();
        // April to October count as summer: 12:00 UTC in July gives 14:00, in January 13:00.
        const QDateTime there = utc.addSecs(utc.date().month() > 3 && utc.date().month() < 11 ? 7200 : 3600);
        const QString shown = entries->topLevelItem(0)->text(ChangeHistoryDock::TimeColumn);
        // A null value means TZ was not set at all, so it is removed again instead of being set to
        // something empty.
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
        dock.refresh();
        if (utc.date().month() != 3 && utc.date().month() != 10) { // the months the clocks change in
            // The shifted date and time are rebuilt as a plain local QDateTime, so formatting does
            // not move them a second time.
            EXPECT_EQ(shown, QLocale().toString(QDateTime(there.date(), there.time()), QLocale::ShortFormat));
        }
    }
#endif
    EXPECT_EQ(entries->topLevelItem(1)->text(ChangeHistoryDock::ReasonColumn), "to Tank1 upper");

    ASSERT_TRUE(document->undo(&error)) << error.toStdString(); // Mixer.Speed's
    // Undo runs backwards: the first took Mixer.Speed's commit, this one takes "Tank1 top", which
    // leaves one row.
    ASSERT_TRUE(document->undo(&error)) << error.toStdString();
    ASSERT_EQ(entries->topLevelItemCount(), 1);
    EXPECT_EQ(entries->topLevelItem(0)->text(ChangeHistoryDock::ReasonColumn), "to Tank1 upper");

    dock.setVariable("Mixer.Speed");
    EXPECT_EQ(entries->topLevelItemCount(), 0);
    ASSERT_TRUE(document->redo(&error)) << error.toStdString();
    // Redo restores "Tank1 top" first and Mixer.Speed's commit second, so both are needed before
    // this dock has a row.
    ASSERT_TRUE(document->redo(&error)) << error.toStdString();
    ASSERT_EQ(entries->topLevelItemCount(), 1);
    EXPECT_EQ(entries->topLevelItem(0)->text(ChangeHistoryDock::ChangeColumn), "off → on");
}

// The window's own: its dialog asks why, Variable, Change History shows the
// dock, which follows the list's current row, and an OK leaves that row current.
TEST_F(ChangeHistory, TheWindowsDockFollowsTheCurrentRowAndItsDialogLogs)
{
    turnLogOn("optional");
    vel::host::ChangeHistoryDock* dock = window->historyDock();
    ASSERT_NE(dock, nullptr);
    window->show();
    // A child of a hidden window is not visible either, so the check below means something only
    // once the window is up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_FALSE(dock->isVisible());
    QAction* toggle = nullptr;
    for (QAction* menu : window->menuBar()->actions())
        for (QAction* action : menu->menu()->actions())
            if (action->text() == "Change &History")
                toggle = action;
    ASSERT_NE(toggle, nullptr) << "the Variable menu offers the dock";
    toggle->trigger();
    EXPECT_TRUE(dock->isVisible());

    QTableView* list = window->variableView();
    const auto rowOf = [list](const QString& name) {
        for (int row = 0; row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == name)
                return row;
        return -1;
    };
    const int boiler = rowOf("Boiler.Pressure");
    // Also catches the -1 that rowOf() returns for a name not in the list.
    ASSERT_GT(boiler, 0); // not the first row, which a lost current row falls back to
    list->setFocus();
    list->setCurrentIndex(list->model()->index(boiler, 0));
    EXPECT_EQ(dock->variable(), "Boiler.Pressure");

    // logChangesTo() is not called here, so a question on OK shows that the window itself connects
    // its dialog to the log.
    std::unique_ptr<vel::host::VariablePropertiesDialog> dialog(window->propertiesDialog("Boiler.Pressure"));
    ASSERT_TRUE(dialog);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(dialog->hasPage());
    typeInto(shownTable(dialog.get()), 0, 2, "Boiler burst");
    const auto asked = answer("per the new HAZOP");
    pressButton(dialog.get(), "OK");
    EXPECT_TRUE(asked->came);
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    list->setFocus();
    QApplication::processEvents();

    // The commit must not move the current row, or the dock would switch to another variable's
    // entries.
    EXPECT_EQ(list->currentIndex().row(), boiler);
    EXPECT_EQ(dock->variable(), "Boiler.Pressure");
    ASSERT_EQ(dock->entries()->topLevelItemCount(), 1);
    EXPECT_EQ(dock->entries()->topLevelItem(0)->text(ChangeHistoryDock::ReasonColumn), "per the new HAZOP");
    ASSERT_EQ(logInFile().size(), 1);

    list->setCurrentIndex(list->model()->index(rowOf("Tank1.Level"), 0));
    EXPECT_EQ(dock->variable(), "Tank1.Level");
    EXPECT_EQ(dock->entries()->topLevelItemCount(), 0);
    // The test sets no index here; the dock has to follow a row change that the filter causes.
    window->setNameFilter("Boiler"); // the current row hidden: the nearest shown becomes current
    EXPECT_EQ(dock->variable(), "Boiler.Pressure");
    EXPECT_EQ(dock->entries()->topLevelItemCount(), 1);
}

} // namespace
