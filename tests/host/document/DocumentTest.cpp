// The open project without a window: what is written, what is put back, what
// an undo goes back to, and what the windows are told.
#include "tests/host/document/OpenDocument.h"
#include "tests/host/document/LargeProject.h"

#include "projectfile/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using vel::host::AlarmTransfer;
using vel::host::Document;
using vel::host::Project;
using vel::host::ProjectFile;
using vel::host::Variable;

namespace {

using vel::test::OpenDocument;

// One row of a table of operations. The run member points to a method of the fixture, so a loop
// can call it as (this->*step.run)(&error) and check the same rules for each operation.
struct Step
{
    const char* name;
    bool (OpenDocument::*run)(QString* error);
    // Compared with the document's undoText() after the step. It may be null in a row whose loop
    // does not read it, as for a step that has to fail.
    const char* undoText;
};

// AStepTheFileRefusesIsTakenBack picks rows 0 and 1 by index: a row added here joins the loops
// over this table, but not that test, and a new order changes what it runs.
const Step undoableSteps[] = {
    {"apply", &OpenDocument::apply, "apply alarm settings"},
    {"import", &OpenDocument::import, "CSV import"},
};

// The second open has to take the first project's step away with it: an undo afterwards would
// otherwise write the old project's variables into the new file.
TEST_F(OpenDocument, OpeningTellsTheWindowsAndForgetsTheStepBefore)
{
    openCopy();
    QString error;
    ASSERT_TRUE(apply(&error)) << error.toStdString();
    ASSERT_TRUE(document.canUndo());
    // Both spies are made after the first open and the apply, so their counts hold only what the
    // second open emits.
    QSignalSpy opened(&document, &Document::projectChanged);
    QSignalSpy undo(document.undoStack(), &QUndoStack::canUndoChanged);
    openCopy(QStringLiteral("other.json"));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(json(), fileJson());
    EXPECT_FALSE(document.canUndo());
    // An ASSERT, because first() on an empty list is undefined; the same goes for the other counts
    // asserted before a first() or last().
    ASSERT_EQ(undo.count(), 1);
    EXPECT_FALSE(undo.first().at(0).toBool());
    EXPECT_FALSE(document.undo(&error));

    // A file that cannot be read leaves the project open as it was.
    const QByteArray before = json();
    EXPECT_FALSE(document.open(folder->filePath("missing.json"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(document.path(), path);
    EXPECT_EQ(json(), before);
    // Still the one signal of the open above: a failed open must not make the windows load
    // anything again.
    EXPECT_EQ(opened.count(), 1);
}

// Two documents read the same file in the two ways, and their JSON must match. openInBackground()
// returns only when the read has ended, so its result can be checked on the next line.
TEST_F(OpenDocument, TheBackgroundReadsWhatTheForegroundReads)
{
    openCopy();
    Document background(module);
    QSignalSpy opened(&background, &Document::projectChanged);
    QString error;
    ASSERT_TRUE(background.openInBackground(path, &error)) << error.toStdString();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(background.path(), path);
    EXPECT_EQ(ProjectFile::toJson(background.project()), json());

    EXPECT_FALSE(background.openInBackground(folder->filePath("missing.json"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(background.path(), path);
    EXPECT_EQ(opened.count(), 1);
}

// Reads a large file in the background, held after each run of variables
// until the event loop has seen it: what the document tells while it reads.
struct Arrivals
{
    std::vector<std::size_t> counts; // arrived() at each run
    // readShare() at each run, a fraction of the whole: 0.5 is half of the read.
    std::vector<double> shares;
    // Each run is ANDed in, so one bad run keeps it false. It also stays true when no run came at
    // all, so a test has to check counts before it relies on this.
    bool onlyTheProjectBefore = true; // the project stayed the one before while it read
    // Noted when readingChanged(false) comes, since arrived() is empty again once the open has
    // returned.
    bool arrivedAreTheProject = false;
    QStringList arrivedAtTheEnd;
    // Counts the start and the end of a read, so a complete read gives 2.
    int readingChanged = 0;
    int projectChanged = 0;
};

// The reader and the event loop take turns: the hook waits for a permit after a run, and the
// variablesArrived handler gives one when it has looked. The connections must exist before
// openInBackground() is called, or the reader would wait for ever. The gate counts its permits, so
// a release that comes before the acquire is not lost.
Arrivals readInBackground(OpenDocument& fixture, const QString& path, bool* read, QString* error)
{
    Document& document = fixture.document;
    // The state to compare with at each run, taken before the read begins.
    const QByteArray before = fixture.json();
    const QString pathBefore = document.path();
    Arrivals arrivals;
    vel::test::Gate go;
    document.setArrivalHook([&go] { go.acquire(); });
    // The receiver of all the connections. It is destroyed on return, which disconnects the
    // handlers before the locals they refer to are gone, and lets a second call on the same
    // document count from zero.
    QObject context;
    QObject::connect(&document, &Document::variablesArrived, &context, [&] {
        arrivals.counts.push_back(document.arrived().size());
        arrivals.shares.push_back(document.readShare());
        arrivals.onlyTheProjectBefore = arrivals.onlyTheProjectBefore && document.isReading()
            && fixture.json() == before && document.path() == pathBefore;
        // Last in the handler: while the reader waits for this permit, the document cannot move on
        // under the checks above.
        go.release();
    });
    QObject::connect(&document, &Document::readingChanged, &context, [&](bool reading) {
        ++arrivals.readingChanged;
        // The start of a read has nothing to note; only its end does.
        if (reading)
            return;
        arrivals.arrivedAreTheProject = document.arrivedAreTheProject();
        for (const Variable& v : document.arrived())
            arrivals.arrivedAtTheEnd << v.name;
    });
    QObject::connect(&document, &Document::projectChanged, &context, [&] { ++arrivals.projectChanged; });
    *read = document.openInBackground(path, error);
    // The document outlives this function but the gate does not, so the hook that refers to it has
    // to go before the return.
    document.setArrivalHook({});
    return arrivals;
}

// Follows one large read from its first run to the project, then reads a small file on the same
// document as the opposite case.
TEST_F(OpenDocument, ALargeProjectArrivesInRunsBeforeTheReadEnds)
{
    openCopy();
    const QString large = folder->filePath("large.json");
    ASSERT_TRUE(vel::test::writeFile(large, vel::test::largeProjectText()));
    // The same file loaded in one go without a document: the measure for what the runs have to add
    // up to.
    Project expected;
    QString error;
    ASSERT_TRUE(ProjectFile::load(expected, large, &error)) << error.toStdString();
    bool read = false;
    const Arrivals arrivals = readInBackground(*this, large, &read, &error);
    ASSERT_TRUE(read) << error.toStdString();
    // With at least two runs the first and the last differ, and front() and back() below have
    // something to return.
    ASSERT_GE(arrivals.counts.size(), 2u);
    EXPECT_LT(arrivals.counts.front(), std::size_t(vel::test::largeProjectVariables)); // before the rest is read
    EXPECT_EQ(arrivals.counts.back(), std::size_t(vel::test::largeProjectVariables));
    EXPECT_TRUE(std::is_sorted(arrivals.counts.begin(), arrivals.counts.end()));
    // is_sorted() lets equal neighbours pass, and this does not: counts of 2000, 4000, 4000 are
    // sorted but fail here. Together the two checks say that each run brought new variables.
    EXPECT_TRUE(std::adjacent_find(arrivals.counts.begin(), arrivals.counts.end()) == arrivals.counts.end());
    EXPECT_TRUE(std::is_sorted(arrivals.shares.begin(), arrivals.shares.end()));
    EXPECT_GT(arrivals.shares.front(), 0.0);
    // The last run already holds all 8000 variables, yet the read is not over: the share must stay
    // below 1 until the project is in place.
    EXPECT_LT(arrivals.shares.back(), 1.0);
    EXPECT_GT(arrivals.shares.back(), 0.9);
    EXPECT_TRUE(arrivals.onlyTheProjectBefore);
    // In the end the project is the file's, and what arrived was it.
    EXPECT_EQ(json(), ProjectFile::toJson(expected));
    EXPECT_EQ(document.path(), large);
    EXPECT_TRUE(arrivals.arrivedAreTheProject);
    QStringList names;
    for (const Variable& v : document.project().variables())
        names << v.name;
    // Compares the order as well as the names. Inside EXPECT_TRUE a mismatch prints one word
    // instead of two lists of 8000 names.
    EXPECT_TRUE(arrivals.arrivedAtTheEnd == names);
    EXPECT_EQ(arrivals.readingChanged, 2);
    EXPECT_EQ(arrivals.projectChanged, 1);
    EXPECT_FALSE(document.isReading());
    EXPECT_TRUE(document.arrived().empty());

    // A small file is read whole: nothing arrives before its project.
    const Arrivals small = readInBackground(*this, path, &read, &error);
    ASSERT_TRUE(read) << error.toStdString();
    // No run also means that the handler gave no permit, so a hook called for this file would have
    // blocked the read.
    EXPECT_TRUE(small.counts.empty());
    EXPECT_FALSE(small.arrivedAreTheProject);
    // The windows still get their one signal for the new project, with or without runs before it.
    EXPECT_EQ(small.projectChanged, 1);
}

// A fault past the variables shown: the project before stays, whole, with its steps.
TEST_F(OpenDocument, AFileFaultyHalfwayLeavesTheProjectBefore)
{
    openCopy();
    QString error;
    // Leaves a step on the stack, so that the test can see whether a failed read takes it away.
    ASSERT_TRUE(apply(&error)) << error.toStdString();
    const QByteArray before = json();
    const QString large = folder->filePath("large.json");
    // Only the variable at index 7000 of 8000 is spoilt. The runs before it are good and reach the
    // windows, and the fault comes when part of the file has already been shown.
    ASSERT_TRUE(vel::test::writeFile(large, vel::test::largeProjectText([](int i, QJsonObject& v) {
        if (i == 7000)
            v.insert(QStringLiteral("type"), QStringLiteral("real"));
    })));
    // Starts as true, so the check below sees that the call itself set it to false.
    bool read = true;
    const Arrivals arrivals = readInBackground(*this, large, &read, &error);
    EXPECT_FALSE(read);
    EXPECT_TRUE(error.startsWith(large)) << error.toStdString();
    // The index in the message counts from 0, like the i given to the edit above.
    EXPECT_TRUE(error.contains("variables[7000].type: unknown data type \"real\"")) << error.toStdString();
    ASSERT_FALSE(arrivals.counts.empty());
    // The run with the faulty variable in it must not be shown, so the last count stays below its
    // index.
    EXPECT_LT(arrivals.counts.back(), 7000u);
    EXPECT_TRUE(arrivals.onlyTheProjectBefore);
    EXPECT_EQ(json(), before);
    EXPECT_EQ(document.path(), path);
    EXPECT_TRUE(document.canUndo());
    EXPECT_EQ(arrivals.projectChanged, 0);
    // The end of a read is told after a failure too; a window that shows progress would otherwise
    // never stop.
    EXPECT_EQ(arrivals.readingChanged, 2);
    EXPECT_FALSE(arrivals.arrivedAreTheProject);
    EXPECT_TRUE(document.arrived().empty());
}

TEST_F(OpenDocument, FindsVariablesByTheirWholeName)
{
    openCopy();
    ASSERT_TRUE(document.variable("Tank1.Level"));
    EXPECT_EQ(document.variable("Tank1.Level")->name, "Tank1.Level");
    EXPECT_EQ(document.variable("Pump1.Running")->name, "Pump1.Running");
    // The part before the dot is no match, although Tank1.Level exists: the result is null, not
    // the first variable of that group.
    EXPECT_FALSE(document.variable("Tank1"));
    EXPECT_FALSE(document.variable("No.Such"));
}

// A commit changes the variable, saves the file and pushes a step in one call; afterwards the
// project and the file must hold the same JSON.
TEST_F(OpenDocument, ACommitIsWrittenAndShown)
{
    openCopy();
    QSignalSpy changed(&document, &Document::variablesChanged);
    QSignalSpy modified(&document, &Document::modifiedChanged);
    QString error;
    ASSERT_TRUE(commit(&error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(document.variable("Mixer.Speed")->alarming);
    EXPECT_EQ(fileJson(), json());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(document.isModified());
    // Not even a short change to modified and back is told, since the change and its save belong
    // to one operation.
    EXPECT_EQ(modified.count(), 0);
    EXPECT_TRUE(document.canUndo());
    EXPECT_EQ(document.undoText(), "properties of Mixer.Speed");

    // A variable gone from the project meanwhile is not written back.
    const QByteArray before = fileBytes();
    // A copy, so the new name does not touch the variable in the project.
    Variable gone = *document.variable("Mixer.Speed");
    gone.name = "Gone.Meanwhile";
    EXPECT_FALSE(document.commit(gone, &error));
    EXPECT_EQ(error, "The variable Gone.Meanwhile is no longer in the project.");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(changed.count(), 1);
}

// Runs each operation forward and back and counts the signals on the way: one variablesChanged for
// the step and one more for its undo.
TEST_F(OpenDocument, EachStepCanBeUndoneOnceAndSaysWhich)
{
    for (const Step& step : undoableSteps) {
        const QString text = step.undoText;
        SCOPED_TRACE(step.name);
        openCopy();
        const QByteArray original = json();
        // Made anew in each round and after openCopy(), so signals from opening the file or from
        // the round before are not counted.
        QSignalSpy undo(document.undoStack(), &QUndoStack::canUndoChanged);
        QSignalSpy undoText(document.undoStack(), &QUndoStack::undoTextChanged);
        QSignalSpy changed(&document, &Document::variablesChanged);
        QString error;
        ASSERT_TRUE((this->*step.run)(&error)) << error.toStdString();
        // If the step changed nothing, the comparison with the original after the undo would pass
        // without proving anything.
        ASSERT_NE(fileJson(), original);
        EXPECT_EQ(fileJson(), json());
        EXPECT_EQ(changed.count(), 1);
        ASSERT_EQ(undo.count(), 1);
        EXPECT_TRUE(undo.last().at(0).toBool());
        ASSERT_EQ(undoText.count(), 1);
        EXPECT_EQ(undoText.last().at(0).toString(), text);
        EXPECT_TRUE(document.canUndo());
        EXPECT_EQ(document.undoText(), text);

        EXPECT_TRUE(document.undo(&error)) << error.toStdString();
        EXPECT_EQ(json(), original);
        EXPECT_EQ(fileJson(), original);
        EXPECT_EQ(changed.count(), 2);
        ASSERT_EQ(undo.count(), 2);
        EXPECT_FALSE(undo.last().at(0).toBool());
        EXPECT_FALSE(document.canUndo());
        EXPECT_TRUE(document.canRedo());
        EXPECT_FALSE(document.isModified());
        // Cleared so that the next check speaks for this undo alone: with nothing left to undo it
        // returns false and gives no error text.
        error.clear();
        EXPECT_FALSE(document.undo(&error));
        EXPECT_TRUE(error.isEmpty());
        EXPECT_EQ(fileJson(), original);
    }
}

TEST_F(OpenDocument, TheUndoGoesBackOnlyTheLastStep)
{
    openCopy();
    QString error;
    ASSERT_TRUE(apply(&error)) << error.toStdString();
    const QByteArray afterApply = json();
    ASSERT_TRUE(import(&error)) << error.toStdString();
    // Makes sure that the import has moved the project on; otherwise the undo could do nothing and
    // still seem to reach afterApply.
    ASSERT_NE(json(), afterApply);
    EXPECT_EQ(document.undoText(), "CSV import");
    EXPECT_TRUE(document.undo(&error)) << error.toStdString();
    EXPECT_EQ(json(), afterApply);
    EXPECT_EQ(fileJson(), afterApply);
    EXPECT_EQ(document.undoText(), "apply alarm settings"); // the step before, for the next undo
}

TEST_F(OpenDocument, WithoutUndoTheStepsKeepNone)
{
    for (const Step& step : undoableSteps) {
        SCOPED_TRACE(step.name);
        openCopy();
        // Set before the step runs, because the step decides then whether it goes on the stack.
        document.setOffersUndo(false);
        QSignalSpy undo(document.undoStack(), &QUndoStack::canUndoChanged);
        QString error;
        ASSERT_TRUE((this->*step.run)(&error)) << error.toStdString();
        EXPECT_EQ(fileJson(), json());
        EXPECT_FALSE(document.canUndo());
        EXPECT_EQ(undo.count(), 0);
        EXPECT_FALSE(document.undo(&error));
        // The fixture's document is used again in the next round, which should open its copy with
        // undo on.
        document.setOffersUndo(true);
    }
}

TEST_F(OpenDocument, AnImportThatChangesNothingWritesNothing)
{
    openCopy();
    // With nothing to replace, the CSV carries the values that the project already has.
    const QString csv = changedCsv("", "");
    const QByteArray before = fileBytes();
    QSignalSpy changed(&document, &Document::variablesChanged);
    QString error;
    AlarmTransfer::Imported imported;
    // A name left over from an earlier call: the import has to empty the list, not add to it.
    imported.changed << "stale";
    ASSERT_TRUE(document.importCsv(csv, &error, &imported)) << error.toStdString();
    EXPECT_TRUE(imported.changed.isEmpty());
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(document.canUndo());
}

TEST_F(OpenDocument, ErrorsNameTheFile)
{
    openCopy();
    const QByteArray before = fileBytes();
    // The folder "none" does not exist, so the file can neither be read for the import nor created
    // for the export.
    const QString missing = folder->filePath("none/alarms.csv");
    QString error;
    EXPECT_FALSE(document.importCsv(missing, &error));
    EXPECT_TRUE(error.startsWith(missing + ": ")) << error.toStdString();
    error.clear();
    EXPECT_FALSE(document.exportCsv(missing, &error));
    EXPECT_TRUE(error.startsWith(missing + ": ")) << error.toStdString();

    // A record the page cannot take: the line is named after the file, and the
    // variables before it in the file are put back.
    const QString csv = changedCsv("Tank1 high", "Tank1 upper");
    // The bad record goes to the end, so the import has already taken the Tank1 change when it
    // meets the unknown variable, and there is something to put back.
    QFile file(csv);
    file.open(QIODevice::Append);
    file.write("Nope,Hi,HI,true,x,1,Auto,,,true,1,1,,,,true\r\n");
    file.close();
    error.clear();
    EXPECT_FALSE(document.importCsv(csv, &error));
    EXPECT_TRUE(error.startsWith(csv + ": ")) << error.toStdString();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(json(), fileJson());
    EXPECT_FALSE(document.canUndo());
}

// The sample with a name so long that no file can be written beside it: the
// atomic save makes one, with a suffix, before it replaces the file.
QString unsavableName()
{
    // 250 letters and the 5 of ".json" make 255, the longest name common Unix file systems take.
    // The file itself can exist, but a name with any suffix added is too long.
    return QString(250, QLatin1Char('p')) + QStringLiteral(".json");
}

TEST_F(OpenDocument, AStepTheFileRefusesIsTakenBack)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows limits the whole path, not its names";
#endif
    // The commit row gets no undo text, since no step may remain here to show one.
    const Step steps[] = {undoableSteps[0], undoableSteps[1], {"commit", &OpenDocument::commit, nullptr}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        openCopy(unsavableName());
        const QByteArray before = json();
        QSignalSpy modified(&document, &Document::modifiedChanged);
        QString error;
        EXPECT_FALSE((this->*step.run)(&error));
        EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
        // The step had changed the project in memory before the save failed; without the put back
        // the document would differ from its file.
        EXPECT_EQ(json(), before);
        EXPECT_FALSE(document.canUndo());
        EXPECT_FALSE(document.isModified());
        EXPECT_EQ(modified.count(), 0);
    }
}

TEST_F(OpenDocument, AFailedApplyReportsNoVariableChanged)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows limits the whole path, not its names";
#endif
    openCopy(unsavableName());
    QString error;
    const AlarmTransfer::Applied applied =
        document.applyAlarmSettings("Tank1.Level", {"Mixer.Speed", "Pump1.Running"}, &error);
    EXPECT_FALSE(error.isEmpty());
    // Mixer.Speed could take the settings but was put back after the failed save, so it is not
    // reported as changed. Pump1.Running was never a target for them and is still named as
    // skipped.
    EXPECT_TRUE(applied.changed.isEmpty());
    EXPECT_EQ(applied.skipped, QStringList{"Pump1.Running"});
    EXPECT_FALSE(applied.cancelled);
}

// With the file gone there is nothing to put back from: the change stays, unsaved.
TEST_F(OpenDocument, WhenTheFileIsGoneTheChangeStaysUnsaved)
{
    openCopy();
    document.setOffersUndo(false); // no copy of the file to take first
    QSignalSpy modified(&document, &Document::modifiedChanged);
    // Takes away the file and its folder: the save cannot write, and the document cannot read the
    // old state back.
    ASSERT_TRUE(removeFolder());
    QString error;
    const AlarmTransfer::Applied applied = document.applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, &error);
    // The list stays empty although the change is still in memory, as the next checks show: it
    // names only what has reached the file.
    EXPECT_TRUE(applied.changed.isEmpty());
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    EXPECT_TRUE(document.variable("Mixer.Speed")->alarming);
    EXPECT_TRUE(document.isModified());
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified.first().at(0).toBool());
}

// The fault the user is told of is the file's line, not the put back that failed after it.
TEST_F(OpenDocument, AFailedImportWithTheFileGoneNamesItsLine)
{
    openCopy();
    // The CSV gets a folder of its own, so it can still be read after removeFolder().
    QTemporaryDir elsewhere;
    const QString csv = elsewhere.filePath("alarms.csv");
    ASSERT_TRUE(QFile::copy(changedCsv("Tank1 high", "Tank1 upper"), csv));
    QFile file(csv);
    file.open(QIODevice::Append);
    file.write("Nope,Hi,HI,true,x,1,Auto,,,true,1,1,,,,true\r\n");
    file.close();
    ASSERT_TRUE(removeFolder());
    QString error;
    EXPECT_FALSE(document.importCsv(csv, &error));
    EXPECT_TRUE(error.startsWith(csv + ": ")) << error.toStdString();
    EXPECT_TRUE(error.contains("the project has no variable")) << error.toStdString();
    // The variables before the line are put back from what the import kept of them.
    EXPECT_FALSE(document.isModified());
    EXPECT_FALSE(document.variable("Tank1.Level")->properties.value("Alarming:Hi:Name").toString().contains("upper"));
    EXPECT_FALSE(document.canUndo());
}

// An undo that cannot be written stays, unsaved, for another try: the next save writes it.
TEST_F(OpenDocument, AnUndoTheFileRefusesKeepsTheStep)
{
    openCopy();
    const QByteArray original = fileBytes();
    QString error;
    ASSERT_TRUE(apply(&error)) << error.toStdString();
    ASSERT_TRUE(removeFolder());
    EXPECT_FALSE(document.undo(&error));
    EXPECT_TRUE(error.startsWith(path + ": ")) << error.toStdString();
    // The undo returned false, yet the project did go back and the step can be redone: only the
    // write is missing.
    EXPECT_TRUE(document.canRedo());
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(document.variable("Mixer.Speed")->alarming); // the undone state, not in any file

    // Makes the folder again at the same path, still without the file, so the save has to write
    // the whole project anew.
    ASSERT_TRUE(QDir().mkpath(folder->path()));
    EXPECT_TRUE(document.save(&error)) << error.toStdString();
    EXPECT_FALSE(document.isModified());
    Project saved;
    ASSERT_TRUE(ProjectFile::load(saved, path, &error)) << error.toStdString();
    EXPECT_FALSE(saved.find("Mixer.Speed")->alarming);
}

} // namespace
