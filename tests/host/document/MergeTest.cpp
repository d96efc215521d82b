// Saves laid over the file as it is now: what another program or host changed
// since the file was read stays, a variable both changed is the user's choice,
// and a save that changes nothing writes nothing.
#include "tests/host/document/OpenDocument.h"

#include "tests/host/HostProgram.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

using vel::host::AlarmTransfer;
using vel::host::Document;
using vel::host::Variable;
using vel::test::OpenDocument;

namespace {

using Merge = OpenDocument;

// The document saves while it still holds the old Tank1.Level. The save has to tell its own change
// from that stale value, or it would wipe out the script's text.
TEST_F(Merge, AnotherVariableChangedOnDiskIsKept)
{
    openCopy();
    changeOnDisk("Tank1.Level", "Alarming:HiHi:Description", "from the script");
    QString error;
    ASSERT_TRUE(edit("Tank1.Temperature", "Alarming:Hi:Limit", 81, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(filed("Tank1.Level", "Alarming:HiHi:Description"), "from the script");
    EXPECT_EQ(filed("Tank1.Temperature", "Alarming:Hi:Limit"), 81);
    EXPECT_EQ(json(), fileJson()); // the window shows the script's change too
    EXPECT_FALSE(document.isModified());

    // The step takes back its own variable only.
    ASSERT_TRUE(document.undo(&error)) << error.toStdString();
    // Back to the value before the edit. An undo that restored the whole file as it was would have
    // removed the script's text as well.
    EXPECT_EQ(filed("Tank1.Temperature", "Alarming:Hi:Limit"), 80.5);
    EXPECT_EQ(filed("Tank1.Level", "Alarming:HiHi:Description"), "from the script");
}

// The command line keeps no copy of what it changed: its changes go over the
// file as it is now all the same, and a cancel goes back to the file.
TEST_F(Merge, WithoutUndoTheChangesGoOverTheFileAsItIsNow)
{
    openCopy();
    document.setOffersUndo(false);
    changeOnDisk("Tank1.Level", "Alarming:HiHi:Description", "from the script");
    QString error;
    // The settings come from Tank1.Level as the document holds it, not as the script left it; the
    // script's change is only taken in when the result is saved.
    ASSERT_EQ(document.applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, &error).changed, QStringList{"Mixer.Speed"})
        << error.toStdString();
    EXPECT_EQ(filed("Tank1.Level", "Alarming:HiHi:Description"), "from the script");
    EXPECT_EQ(filed("Mixer.Speed", "Alarming:HiHi:Description"), "Level near the rim"); // as this document had it
    EXPECT_EQ(json(), fileJson());
    EXPECT_FALSE(document.isModified());

    changeOnDisk("Boiler.Pressure", "Alarming:Hi:Limit", 81);
    // Returning false from the progress callback cancels the apply at its first call, before the
    // targets are done.
    const AlarmTransfer::Applied cancelled = document.applyAlarmSettings(
        "Tank1.Level", {"Mixer.Torque", "Valve.Position"}, &error, [](qint64, qint64) { return false; });
    EXPECT_TRUE(cancelled.cancelled);
    // The Boiler.Pressure change made on disk just before is in the document too: a cancel ends at
    // the file's present state, not at the one last read.
    EXPECT_EQ(json(), fileJson());
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.canUndo());
}

// Starts from a limit of 85 on both sides: the document makes it 86 and the file 90, so neither
// value can be taken without asking.
TEST_F(Merge, AVariableBothChangedWaitsForTheUsersChoice)
{
    for (const bool keepMine : {true, false}) {
        SCOPED_TRACE(keepMine);
        openCopy();
        changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
        const QByteArray theirs = fileBytes();
        QString error;
        // True although nothing is written: the edit is accepted and kept in the document, and the
        // error text tells that the variable still waits for a choice.
        EXPECT_TRUE(edit("Tank1.Level", "Alarming:Hi:Limit", 86, &error));
        EXPECT_TRUE(error.contains("Tank1.Level")) << error.toStdString();
        EXPECT_EQ(fileBytes(), theirs);
        EXPECT_TRUE(document.isModified());
        ASSERT_EQ(document.conflicts().size(), 1);
        const Document::Conflict& conflict = document.conflicts().constFirst();
        EXPECT_EQ(conflict.variable, "Tank1.Level");
        ASSERT_EQ(conflict.differences.size(), 1);
        EXPECT_EQ(conflict.differences[0].key, "Alarming:Hi:Limit");
        EXPECT_EQ(conflict.differences[0].mine, "86");
        EXPECT_EQ(conflict.differences[0].file, "90");

        // A save without a choice writes nothing either.
        EXPECT_FALSE(document.save(&error));
        EXPECT_EQ(fileBytes(), theirs);

        // The choices map a variable's name to true for the document's value or false for the
        // file's. True gives 86 and false 90, and in both cases the document and the file agree
        // afterwards.
        ASSERT_TRUE(document.save(&error, {{"Tank1.Level", keepMine}})) << error.toStdString();
        EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Limit"), keepMine ? 86 : 90);
        EXPECT_EQ(json(), fileJson());
        EXPECT_FALSE(document.isModified());
        EXPECT_TRUE(document.conflicts().isEmpty());
    }
}

TEST_F(Merge, TheResolverIsAskedAndMayPutTheChoiceOff)
{
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers);
        openCopy();
        int asked = 0;
        document.setConflictResolver([&](const QVector<Document::Conflict>& conflicts, Document::Choices* choices) {
            ++asked;
            EXPECT_EQ(conflicts.size(), 1);
            // Put in in both rounds, so the second one shows that the return value decides: on
            // false the choice is ignored, the file keeps 90 and the document stays modified.
            choices->insert("Tank1.Level", true);
            return answers;
        });
        changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
        QString error;
        EXPECT_TRUE(edit("Tank1.Level", "Alarming:Hi:Limit", 86, &error));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Limit"), answers ? 86 : 90);
        EXPECT_EQ(document.isModified(), !answers);
        // The resolver refers to variables of this round, so it has to be taken out before they
        // go.
        document.setConflictResolver({});
    }
}

