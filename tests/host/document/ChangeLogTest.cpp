// The change log: one entry per changed setting, in the diff's words, for an
// OK, an import and an apply; taken back and put back with their step; the
// file's own log text kept; nothing at all with the log off.
#include "tests/host/HostProgram.h"
#include "tests/host/document/OpenDocument.h"
#include "tests/support/NamedCase.h"

#include "diff/ChangeLog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using vel::host::ChangeLog;
using vel::host::Document;
using vel::host::Project;
using vel::host::ProjectFile;
using vel::host::Variable;
using vel::test::OpenDocument;

namespace {

// Builds an expected entry with the six members the tests compare. QJsonObject keeps its keys
// sorted, so the order written here has no effect on equality. Time and user are left out, so
// compare it with what withoutWhen returns.
QJsonObject entry(const QString& variable, const QString& alarm, const QString& field, const QJsonValue& old,
                  const QJsonValue& now, const QString& reason)
{
    return {{"variable", variable}, {"alarm", alarm}, {"field", field},
            {"old", old},           {"new", now},     {"reason", reason}};
}

// The entries without their time and user, which the tests check apart.
QJsonArray withoutWhen(const QJsonArray& entries)
{
    QJsonArray out;
    for (const QJsonValue& e : entries) {
        // toObject gives a copy, so the caller's array keeps its time and user and can still be
        // checked for them afterwards.
        QJsonObject o = e.toObject();
        o.remove("time");
        o.remove("user");
        out.append(o);
    }
    return out;
}

// JSON text of a log for the failure messages, so that a mismatch shows the whole array.
std::string text(const QJsonArray& entries)
{
    return QJsonDocument(entries).toJson().toStdString();
}

// Fixture for a document whose log setting is written to the file before the document opens it. A
// failed ASSERT in these void helpers leaves only the helper; the calling test goes on unless it
// wraps the call in ASSERT_NO_FATAL_FAILURE.
class ChangeLogDocument : public OpenDocument
{
protected:
    // A copy of the sample in the host's own form, with these root members.
    void openWith(const QJsonObject& members)
    {
        openCopy();
        Project project;
        QString error;
        ASSERT_TRUE(ProjectFile::load(project, path, &error)) << error.toStdString();
        for (auto it = members.begin(); it != members.end(); ++it)
            project.setRootMember(it.key(), it.value());
        ASSERT_TRUE(ProjectFile::save(project, path, &error)) << error.toStdString();
        ASSERT_TRUE(document.open(path, &error)) << error.toStdString();
        // Taken after the save above, so the setup's own rewriting of the file does not count as a
        // change when a test compares bytes after its undos.
        opened = fileBytes();
    }
    // The reason is optional here because several tests commit without one and expect an empty
    // reason in the entry.
    void openLogged() { openWith({{"changeLog", QJsonObject{{"reason", "optional"}}}}); }
    // The file as these bytes, opened again.
    void reopenWith(const QByteArray& bytes)
    {
        {
            // The inner scope closes the file, and so flushes it, before the document reads the
            // same path. The member opened is not renewed here: a test that reopens must compare
            // with the bytes it passed in.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        QString error;
        ASSERT_TRUE(document.open(path, &error)) << error.toStdString();
    }

    // Loads the file into a Project of its own, so it shows what reached the disk and not what the
    // document holds. A missing log and an empty one both come back as an empty array; tests that
    // need the member to be absent look for the key itself.
    QJsonArray logInFile() const
    {
        Project saved;
        QString error;
        EXPECT_TRUE(ProjectFile::load(saved, path, &error)) << error.toStdString();
        return saved.root().value("changes").toArray();
    }
    QJsonArray logInMemory() const { return document.project().root().value("changes").toArray(); }

    // Changes one property on a copy of the variable and commits the copy. The name must exist in
    // the sample, as the pointer is used unchecked. The result of commit is passed on, so a test
    // can also expect a refusal.
    bool edit(const QString& name, const QString& key, const QJsonValue& value, QString* error,
              const QString& reason = QString())
    {
        Variable edited = *document.variable(name);
        edited.properties.insert(key, value);
        return document.commit(edited, error, reason);
    }

    // File bytes right after openWith, the state that undoing each step must bring back.
    QByteArray opened;
};

TEST_F(ChangeLogDocument, AnOkLogsEachChangedSettingInTheDiffsWords)
{
    openLogged();
    Variable edited = *document.variable("Tank1.Level");
    edited.properties.insert("Alarming:Hi:Deadband", 0.02);
    edited.properties.insert("Alarming:HiHi:Enabled", false);
    edited.properties.insert("Alarming:Hi:Name", "Tank1 upper");
    QString error;
    ASSERT_TRUE(document.commit(edited, &error, "new pump")) << error.toStdString();

    // One commit with three changes gives three entries with the same reason. Their order is not
    // that of the inserts above: HI_HI comes before HI, and the name before the deadband. Values
    // are in display form: 0.02 becomes "2 %" and false becomes "off".
    const QJsonArray expected{
        entry("Tank1.Level", "HI_HI", "enabled", "on", "off", "new pump"),
        entry("Tank1.Level", "HI", "name", "Tank1 high", "Tank1 upper", "new pump"),
        entry("Tank1.Level", "HI", "deadband or time", "1 %", "2 %", "new pump"),
    };
    const QJsonArray logged = logInFile();
    EXPECT_EQ(withoutWhen(logged), expected) << text(logged);
    // Compared whole, so memory and file must agree on time and user too.
    EXPECT_EQ(logInMemory(), logged);
    const QRegularExpression utcSeconds("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ$");
    for (const QJsonValue& e : logged) {
        EXPECT_TRUE(utcSeconds.match(e["time"].toString()).hasMatch()) << e["time"].toString().toStdString();
        EXPECT_EQ(e["user"].toString(), ChangeLog::userName());
    }
    // Without this, an empty name on both sides would pass the comparison in the loop.
    EXPECT_FALSE(ChangeLog::userName().isEmpty());
}

TEST_F(ChangeLogDocument, SettingsOfTheVariableAndAnAlarmGoneAreLoggedWithNullOnTheMissingSide)
{
    openLogged();
    Variable edited = *document.variable("Tank1.Level");
    edited.type = "bool"; // a table of other alarms: the levels go, the boolean one comes
    QString error;
    ASSERT_TRUE(document.commit(edited, &error)) << error.toStdString();
    const QJsonArray logged = logInFile();
    // Guards the first() below, which must not be called on an empty array.
    ASSERT_FALSE(logged.isEmpty());
    // A setting of the variable itself has an empty alarm name, and it comes before the entries of
    // the alarms.
    EXPECT_EQ(withoutWhen(logged).first(), entry("Tank1.Level", "", "data type", "float", "bool", ""));
    bool gone = false, come = false;
    for (const QJsonValue& e : logged) {
        // isNull holds for a JSON null only. An entry that left the member out would give an
        // undefined value and fail, so the missing side must be written as null.
        gone = gone || (e["alarm"] == "HI_HI" && e["old"].isString() && e["new"].isNull());
        come = come || (e["old"].isNull() && e["new"].isString());
    }
    EXPECT_TRUE(gone) << text(logged);
    EXPECT_TRUE(come) << text(logged);
}

TEST_F(ChangeLogDocument, NothingIsLoggedWhenNoShownSettingChanged)
{
    openLogged();
    QString error;
    // This key is stored with the variable but is no setting the diff shows, so the commit
    // succeeds and changes the file without an entry.
    ASSERT_TRUE(edit("Tank1.Level", "Other:Key", 3, &error)) << error.toStdString();
    EXPECT_NE(fileBytes(), opened); // the step was written
    // The key must be absent; an empty array would be a change to the file as well.
    EXPECT_FALSE(document.project().root().contains("changes"));
    EXPECT_FALSE(fileBytes().contains("\"changes\""));
}

// One form of the root's changeLog member. An undefined setting stands for no member at all, and
// required is compared only where on is true, so its value in the rows that are off has no effect.
struct SettingCase : vel::test::NamedCase
{
    QJsonValue setting;
    bool on;
    bool required;
};

class ChangeLogSetting : public ::testing::TestWithParam<SettingCase>
{
};

TEST_P(ChangeLogSetting, IsReadFromTheRoot)
{
    QJsonObject root{{"format", "alarming-project"}};
    if (!GetParam().setting.isUndefined())
        root.insert("changeLog", GetParam().setting);
    const ChangeLog::Setting setting = ChangeLog::settingOf(root);
    EXPECT_EQ(setting.on, GetParam().on);
    if (setting.on) {
        EXPECT_EQ(setting.reasonRequired, GetParam().required);
    }
}

// True or an object turns the log on. Only the word "optional" lifts the need for a reason: true,
// an empty object and an unknown word such as "maybe" all require one.
INSTANTIATE_TEST_SUITE_P(
    Forms, ChangeLogSetting,
    ::testing::Values(SettingCase{{"Absent"}, QJsonValue(QJsonValue::Undefined), false, true},
                      SettingCase{{"False"}, false, false, true}, SettingCase{{"True"}, true, true, true},
                      SettingCase{{"NoReasonMember"}, QJsonObject{}, true, true},
                      SettingCase{{"Required"}, QJsonObject{{"reason", "required"}}, true, true},
                      SettingCase{{"Optional"}, QJsonObject{{"reason", "optional"}}, true, false},
                      SettingCase{{"UnknownWordRequires"}, QJsonObject{{"reason", "maybe"}}, true, true}),
    vel::test::caseName);

// Entries alike to the second (an edit made and taken back and made again):
// an undo takes out its own, the last of its equals, and only one for each.
struct EditCase : vel::test::NamedCase
{
    // The log before the edit, the entries to take out, those to append, and the log that must
    // result.
    QJsonArray log, removed, added, expected;
};

class ChangeLogEdit : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(ChangeLogEdit, TakesOutTheLastEqualEntryOnceForEachRemoved)
{
    EXPECT_EQ(ChangeLog::edited(GetParam().log, GetParam().removed, GetParam().added), GetParam().expected);
}

// An edit from A to B, then b as its way back, and c as a different edit from the same start.
// Repeating a in a log gives the twins that cannot be told apart by content.
const QJsonValue a = QJsonObject{{"new", "B"}, {"old", "A"}};
const QJsonValue b = QJsonObject{{"new", "A"}, {"old", "B"}};
const QJsonValue c = QJsonObject{{"new", "C"}, {"old", "A"}};

// In LastOfTwins, taking a out of a, b, a must leave a, b; removing the first match would leave b,
// a. In EachOnce two removals take both twins and leave b. An entry that is not in the log removes
// nothing, and added entries go to the end.
INSTANTIATE_TEST_SUITE_P(
    Logs, ChangeLogEdit,
    ::testing::Values(EditCase{{"LastOfTwins"}, {a, b, a}, {a}, {}, {a, b}},
                      EditCase{{"EachOnce"}, {a, b, a}, {a, a}, {}, {b}},
                      EditCase{{"AbsentLeavesAll"}, {a, b}, {c}, {}, {a, b}},
                      EditCase{{"AddedAfter"}, {a, b}, {b}, {c}, {a, c}}),
    vel::test::caseName);

// Each step of the document with its reason; undo takes its entries out of
// memory and file, redo puts the same back.
struct StepCase : vel::test::NamedCase
{
    // Called with the fixture itself, so each case runs one of the document steps that
    // OpenDocument offers.
    std::function<bool(OpenDocument&, QString*)> step;
    QString variable;
    QString reason;
    // A lower bound, so a step may log more settings than this; the test still checks variable and
    // reason on every new entry.
    int entries; // at least
};

// Uses WithParamInterface because ChangeLogDocument already brings in the test base class;
// TestWithParam would add it a second time.
class LoggedStep : public ::testing::WithParamInterface<StepCase>, public ChangeLogDocument
{
};

TEST_P(LoggedStep, AddsItsEntriesUndoTakesThemOutAndRedoPutsThemBack)
{
    openLogged();
    QString error;
    // Logs one entry ahead of the step, on a variable that no case touches, to show that undo
    // takes out the step's entries and leaves earlier ones alone.
    ASSERT_TRUE(edit("Boiler.Pressure", "Alarming:Hi:Description", "checked", &error, "before")) << error.toStdString();
    const QJsonArray earlier = logInFile();
    ASSERT_EQ(earlier.size(), 1);
    const QByteArray beforeStep = fileBytes();

    ASSERT_TRUE(GetParam().step(*this, &error)) << error.toStdString();
    const QJsonArray after = logInFile();
    ASSERT_GE(after.size(), 1 + GetParam().entries) << text(after);
    EXPECT_EQ(after.first(), earlier.first());
    // Starts at 1 to pass over the earlier entry.
    for (int i = 1; i < after.size(); ++i) {
        EXPECT_EQ(after[i]["variable"].toString(), GetParam().variable) << i;
        EXPECT_EQ(after[i]["reason"].toString(), GetParam().reason) << i;
    }
    const QByteArray afterStep = fileBytes();

    ASSERT_TRUE(document.undo(&error)) << error.toStdString();
    EXPECT_EQ(logInFile(), earlier);
    EXPECT_EQ(logInMemory(), earlier);
    EXPECT_EQ(fileBytes(), beforeStep);
    ASSERT_TRUE(document.redo(&error)) << error.toStdString();
    // Compared with time included: redo must put back the entries as first logged, not stamp new
    // ones.
    EXPECT_EQ(logInFile(), after);
    EXPECT_EQ(fileBytes(), afterStep);
    // Back to the first: a file that had no log has none again.
    ASSERT_TRUE(document.undo(&error)) << error.toStdString();
    // The first undo took back the step again, this one the edit before it.
    ASSERT_TRUE(document.undo(&error)) << error.toStdString();
    EXPECT_EQ(fileBytes(), opened);
}

// Import and apply supply their own reason, naming the CSV file or the source variable. The
// entries of an apply belong to the target, Mixer.Speed, not to the source.
INSTANTIATE_TEST_SUITE_P(
    Steps, LoggedStep,
    ::testing::Values(StepCase{{"Ok"}, [](OpenDocument& d, QString* e) { return d.commit(e); }, "Mixer.Speed", "", 1},
                      StepCase{{"Import"}, [](OpenDocument& d, QString* e) { return d.import(e); }, "Tank1.Level",
                               "imported from alarms.csv", 1},
                      StepCase{{"Apply"}, [](OpenDocument& d, QString* e) { return d.apply(e); }, "Mixer.Speed",
                               "applied from Tank1.Level", 5}),
    vel::test::caseName);

TEST_F(ChangeLogDocument, AnImportLogsTheCellsItChanged)
{
    openLogged();
    QString error;
    ASSERT_TRUE(import(&error)) << error.toStdString();
    EXPECT_EQ(withoutWhen(logInFile()),
              QJsonArray{entry("Tank1.Level", "HI", "name", "Tank1 high", "Tank1 upper", "imported from alarms.csv")})
        << text(logInFile());
}

TEST_F(ChangeLogDocument, OffLogsNothingAndLeavesTheFileAsWithoutTheLog)
{
    // A missing member and an explicit false must behave alike. Each round opens a fresh copy and
    // takes a new baseline.
    for (const QJsonObject& members : {QJsonObject{}, QJsonObject{{"changeLog", false}}}) {
        openWith(members);
        QString error;
        ASSERT_TRUE(commit(&error)) << error.toStdString();
        ASSERT_TRUE(import(&error)) << error.toStdString();
        ASSERT_TRUE(apply(&error)) << error.toStdString();
        EXPECT_FALSE(document.project().root().contains("changes"));
        EXPECT_FALSE(fileBytes().contains("\"changes\""));
        // One undo for each of the three steps above, back to the bytes first opened.
        ASSERT_TRUE(document.undo(&error)) << error.toStdString();
        ASSERT_TRUE(document.undo(&error)) << error.toStdString();
        ASSERT_TRUE(document.undo(&error)) << error.toStdString();
        EXPECT_EQ(fileBytes(), opened);
    }
}

TEST_F(ChangeLogDocument, TheFilesLogTextStaysAsWrittenAndTheNewEntriesFollowIt)
{
    openLogged();
    // Forms the host would write otherwise: an escape, a number's trailing zero.
    QByteArray bytes = fileBytes();
    const QByteArray own = "    \"changes\": [\n        {\n            \"reason\": \"caf\\u00e9\",\n            \"n\": 1.50\n"
                           "        }\n    ],\n";
    // The four spaces match a member at root level. indexOf gives -1 when the text is not found,
    // which the next check catches before the insert.
    const int at = bytes.indexOf("    \"definitions\"");
    ASSERT_GT(at, 0);
    bytes.insert(at, own);
    ASSERT_NO_FATAL_FAILURE(reopenWith(bytes));
    QString error;
    ASSERT_TRUE(edit("Tank1.Level", "Alarming:Hi:Name", "Tank1 upper", &error, "x")) << error.toStdString();

    const QByteArray now = fileBytes();
    // The 9 is eight spaces and the closing brace, so oldEnd lies just behind the last old entry,
    // where the comma before a new one belongs.
    const int oldEnd = at + own.indexOf("        }\n    ]") + 9;
    EXPECT_EQ(now.left(oldEnd), bytes.left(oldEnd));
    EXPECT_TRUE(now.mid(oldEnd).startsWith(",\n        {\n            \"alarm\": \"HI\",\n")) << now.mid(oldEnd, 80).toStdString();
    // The inserted text ends in these three characters, so arrayEnd is the position of the closing
    // bracket, and the slice below begins with it.
    const int arrayEnd = at + own.size() - 3; // "],\n" of the array
    // The root's other members up to the variables come after it as they were.
    const QByteArray between = bytes.mid(arrayEnd, bytes.indexOf("\"variables\"") - arrayEnd);
    EXPECT_GT(now.indexOf("\n    " + between), oldEnd) << now.toStdString();
    ASSERT_EQ(logInFile().size(), 2);

    ASSERT_TRUE(document.undo(&error)) << error.toStdString();
    // Compared with the bytes holding the inserted log, not with opened, which was taken before
    // the insert.
    EXPECT_EQ(fileBytes(), bytes);
}

TEST_F(ChangeLogDocument, ASaveOverAFileChangedSinceKeepsTheOtherWritersEntriesAndAddsItsOwn)
{
    openLogged();
    // A second document on the same file. It commits first, so the fixture's document holds an
    // outdated state when it saves its own edit.
    Document other(module);
    QString error;
    ASSERT_TRUE(other.open(path, &error)) << error.toStdString();
    Variable theirs = *other.variable("Boiler.Pressure");
    theirs.properties.insert("Alarming:Hi:Description", "theirs");
    ASSERT_TRUE(other.commit(theirs, &error, "other")) << error.toStdString();

    ASSERT_TRUE(edit("Tank1.Level", "Alarming:Hi:Name", "Tank1 upper", &error, "mine")) << error.toStdString();
    QJsonArray logged = logInFile();
    ASSERT_EQ(logged.size(), 2) << text(logged);
    EXPECT_EQ(logged.at(0)["reason"].toString(), "other");
    EXPECT_EQ(logged.at(1)["reason"].toString(), "mine");

    // The other writes again, so the undo goes over a file changed since too.
    ASSERT_TRUE(other.reload(&error)) << error.toStdString();
    // Fetched anew after the reload, so the edit starts from the variable as the file now has it.
    theirs = *other.variable("Mixer.Speed");
    theirs.alarming = !theirs.alarming;
    ASSERT_TRUE(other.commit(theirs, &error, "other again")) << error.toStdString();
    // The file now holds "other", "mine" and "other again". The undo must take its entry out of
    // the middle and leave both entries of the other writer in their order.
    ASSERT_TRUE(document.undo(&error)) << error.toStdString();
    logged = logInFile();
    ASSERT_EQ(logged.size(), 2) << text(logged);
    EXPECT_EQ(logged.at(0)["reason"].toString(), "other");
    EXPECT_EQ(logged.at(1)["reason"].toString(), "other again");
    // After the undo, memory must hold the other writer's later entry as well, not just the file.
    EXPECT_EQ(logInMemory(), logged);
}

TEST_F(ChangeLogDocument, AStepTheFileRefusesLeavesNoEntry)
{
#ifdef Q_OS_WIN
    GTEST_SKIP() << "Windows limits the whole path, not its names";
#endif
    // A name the save's temporary file cannot have.
    openCopy(QString(250, QLatin1Char('p')) + QStringLiteral(".json"));
    QByteArray bytes = fileBytes();
    bytes.insert(bytes.indexOf('{') + 1, "\n    \"changeLog\": true,");
    ASSERT_NO_FATAL_FAILURE(reopenWith(bytes));
    QString error;
    // Makes sure the log is on; otherwise the missing entry below would prove nothing.
    ASSERT_TRUE(document.changeLog().on);
    EXPECT_FALSE(edit("Tank1.Level", "Alarming:Hi:Name", "Tank1 upper", &error, "refused"));
    // The refused step must leave no trace in memory, in the modified state or in the file.
    EXPECT_FALSE(document.project().root().contains("changes"));
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(fileBytes(), bytes);
}

struct ProgramCase : vel::test::NamedCase
{
    QStringList arguments; // before the project's path; %csv the CSV's
    QString variable;
    QString reason;
};

class LoggedProgram : public ::testing::WithParamInterface<ProgramCase>, public ChangeLogDocument
{
};

TEST_P(LoggedProgram, LogsWhatTheCommandLineChanged)
{
    openLogged();
    const QString csv = changedCsv("Tank1 high", "Tank1 upper");
    // A copy, since the parameter is const and the placeholder is replaced in place.
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("%csv", csv);
    const vel::test::HostRun run = vel::test::runHost(arguments << path);
    // Checked first, as the exit code means nothing for a run that did not finish.
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The program runs on its own and changes only the file, so the log is read from there; the
    // fixture's document does not take part.
    const QJsonArray logged = logInFile();
    // An empty log would let the loop below pass without checking anything.
    ASSERT_FALSE(logged.isEmpty());
    for (const QJsonValue& e : logged) {
        EXPECT_EQ(e["variable"].toString(), GetParam().variable);
        EXPECT_EQ(e["reason"].toString(), GetParam().reason);
    }
}

// The reasons are the same as for the import and apply steps made through the document, so both
// ways must log alike.
INSTANTIATE_TEST_SUITE_P(
    Commands, LoggedProgram,
    ::testing::Values(ProgramCase{{"Import"}, {"import", "--csv", "%csv"}, "Tank1.Level", "imported from alarms.csv"},
                      ProgramCase{{"Apply"},
                                  {"apply", "--from", "Tank1.Level", "--to", "Mixer.Speed"},
                                  "Mixer.Speed",
                                  "applied from Tank1.Level"}),
    vel::test::caseName);

} // namespace