TEST_F(Merge, TheSameChangeOnBothSidesIsNoConflictAndWritesNothing)
{
    openCopy();
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 86);
    ageFile();
    const QByteArray bytes = fileBytes();
    // Equal bytes would not show that the same text was written again; the time does.
    const QDateTime time = modifiedTime();
    QString error;
    ASSERT_TRUE(edit("Tank1.Level", "Alarming:Hi:Limit", 86, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(fileBytes(), bytes);
    EXPECT_EQ(modifiedTime(), time);
    EXPECT_FALSE(document.isModified());
}

// An undo is only allowed while the variable is still as the step left it. Here the step left 86
// and the file has 90, so going back to 85 would destroy the other program's change.
TEST_F(Merge, AStepWhoseVariableChangedOnDiskIsNotUndone)
{
    openCopy();
    QString error;
    ASSERT_TRUE(edit("Tank1.Level", "Alarming:Hi:Limit", 86, &error)) << error.toStdString();
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
    const QByteArray theirs = fileBytes();
    QSignalSpy failed(&document, &Document::stepFailed);
    EXPECT_FALSE(document.undo(&error));
    EXPECT_TRUE(error.contains("changed on disk since")) << error.toStdString();
    EXPECT_TRUE(error.contains("Tank1.Level")) << error.toStdString();
    EXPECT_EQ(fileBytes(), theirs);
    EXPECT_FALSE(document.canUndo()); // gone from the stack
    EXPECT_FALSE(document.canRedo());
    EXPECT_EQ(failed.count(), 0); // told to the caller, not to the window

    // Through the stack's own action the window is told.
    ASSERT_TRUE(edit("Tank1.Temperature", "Alarming:Hi:Limit", 81, &error)) << error.toStdString();
    changeOnDisk("Tank1.Temperature", "Alarming:Hi:Limit", 82);
    // QUndoStack::undo() returns nothing, so the stepFailed signal is the only way for this
    // failure to reach the user.
    document.undoStack()->undo();
    ASSERT_EQ(failed.count(), 1);
    EXPECT_TRUE(failed.first().at(0).toString().contains("Tank1.Temperature"));
    EXPECT_EQ(filed("Tank1.Temperature", "Alarming:Hi:Limit"), 82);
}

// The second round puts another step on top of the import and undoes it first, to see that saves
// in between do not spoil what the import's step remembers.
TEST_F(Merge, AnImportsUndoRestoresOnlyWhatTheImportChanged)
{
    for (const bool okBetween : {false, true}) {
        SCOPED_TRACE(okBetween);
        openCopy();
        QString error;
        ASSERT_TRUE(import(&error)) << error.toStdString();
        // Without a real change by the import, the checks after its undo would pass on their own.
        ASSERT_EQ(stored("Tank1.Level", "Alarming:Hi:Name"), "Tank1 upper");
        changeOnDisk("Boiler.Pressure", "Alarming:Hi:Description", "from the script");
        if (okBetween) {
            ASSERT_TRUE(edit("Valve.Position", "Alarming:Hi:Limit", 300, &error)) << error.toStdString();
            ASSERT_TRUE(document.undo(&error)) << error.toStdString();
        }
        ASSERT_TRUE(document.undo(&error)) << error.toStdString();
        EXPECT_EQ(stored("Tank1.Level", "Alarming:Hi:Name"), "Tank1 high");
        EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Name"), "Tank1 high");
        EXPECT_EQ(filed("Boiler.Pressure", "Alarming:Hi:Description"), "from the script");
        // In the second round this limit went to 300 and back; the import's undo must leave it at
        // 300.4.
        EXPECT_EQ(filed("Valve.Position", "Alarming:Hi:Limit"), 300.4);
        EXPECT_EQ(json(), fileJson());
    }
}

// The documents save in turn, and each time the one that saves has not yet seen the other's last
// change.
TEST_F(Merge, TwoDocumentsOnOneFileKeepEachOthersChanges)
{
    openCopy();
    Document second(module);
    QString error;
    ASSERT_TRUE(second.open(path, &error)) << error.toStdString();
    ASSERT_TRUE(edit("Tank1.Level", "Alarming:Hi:Limit", 86, &error)) << error.toStdString();
    // A copy of the second document's variable, edited apart and handed back through commit().
    Variable edited = *second.variable("Boiler.Pressure");
    edited.properties.insert("Alarming:Hi:Limit", 81);
    ASSERT_TRUE(second.commit(edited, &error)) << error.toStdString();
    EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Limit"), 86);
    EXPECT_EQ(filed("Boiler.Pressure", "Alarming:Hi:Limit"), 81);
    // The second document never edited Tank1.Level; its save brought the first one's 86 into its
    // memory.
    EXPECT_EQ(second.variable("Tank1.Level")->properties.value("Alarming:Hi:Limit"), 86);

    // Now the first document is the one behind: it does not know of the 81 in Boiler.Pressure
    // until this save.
    ASSERT_TRUE(edit("Valve.Position", "Alarming:Hi:Limit", 300, &error)) << error.toStdString();
    EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Limit"), 86);
    EXPECT_EQ(filed("Boiler.Pressure", "Alarming:Hi:Limit"), 81);
    EXPECT_EQ(filed("Valve.Position", "Alarming:Hi:Limit"), 300);
    EXPECT_EQ(json(), fileJson());
}

// The program's apply saves between this document's reading and its save.
TEST_F(Merge, TwoProcessesSaveOneFileInTurn)
{
    openCopy();
    // Runs to its end before the edit below, so the file has changed while the document still
    // holds what it read at the start.
    const vel::test::HostRun first =
        vel::test::runHost({"apply", "--from", "Tank1.Level", "--to", "Mixer.Speed", path});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    QString error;
    ASSERT_TRUE(edit("Boiler.Pressure", "Alarming:Hi:Limit", 81, &error)) << error.toStdString();
    // 85 is the limit of Tank1.Level, which the program copied to Mixer.Speed.
    EXPECT_EQ(filed("Mixer.Speed", "Alarming:Hi:Limit"), 85);
    EXPECT_EQ(filed("Boiler.Pressure", "Alarming:Hi:Limit"), 81);
    EXPECT_TRUE(document.variable("Mixer.Speed")->alarming);

    // The other way round: the program now reads a file that the document saved, and has to keep
    // its change.
    const vel::test::HostRun second =
        vel::test::runHost({"apply", "--from", "Tank1.Level", "--to", "Mixer.Torque", path});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_EQ(filed("Boiler.Pressure", "Alarming:Hi:Limit"), 81);
    EXPECT_EQ(filed("Mixer.Torque", "Alarming:Hi:Limit"), 85);
}

TEST_F(Merge, ASaveThatChangesNothingWritesNothing)
{
    const struct
    {
        const char* name;
        // Gets the fixture as an argument, so the rows need no captures, and returns whether the
        // operation went as that row expects.
        std::function<bool(OpenDocument&, QString*)> run;
    } steps[] = {
        {"untouched OK", [](OpenDocument& t, QString* e) { return t.document.commit(*t.document.variable("Tank1.Level"), e); }},
        {"apply to a variable of another table",
         [](OpenDocument& t, QString* e) {
             // The only target is skipped, which leaves nothing to save; the row expects exactly
             // that one skip.
             return t.document.applyAlarmSettings("Tank1.Level", {"Pump1.Running"}, e).skipped.size() == 1;
         }},
        {"apply of what the target has",
         [](OpenDocument& t, QString* e) {
             // Source and target are the same variable, so the settings it would get are the ones
             // it has. The row asks only that the apply was not cancelled.
             return t.document.applyAlarmSettings("Tank1.Level", {"Tank1.Level"}, e).cancelled == false;
         }},
        {"unchanged import", [](OpenDocument& t, QString* e) { return t.document.importCsv(t.changedCsv("", ""), e); }},
        {"save", [](OpenDocument& t, QString* e) { return t.document.save(e); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        openCopy();
        const QString csvFirst = changedCsv("", ""); // the export is not the step
        ageFile();
        const QByteArray bytes = fileBytes();
        const QDateTime time = modifiedTime();
        QString error;
        EXPECT_TRUE(step.run(*this, &error)) << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(fileBytes(), bytes);
        EXPECT_EQ(modifiedTime(), time);
        EXPECT_FALSE(document.canUndo());
        EXPECT_FALSE(document.isModified());
    }
}

TEST_F(Merge, TheWatcherTellsOfChangesByOthersOnly)
{
    openCopy();
    QSignalSpy changed(&document, &Document::changedOnDisk);
    QString error;
    ASSERT_TRUE(edit("Tank1.Level", "Alarming:Hi:Limit", 86, &error)) << error.toStdString();
    QCoreApplication::processEvents();
    // wait() runs the event loop, so a late notice from the watcher would still be caught. It
    // returns false when the time is up, which is the good case here and takes the full 300 ms.
    EXPECT_FALSE(changed.wait(300)); // its own save
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
    // The 5 seconds are only an upper limit, as wait() returns when the signal comes.
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.count(), 1);
    // The same bytes written again are no news; another change, on the file
    // that replaced the watched one, is.
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 90);
    EXPECT_FALSE(changed.wait(500));
    changeOnDisk("Tank1.Level", "Alarming:Hi:Limit", 91);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(changed.count(), 2);

    // A reload shows the file's and keeps the steps, which now refuse.
    ASSERT_TRUE(document.reload(&error)) << error.toStdString();
    EXPECT_EQ(stored("Tank1.Level", "Alarming:Hi:Limit"), 91);
    EXPECT_TRUE(document.canUndo());
    // The step left 86, but after the reload the document and the file both hold 91, so the undo
    // refuses instead of putting 85 over it.
    EXPECT_FALSE(document.undo(&error));
    EXPECT_TRUE(error.contains("changed since")) << error.toStdString();
    EXPECT_EQ(filed("Tank1.Level", "Alarming:Hi:Limit"), 91);
}

} // namespace
