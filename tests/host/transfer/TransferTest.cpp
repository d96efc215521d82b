/*
 * Checks the CSV export and import of alarm settings and the copying of one variable's settings to
 * others. The usual path is to export, alter cells or write records by hand, import, and then
 * compare the reported changes and warnings, the project in the window and the project file. Tests
 * of refused files take snapshots first and expect both to be the same afterwards. Most tests go
 * through the fixture's window; one uses AlarmTransfer on a page of its own and one runs the host
 * as a program. Expected names, values and line numbers rest on the contents and order of the
 * sample project.
 */
#include "tests/host/transfer/TransferFixture.h"

#include "transfer/AlarmTransfer.h"
#include "csv/Csv.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "projectfile/ProjectFile.h"
#include "tests/host/HostProgram.h"
#include "tests/support/CaseFixture.h"
#include "tests/support/NamedCase.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QListWidget>

#include <cmath>
#include <iterator>
#include <set>
#include <tuple>

namespace {

using namespace vel::test;

using UnchangedImport = CaseFixture<FormatCase, Transfer>;

// Runs a whole round trip for each combination of separator and byte order mark. The export gets
// the format, the import does not, so the import must recognise it from the file's own contents.
TEST_P(UnchangedImport, LeavesEverySwitchAndValueAsItWas)
{
    // Besides the sample's out-of-range level (300.4 shown as 255) and switched-off
    // variables, a deadband whose percent is not exact in binary.
    {
        // The sample is changed as text, not through editProject(), because saving it would
        // replace the hand-made layout that the byte comparison at the end depends on.
        QByteArray sample = fileBytes(); // laid out by hand, as the host would not write it
        sample.replace("\"Alarming:Lo:Deadband\": 0.01,", "\"Alarming:Lo:Deadband\": 0.007,");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sample);
    }
    QString error;
    ASSERT_TRUE(window->openProject(path, &error)) << error.toStdString();
    // QByteArray::replace() does nothing when it finds no match, so this stops the test if the
    // sample's text has changed and the special deadband was never put in.
    ASSERT_EQ(property("Tank1.Level", "Alarming:Lo:Deadband").toDouble(), 0.007);
    // Two snapshots for two questions: json tells whether the content changed, while the file's
    // bytes also tell whether it was saved again, since a save would give the same content another
    // layout.
    const QByteArray json = vel::host::ProjectFile::toJson(window->project());
    const QByteArray file = fileBytes();
    const QByteArray csv = exported(formatOf(GetParam().separator, GetParam().byteOrderMark));
    // Compared with the flag and not just expected, so a mark that is written without being asked
    // for fails as well.
    EXPECT_EQ(csv.startsWith("\xEF\xBB\xBF"), GetParam().byteOrderMark);
    EXPECT_TRUE(csv.contains(QByteArray("variable") + GetParam().separator + "alarm"));

    const AlarmTransfer::Imported imported = importWritten();
    EXPECT_EQ(imported.changed, QStringList());
    EXPECT_EQ(imported.warnings, QStringList());
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), json);
    EXPECT_EQ(fileBytes(), file); // not even written again
}

INSTANTIATE_TEST_SUITE_P(Formats, UnchangedImport,
                         ::testing::Values(FormatCase{"Comma", ',', false}, FormatCase{"Semicolon", ';', false},
                                           FormatCase{"CommaWithMark", ',', true},
                                           FormatCase{"SemicolonWithMark", ';', true}),
                         caseName);

// A number written in another form than the export's is the same number: a
// file that only does that changes nothing.
TEST_F(Transfer, NumbersInAnotherFormAreTheSameValue)
{
    const QByteArray json = vel::host::ProjectFile::toJson(window->project());
    const QByteArray file = fileBytes();
    // Each form is put around the text already in the cell, which leaves its value alone: a level
    // of 80 becomes 0080, +80.0 or 80e0, and a priority of 500 becomes 0500 or +500.
    const struct
    {
        const char* column;
        const char* prefix;
        const char* suffix;
    } forms[] = {{"priority", "0", ""}, {"priority", "+", ""}, {"level or change", "00", ""},
                 {"level or change", "+", ".0"}, {"level or change", "", "e0"}, {"deadband or time", "0", ""}};
    // Each record gets the next form that fits it, on a cell with a whole number.
    std::size_t next = 0;
    std::set<std::size_t> used;
    const QByteArray csv = edited(exported(), [&](QStringList& r) {
        // Tries the forms in turn, beginning with the one after the last used. With next at 5 and
        // an empty deadband cell, form 5 does not fit and (5 + 1) % 6 leads on to form 0. A record
        // that no form fits stays as it is.
        for (std::size_t k = 0; k < std::size(forms); ++k) {
            const std::size_t form = (next + k) % std::size(forms);
            QString& cell = r[columnOf(forms[form].column)];
            bool whole = false;
            // Empty cells, fractions such as 300.4 and negative numbers all fail this conversion,
            // so a prefix or suffix is put only where the result is still a valid number.
            cell.toUInt(&whole);
            if (whole) {
                cell = forms[form].prefix + cell + forms[form].suffix;
                used.insert(form);
                // May become 6, one past the last form; the remainder taken above brings it back
                // to 0.
                next = form + 1;
                break;
            }
        }
    });
    // Without this the test could pass with some form tried on no record at all.
    ASSERT_EQ(used.size(), std::size(forms));
    writeCsv(csv);
    const AlarmTransfer::Imported imported = importWritten();
    EXPECT_EQ(imported.changed, QStringList());
    EXPECT_EQ(imported.warnings, QStringList());
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), json);
    EXPECT_EQ(fileBytes(), file);
}

// Changes one text of one variable and the switch of another, then checks both sides: the two
// changes are stored, and the variables not reported as changed have the properties and switch
// they had before.
TEST_F(Transfer, ImportChangesExactlyWhatTheFileSays)
{
    // A copy, because the import changes the window's own project.
    const Project before = window->project();
    const QByteArray csv = edited(exported(), [](QStringList& r) {
        if (r[columnOf("name")] == "Tank1 high")
            r[columnOf("name")] = "Tank1 rising";
        // Holds for each record of Mixer.Speed, not just one: the import refuses a file whose
        // records disagree about a variable's switch.
        if (r[columnOf("variable")] == "Mixer.Speed")
            r[columnOf("alarming")] = "true";
    });
    writeCsv(csv);
    const AlarmTransfer::Imported imported = importWritten();
    // The names come in the order of their records in the file, where Tank1.Level stands before
    // Mixer.Speed.
    EXPECT_EQ(imported.changed, QStringList({"Tank1.Level", "Mixer.Speed"}));
    EXPECT_EQ(property("Tank1.Level", "Alarming:Hi:Name").toString(), "Tank1 rising");
    EXPECT_TRUE(variableNamed("Mixer.Speed").alarming);
    EXPECT_EQ(exported(), csv); // the page shows what the file says, nothing else
    for (const vel::host::Variable& v : before.variables()) {
        if (imported.changed.contains(v.name))
            continue;
        EXPECT_EQ(variableNamed(v.name).properties, v.properties) << v.name.toStdString();
        EXPECT_EQ(variableNamed(v.name).alarming, v.alarming) << v.name.toStdString();
    }
}

// One cell changed at a time, of every kind a table has: stored under its own
// key, the others of the record as they were, and shown as the file says, or
// warned of where the page stores it otherwise.
TEST_F(Transfer, EachChangedCellIsStoredUnderItsOwnKey)
{
    // Masks are written in hexadecimal and stored as numbers, so 0x0000000f is stored as 15 and
    // 0x000000f0 as 240. The last two columns of the table go by alarm: "deadband or time" is
    // ROCTime for ROC but Deadband for Hi, and "level or change" is ROCChange for ROC.
    const struct
    {
        const char* variable;
        const char* alarm;
        const char* column;
        const char* text;
        const char* key;
        QJsonValue stored;
        const char* warning; // its end, or none
    } cases[] = {
        {"Pump1.StatusWord", "BitArray", "invert mask", "0x0000000f", "InvertMask", 15, nullptr},
        {"Pump1.StatusWord", "BitArray", "select mask", "0x000000f0", "SelectMask", 240, nullptr},
        {"Pump1.StatusWord", "BitArray", "alarm on", "All", "AlarmOn", "All", nullptr},
        {"Pump1.Running", "Boolean", "alarm on", "High", "AlarmOn", "High", nullptr},
        {"Tank1.Level", "Hi", "log", "false", "AllowLog", false, nullptr},
        {"Tank1.Level", "Hi", "priority", "501", "Priority", 501, nullptr},
        {"Tank1.Temperature", "ROC", "deadband or time", "7", "ROCTime", 7, nullptr},
        {"Tank1.Temperature", "ROC", "level or change", "2.5", "ROCChange", 2.5, nullptr},
        // Too small a percent for a fraction of it: the page keeps the fraction.
        {"Tank1.Level", "Hi", "deadband or time", "5e-324", "Deadband", 0, "\"5e-324\" is stored as \"0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + c.alarm + " " + c.column);
        // The cases build on each other, as the project is not put back between them. Both this
        // copy and the export below are therefore taken anew in each round, so that a case sees
        // only its own change.
        const vel::host::Variable before = variableNamed(c.variable);
        // For the case of Tank1.Level's priority this gives Alarming:Hi:Priority.
        const QString key = QStringLiteral("Alarming:%1:%2").arg(c.alarm, c.key);
        const QByteArray csv = edited(exported(), [&c](QStringList& r) {
            if (r[columnOf("variable")] == c.variable && r[columnOf("alarm")] == c.alarm)
                r[columnOf(c.column)] = c.text;
        });
        writeCsv(csv);
        const AlarmTransfer::Imported imported = importWritten();
        EXPECT_EQ(imported.changed, QStringList({c.variable}));
        EXPECT_EQ(property(c.variable, key), c.stored);
        // Goes through the properties there were before the import; a change to any but the one
        // key under test fails here, with that key in the message.
        for (const vel::host::PropertyMap::Property& p : before.properties) {
            if (p.key == key)
                continue;
            EXPECT_EQ(property(c.variable, p.key), vel::host::PropertyMap::jsonOf(p.value)) << p.key.toStdString();
        }
        // 5e-324 is the smallest double above zero, so a hundredth of it rounds to 0. The export
        // then shows 0 and cannot equal the file, which is why the exports are compared only in
        // the cases without a warning.
        if (c.warning) {
            ASSERT_EQ(imported.warnings.size(), 1);
            // Only the end is compared, since the warning begins with the line and column of the
            // cell.
            EXPECT_TRUE(imported.warnings[0].endsWith(QLatin1String(c.warning))) << imported.warnings[0].toStdString();
        } else {
            EXPECT_EQ(imported.warnings, QStringList());
            EXPECT_EQ(exported(), csv);
        }
    }
}

// The checks an edit runs post their messages to every page once the page made
// last is gone: those of an import's typed cells do not reach a later dialog.
TEST_F(Transfer, AnImportLeavesNoMessageForTheNextDialog)
{
    const QByteArray csv = exported();
    openDialog("Pump1.Running").reset(); // a page made after the export's, and gone
    // The record is given a name that another alarm of the same variable has already, which is
    // what makes the page produce a message during the import.
    writeCsv(edited(csv, [](QStringList& r) {
        if (r[columnOf("variable")] == "Tank1.Level" && r[columnOf("alarm")] == "Lo")
            r[columnOf("name")] = "Tank1 high"; // HI's name: the page asks for names of their own
    }));
    EXPECT_EQ(importWritten().changed, QStringList({"Tank1.Level"}));
    EXPECT_EQ(property("Tank1.Level", "Alarming:Lo:Name").toString(), "Tank1 high");
    // Held in a variable so that the dialog still exists while its lists are looked at.
    const auto dialog = openDialog("Pump1.Running");
    // The text after << is evaluated only when the check fails, that is when the list has an item,
    // so item(0) is not asked for on an empty list.
    for (const QListWidget* list : dialog->findChildren<QListWidget*>())
        EXPECT_EQ(list->count(), 0) << list->item(0)->text().toStdString();
}

// A file sorted otherwise than by variable has a variable's records in more
// than one place; each part changes what it says, and the variable is named once.
TEST_F(Transfer, AVariablesRecordsMayBeApart)
{
    QVector<vel::host::Csv::Record> read;
    QString error;
    ASSERT_TRUE(Csv::read(exported(), &read, &error)) << error.toStdString();
    QVector<QStringList> records;
    for (const vel::host::Csv::Record& r : read)
        records << r.fields;
    // Taken out before sorting, or the header would be sorted in among the records; it goes back
    // in front below.
    const QStringList header = records.takeFirst();
    // The sort is by alarm alone and stable, so records of the same alarm keep the order of the
    // export while those of one variable end up apart.
    std::stable_sort(records.begin(), records.end(), [](const QStringList& a, const QStringList& b) {
        return a[columnOf("alarm")] < b[columnOf("alarm")];
    });
    QStringList renamed; // alarms that are on: the name of one that is off is not stored
    for (QStringList& r : records) {
        if (r[columnOf("variable")] == "Tank1.Level" && r[columnOf("enabled")] == "true") {
            r[columnOf("name")] = r[columnOf("alarm")] + " renamed";
            renamed << r[columnOf("alarm")];
        }
    }
    // With a single renamed alarm there would be only one place with a change, and nothing to show
    // about a variable whose changes are spread over the file.
    ASSERT_GE(renamed.size(), 2);
    records.prepend(header);
    writeCsv(Csv::write(records));
    const AlarmTransfer::Imported imported = importWritten();
    // One entry although several separate records changed the variable.
    EXPECT_EQ(imported.changed, QStringList({"Tank1.Level"}));
    EXPECT_EQ(imported.warnings, QStringList());
    for (const QString& alarm : renamed)
        EXPECT_EQ(property("Tank1.Level", QStringLiteral("Alarming:%1:Name").arg(alarm)).toString(), alarm + " renamed");
}

// Values a changed variable's cells show in a coarser form than they are
// stored stay as stored when the file leaves them as shown; a percent the file
// changes is stored as the fraction it means.
TEST_F(Transfer, AChangedVariableKeepsTheValuesTheFileLeaves)
{
    editProject([](Project& p) {
        p.find("Tank1.Level")->properties.insert("Alarming:Lo:Deadband", 0.007);
        p.find("Valve.Position")->properties.insert("Alarming:Hi:Deadband", 0.013);
    });
    const Project before = window->project();
    // The changed area makes the import rewrite each variable whose Hi alarm is on, which is what
    // puts their untouched values at risk. The deadband cells set up above are left as exported;
    // only Tank1.Level's HiHi gets a new one.
    writeCsv(edited(exported(), [](QStringList& r) {
        if (r[columnOf("alarm")] == "Hi" && r[columnOf("enabled")] == "true")
            r[columnOf("area")] = "Renamed area";
        if (r[columnOf("variable")] == "Tank1.Level" && r[columnOf("alarm")] == "HiHi")
            r[columnOf("deadband or time")] = "0.7";
    }));
    const AlarmTransfer::Imported imported = importWritten();
    // If Valve.Position had not been changed, finding its 0.013 unharmed at the end would prove
    // nothing.
    ASSERT_TRUE(imported.changed.contains("Valve.Position"));
    EXPECT_EQ(imported.warnings, QStringList());
    const vel::host::PropertyMap& was = const_cast<Project&>(before).find("Tank1.Level")->properties;
    // Leaves out just the two keys the file changes. The 0.007 of the Lo alarm is among those
    // compared, and has to come back exactly and not as a percent that was converted twice.
    for (auto it = was.begin(); it != was.end(); ++it) {
        if (it.key() != "Alarming:Hi:Area" && it.key() != "Alarming:HiHi:Deadband") {
            EXPECT_EQ(property("Tank1.Level", it.key()), it.value()) << it.key().toStdString();
        }
    }
    // The cell holds a percent and the property a fraction: 0.7 / 100 is 0.007.
    EXPECT_EQ(property("Tank1.Level", "Alarming:HiHi:Deadband").toDouble(), 0.007);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Deadband").toDouble(), 0.013);
}

// Switches off whatever is on, undoes that through the window's action, and compares the project
// in the window and the one on disk with the state before.
TEST_F(Transfer, AnImportCanBeUndoneLikeAnApply)
{
    const QByteArray before = vel::host::ProjectFile::toJson(window->project());
    writeCsv(edited(exported(), [](QStringList& r) { r[columnOf("alarming")] = "false"; }));
    EXPECT_EQ(importWritten().changed.size(), 6); // every variable that was on
    // reread() takes the project from its file, so this makes sure that the import was saved;
    // otherwise the same comparison after the undo would hold without any undo.
    ASSERT_NE(vel::host::ProjectFile::toJson(reread()), before);
    QAction* undo = nullptr;
    // The action is found by its text, which has to name the CSV import as the step to undo. The
    // ampersand belongs to the text, as Qt marks the access key with it.
    for (QAction* action : window->findChildren<QAction*>())
        if (action->text() == "&Undo CSV import")
            undo = action;
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    // Undo has to restore both places: the project in the window and the file it was saved to.
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), before);
    EXPECT_EQ(vel::host::ProjectFile::toJson(reread()), before);
    EXPECT_FALSE(undo->isEnabled()); // one step, as for an apply
}

// Uses field numbers and not columnOf(), so this test also pins the position of the columns: 10 is
// the level or change, 12 the alarm on, 13 and 14 the invert and select masks, and 15 the switch.
TEST_F(Transfer, TheExportHasOneRecordPerAlarmOfTheTable)
{
    QVector<Csv::Record> records;
    QString error;
    ASSERT_TRUE(Csv::read(exported(), &records, &error));
    EXPECT_EQ(records[0].fields, AlarmTransfer::header());
    int rows = 0;
    for (const Csv::Record& r : records) {
        // Holds for the header too, which is the first record read.
        EXPECT_EQ(r.fields.size(), 16);
        if (r.fields[0] == "Pump1.StatusWord") {
            ++rows;
            // A bit array has masks and a condition but no level. Its level field is still
            // written, empty, because every record has all 16 fields.
            if (r.fields[1] == "BitArray") {
                EXPECT_EQ(r.fields[13], "0x00000000");
                EXPECT_EQ(r.fields[14], "0x0000ff00");
                EXPECT_EQ(r.fields[12], "Any");
                EXPECT_EQ(r.fields[10], "");
            }
        }
        // The sample stores 300.4 here, and the export has the 255 that the page makes of it for
        // this variable's type.
        if (r.fields[0] == "Valve.Position" && r.fields[1] == "Hi") {
            EXPECT_EQ(r.fields[10], "255"); // as the dialog shows it
        }
        if (r.fields[0] == "Mixer.Speed" || r.fields[0] == "Tank1.Level") {
            EXPECT_EQ(r.fields[15], r.fields[0] == "Tank1.Level" ? "true" : "false"); // the variable's switch
        }
    }
    // Counts the records of Pump1.StatusWord, so a missing or doubled alarm fails even if the
    // fields of the others are right.
    EXPECT_EQ(rows, 2);
}

// One import that may carry a new switch value, new values for the HiHi alarm, or both, together
// with the switch expected afterwards.
struct SwitchCase : NamedCase
{
    const char* variable;
    const char* alarmingInFile; // null: a file without the column
    bool enableHiHiAs;          // the file switches HI_HI on and renames it
    bool alarmingAfter;
};

using SwitchColumn = CaseFixture<SwitchCase, Transfer>;

// Shows that the switch and the alarm values are stored independently: values arrive while the
// switch is off, the switch changes without touching values, and a file without the column leaves
// it as it was.
TEST_P(SwitchColumn, SetsTheSwitchOrLeavesItAlone)
{
    const SwitchCase& c = GetParam();
    const vel::host::Variable before = variableNamed(c.variable);
    QByteArray csv = edited(exported(), [&](QStringList& r) {
        if (r[columnOf("variable")] != c.variable)
            return;
        // Reached for each record of the variable, so they agree about the switch as the import
        // demands.
        if (c.alarmingInFile)
            r[columnOf("alarming")] = c.alarmingInFile;
        if (c.enableHiHiAs && r[columnOf("alarm")] == "HiHi") {
            r[columnOf("enabled")] = "true";
            r[columnOf("name")] = "Renamed";
        }
    });
    // The column goes in two steps because edited() does not hand over the header: the lambda
    // drops the last field of each record, and the replacement cuts the title from the header
    // line.
    if (!c.alarmingInFile) // as files from before the column were
        csv = edited(csv, [](QStringList& r) { r.removeLast(); }).replace(",alarming\r\n", "\r\n");
    writeCsv(csv);
    const AlarmTransfer::Imported imported = importWritten();
    EXPECT_EQ(imported.warnings, QStringList());
    EXPECT_EQ(variableNamed(c.variable).alarming, c.alarmingAfter);
    // Checked whatever the switch is afterwards: with it off, the alarm's name and its own Enabled
    // are stored all the same.
    if (c.enableHiHiAs) {
        EXPECT_EQ(property(c.variable, "Alarming:HiHi:Name").toString(), "Renamed");
        EXPECT_EQ(property(c.variable, "Alarming:HiHi:Enabled").toBool(), true);
    } else if (!c.alarmingAfter) {
        EXPECT_EQ(variableNamed(c.variable).properties, before.properties); // only the switch is stored
    }
    // A file without the column is left out, as it cannot equal an export, which has the column.
    if (c.alarmingInFile && !c.enableHiHiAs) {
        EXPECT_EQ(exported(), csv);
    }
}

// Tank1.Level is on in the sample and Mixer.Speed off, so the two cases without the column
// together show that a missing column means neither on nor off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchColumn,
    ::testing::Values(SwitchCase{"OnToOff", "Tank1.Level", "false", false, false},
                      SwitchCase{"OffToOn", "Mixer.Speed", "true", false, true},
                      SwitchCase{"ValuesStoredWhileOff", "Mixer.Speed", "false", true, false},
                      SwitchCase{"FileWithoutColumnLeavesOff", "Mixer.Speed", nullptr, true, false},
                      SwitchCase{"FileWithoutColumnLeavesOn", "Tank1.Level", nullptr, true, true}),
    caseName);

// Imports records whose values the page cannot keep as written. Each such cell has to give a
// warning with its place, the text in the file and the value stored, while the import as a whole
// still succeeds.
TEST_F(Transfer, ValuesThePageClampsOrRoundsAreWarnedAboutByLineAndColumn)
{
    QByteArray csv = Csv::write({AlarmTransfer::header()});
    csv += "Valve.Position,Hi,HI,true,Valve open,5000,Auto,\"Dosing, line 2\",\"Says \"\"open\"\"\nand more\",false,300.6,2.5,,,,true\r\n";
    // This record and the next have the two halves that show how the page rounds for an integer
    // type: upwards in both cases, so 12.5 becomes 13 and -12.5 becomes -12, not -13.
    csv += "Mixer.Speed,HiHi,HI_HI,true,Too fast,-3,Auto,,,true,12.5,1,,,,false\r\n";
    csv += "Mixer.Speed,LoLo,LO_LO,true,Too slow,10,Auto,,,true,-12.5,1,,,,false\r\n";
    // The alarm is off in this record, and the name of an alarm that is off is not stored. The
    // warning therefore says which name stays instead of giving a converted value.
    csv += "Tank1.Level,Lo,LO,false,Renamed while off,500,Auto,Tank farm,,true,15,1,,,,true\r\n";
    writeCsv(csv);
    const AlarmTransfer::Imported imported = importWritten();
    EXPECT_EQ(imported.warnings,
              QStringList({"line 2, column 6 (priority): \"5000\" is stored as \"1000\"",
                           "line 2, column 11 (level or change): \"300.6\" is stored as \"255\"",
                           "line 4, column 6 (priority): \"-3\" is stored as \"0\"",
                           "line 4, column 11 (level or change): \"12.5\" is stored as \"13\"",
                           "line 5, column 11 (level or change): \"-12.5\" is stored as \"-12\"",
                           "line 6, column 5 (name): the alarm is off, so \"Renamed while off\" is not stored; it "
                           "stays \"Tank1 low\""}));
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Limit").toDouble(), 255.0);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Priority").toInt(), 1000);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Deadband").toDouble(), 0.025);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Area").toString(), "Dosing, line 2");
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Description").toString(), "Says \"open\"\nand more");
    EXPECT_EQ(property("Mixer.Speed", "Alarming:HiHi:Limit").toDouble(), 13.0);
    EXPECT_EQ(property("Mixer.Speed", "Alarming:HiHi:Priority").toInt(), 0);
    EXPECT_EQ(property("Mixer.Speed", "Alarming:LoLo:Limit").toDouble(), -12.0);
    // The records say false in the last field, and their values were stored nonetheless.
    EXPECT_FALSE(variableNamed("Mixer.Speed").alarming);
    EXPECT_EQ(property("Tank1.Level", "Alarming:Lo:Name").toString(), "Tank1 low");
    EXPECT_FALSE(property("Tank1.Level", "Alarming:Lo:Enabled").toBool());
    EXPECT_EQ(vel::host::ProjectFile::toJson(reread()), vel::host::ProjectFile::toJson(window->project())); // written to the file too
}

// In a semicolon file numbers have a decimal comma. The warning has to quote "12,5" as it stands
// in the file, not the 12.5 it was read as, so that it can be found there.
TEST_F(Transfer, WarningsNameValuesAsTheFileWritesThem)
{
    QByteArray csv = Csv::write({AlarmTransfer::header()}, formatOf(';'));
    csv += "Mixer.Speed;HiHi;HI_HI;true;Too fast;10;Auto;;;true;12,5;0,5;;;;false\r\n";
    writeCsv(csv);
    EXPECT_EQ(importWritten().warnings,
              QStringList({"line 2, column 11 (level or change): \"12,5\" is stored as \"13\""}));
    // 0,5 percent is the fraction 0.005, so the decimal comma was read in this column as well.
    EXPECT_EQ(property("Mixer.Speed", "Alarming:HiHi:Deadband").toDouble(), 0.005);
}

// Texts a spreadsheet would take for a formula get an apostrophe in front.
struct TextCase : NamedCase
{
    const char* text;
    // True for texts that start with =, @, +, -, a tab, a carriage return or an apostrophe. The
    // last is needed for the way back: 'quoted' is exported as ''quoted', and the import takes one
    // apostrophe off.
    bool protectedByApostrophe;
};

using TextRoundTrip = CaseFixture<std::tuple<TextCase, FormatCase>, Transfer>;

// Puts the same text in three settings and the variable's name, checks the raw cells of the
// export, overwrites the settings, and expects the import to bring each text back exactly.
TEST_P(TextRoundTrip, ExportThenImportIsExact)
{
    const QString text = QString::fromUtf8(std::get<0>(GetParam()).text);
    const bool apostrophe = std::get<0>(GetParam()).protectedByApostrophe;
    const CsvFormat format = formatOf(std::get<1>(GetParam()).separator);
    // For the empty text the variable keeps its name, since the test still has to find it by name
    // afterwards.
    const QString name = text.isEmpty() ? QStringLiteral("Tank1.Level") : text;
    const QStringList textKeys{"Alarming:HiHi:Name", "Alarming:HiHi:Area", "Alarming:HiHi:Description"};
    editProject([&](Project& p) {
        vel::host::Variable* v = p.find("Tank1.Level");
        v->name = name;
        for (const QString& key : textKeys)
            v->properties.insert(key, text);
        // Begins with a minus sign like some of the texts, but is a number and must be exported
        // without an apostrophe. Tank1.Level is a float, so the fraction is not rounded away.
        v->properties.insert("Alarming:HiHi:Limit", -5.5);
    });

    QVector<Csv::Record> records;
    QString error;
    // Csv::read() gives the fields with the apostrophe still on them, so the protection itself can
    // be checked here.
    ASSERT_TRUE(Csv::read(exported(format), &records, &error, format.separator)) << error.toStdString();
    // Record 0 is the header and record 1 the first alarm of the first variable, which is HiHi of
    // Tank1.Level.
    const QStringList& hiHi = records[1].fields;
    const QString cell = apostrophe ? QLatin1Char('\'') + text : text;
    EXPECT_EQ(hiHi[columnOf("name")], cell);
    EXPECT_EQ(hiHi[columnOf("area")], cell);
    EXPECT_EQ(hiHi[columnOf("description")], cell);
    if (!text.isEmpty()) {
        EXPECT_EQ(hiHi[columnOf("variable")], cell);
    }
    EXPECT_EQ(hiHi[columnOf("level or change")], format.decimalComma() ? "-5,5" : "-5.5"); // numbers as they are
    EXPECT_EQ(hiHi[columnOf("priority")], "900");

    // Without other values in the project the import would have nothing to do, and the texts would
    // be found right even if it stored none.
    editProject([&](Project& p) {
        for (const QString& key : textKeys)
            p.find(name)->properties.insert(key, QStringLiteral("before"));
    });
    const AlarmTransfer::Imported imported = importWritten();
    // The name is reported as the project has it, without the apostrophe its cells may carry.
    EXPECT_EQ(imported.changed, QStringList({name}));
    EXPECT_EQ(imported.warnings, QStringList());
    for (const QString& key : textKeys)
        EXPECT_EQ(property(name, key).toString(), text) << key.toStdString();
    EXPECT_EQ(property(name, "Alarming:HiHi:Limit").toDouble(), -5.5);
}

// Fifteen texts in two formats make 30 tests; the comma and the semicolon as texts each meet a
// file that uses them as separator. The umlaut's literal is split in two because a hexadecimal
// escape takes in all hexadecimal digits that follow, and the b of the next syllable is one.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextRoundTrip,
    ::testing::Combine(
        ::testing::Values(TextCase{"Equals", "=HYPERLINK(\"http://example.invalid\",\"click\")", true},
                          TextCase{"At", "@SUM(1+1)", true}, TextCase{"Plus", "+49 30 1234", true},
                          TextCase{"Minus", "-5 degrees", true}, TextCase{"Tab", "\tindented", true},
                          TextCase{"CarriageReturn", "\rfirst", true}, TextCase{"Apostrophe", "'quoted'", true},
                          TextCase{"OnlyApostrophes", "''", true}, TextCase{"Quote", "say \"hi\"", false},
                          TextCase{"LineBreak", "two\nlines", false}, TextCase{"Comma", "a, b", false},
                          TextCase{"Semicolon", "a; b", false}, TextCase{"Umlaut", "\xC3\x9C" "berdruck", false},
                          TextCase{"EqualsInside", "a=b", false}, TextCase{"Empty", "", false}),
        ::testing::Values(FormatCase{"Comma", ',', false}, FormatCase{"Semicolon", ';', false})),
    [](const auto& info) {
        // GoogleTest needs names that are unique within the suite; joining both parts gives for
        // example AtSemicolon.
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// One faulty file: what follows the header and the good record, and a part of the error that it
// must lead to.
struct BrokenCase : NamedCase
{
    QByteArray lines; // after the header, which is line 1
    const char* mentions;
    // Comma for the cases that do not give one.
    char separator = ',';
};

using BrokenImport = CaseFixture<BrokenCase, Transfer>;

// Puts a good record before the faulty ones, so that the import has a real change in hand when it
// meets the fault. It must then fail, name the place, and leave neither the window's project nor
// the file changed.
TEST_P(BrokenImport, NamesTheLineAndChangesNothing)
{
    const CsvFormat format = formatOf(GetParam().separator);
    const QByteArray good = QByteArray("Tank1.Level,Hi,HI,true,Renamed,500,Auto,,,true,80,1,,,,true\r\n")
                                .replace(',', GetParam().separator);
    writeCsv(Csv::write({AlarmTransfer::header()}, format) + good + GetParam().lines);
    // This is the project file, not the CSV: it must not be saved by an import that fails.
    const QByteArray before = fileBytes();
    const QByteArray json = vel::host::ProjectFile::toJson(window->project());
    QString error;
    EXPECT_FALSE(window->importCsv(csvPath(), &error));
    EXPECT_TRUE(error.contains(GetParam().mentions)) << error.toStdString();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), json);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenImport,
    ::testing::Values(
        BrokenCase{"UnknownVariable", "Nope,Hi,HI,true,x,1,Auto,,,true,1,1,,,,true\r\n", "line 3, column 1 (variable): the project has no variable"},
        BrokenCase{"AlarmOfAnotherTable", "Pump1.Running,HiHi,HI_HI,true,x,1,Auto,,,true,1,1,,,,true\r\n", "line 3, column 2 (alarm):"},
        BrokenCase{"UnknownAlarm", "Tank1.Level,Hihi,HI_HI,true,x,1,Auto,,,true,1,1,,,,true\r\n", "line 3, column 2 (alarm):"},
        BrokenCase{"NotANumber", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,ten,1,,,,true\r\n", "line 3, column 11 (level or change): \"ten\": a number is expected"},
        BrokenCase{"NotAFlag", "Tank1.Level,Lo,LO,yes,x,1,Auto,,,true,1,1,,,,true\r\n", "line 3, column 4 (enabled): \"yes\""},
        BrokenCase{"NotASwitch", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,1,1,,,,on\r\n", "line 3, column 16 (alarming): \"on\""},
        BrokenCase{"TwoSwitches", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,1,1,,,,false\r\n",
                   "line 3, column 16 (alarming): alarming of \"Tank1.Level\" is false here but true on line 2"},
        BrokenCase{"TwoSwitchesOffFirst",
                   "Valve.Position,Hi,HI,true,x,1,Auto,,,true,80,1,,,,false\r\n"
                   "Valve.Position,Lo,LO,true,x,1,Auto,,,true,1,1,,,,true\r\n",
                   "line 4, column 16 (alarming): alarming of \"Valve.Position\" is true here but false on line 3"},
        BrokenCase{"BadPriority", "Tank1.Level,Lo,LO,true,x,high,Auto,,,true,1,1,,,,true\r\n", "line 3, column 6 (priority): \"high\""},
        BrokenCase{"BadMask", "Pump1.StatusWord,BitArray,BitArray,true,x,1,Auto,,,true,,,Any,0xZZ,0x1,true\r\n",
                   "line 3, column 14 (invert mask): \"0xZZ\""},
        BrokenCase{"BareHexPrefix", "Pump1.StatusWord,BitArray,BitArray,true,x,1,Auto,,,true,,,Any,0x,0x1,true\r\n",
                   "line 3, column 14 (invert mask): \"0x\": a whole number from 0 to 4294967295 is expected"},
        BrokenCase{"SettingItHasNot", "Tank1.Level,Status,Bad Status,true,x,1,Auto,,,true,5,,,,,true\r\n", "line 3, column 11 (level or change): \"5\": this alarm has no such setting"},
        BrokenCase{"WrongColumnCount", "Tank1.Level,Lo,LO,true\r\n", "line 3, column 5 (name): 16 fields expected, 4 found"},
        BrokenCase{"Twice", "Tank1.Level,Hi,HI,true,Renamed,500,Auto,,,true,80,1,,,,true\r\n", "line 3, column 2 (alarm): the alarm \"Hi\" of \"Tank1.Level\" is there twice"},
        BrokenCase{"AfterAQuotedLineBreak",
                   "Tank1.Level,Lo,LO,true,x,1,Auto,,\"two\nlines\",true,1,1,,,,true\r\n"
                   "Nope,Hi,HI,true,x,1,Auto,,,true,1,1,,,,true\r\n",
                   "line 5, column 1 (variable):"},
        // The file is read once: the variables before the fault went through the page already.
        BrokenCase{"AfterChangedVariables",
                   "Valve.Position,Hi,HI,true,Renamed,500,Auto,,,true,80,1,,,,true\r\n"
                   "Pump1.Running,Boolean,Boolean,true,Renamed,500,Auto,,,true,,,Low,,,true\r\n"
                   "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,1,1,,,,maybe\r\n",
                   "line 5, column 16 (alarming): \"maybe\""},
        BrokenCase{"OpenQuote", "Tank1.Level,Lo,LO,true,\"x,1,Auto,,,true,1,1,,,,true\r\n", "line 3, column 5: a quoted field is not closed"},
        BrokenCase{"DecimalCommaWithComma", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,\"12,5\",1,,,,true\r\n",
                   "line 3, column 11 (level or change): \"12,5\": a number with a decimal point is expected"},
        BrokenCase{"DecimalPointWithSemicolon", "Tank1.Level;Lo;LO;true;x;1;Auto;;;true;12.5;1;;;;true\r\n",
                   "line 3, column 11 (level or change): \"12.5\": a number with a decimal comma is expected", ';'},
        // Text that is not UTF-8 would be stored as U+FFFD, unseen.
        BrokenCase{"NotUtf8", "Tank1.Level,Lo,LO,true,x,1,Auto,,Pumpe \xfc""berlastet,true,1,1,,,,true\r\n",
                   "line 3, column 9: the text is not UTF-8"},
        BrokenCase{"NotUtf8Quoted", "Tank1.Level,Lo,LO,true,\"a,\xc0\xaf\",1,Auto,,,true,1,1,,,,true\r\n",
                   "line 3, column 5: the text is not UTF-8"},
        // A number that is not finite, where the page does not show that value already.
        BrokenCase{"NotANumberLevel", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,nan,1,,,,true\r\n",
                   "line 3, column 11 (level or change): \"nan\": a finite number is expected"},
        BrokenCase{"InfiniteDeadband", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,1,inf,,,,true\r\n",
                   "line 3, column 12 (deadband or time): \"inf\": a finite number is expected"},
        BrokenCase{"InfiniteChange", "Tank1.Temperature,ROC,Rate of Change,true,x,1,Auto,,,true,-INF,1,,,,true\r\n",
                   "line 3, column 11 (level or change): \"-inf\": a finite number is expected"},
        BrokenCase{"CommaRecordInSemicolonFile", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,1,1,,,,true\r\n",
                   "line 3, column 2 (alarm): 16 fields expected, 1 found", ';'}),
    caseName);

// The export writes a limit that is not finite as "nan" or "inf": an import of
// it as it was is no change, while the same text on another alarm is refused.
TEST_F(Transfer, NumbersThatAreNotFiniteComeBackOnlyAsThePageShowsThem)
{
    editProject([](Project& project) {
        // JSON has no number for infinity or NaN, so these limits are kept in the project as
        // texts.
        project.find("Tank1.Temperature")->properties.set("Alarming:Hi:Limit", QString("Infinity"));
        project.find("Tank1.Temperature")->properties.set("Alarming:ROC:ROCChange", QString("NaN"));
    });
    const QByteArray csv = exported();
    ASSERT_TRUE(csv.contains("Tank1.Temperature,Hi,HI,true,Tank1 hot,300,Auto,Tank farm,,true,inf,")) << csv.toStdString();
    ASSERT_TRUE(csv.contains(",nan,60,")) << csv.toStdString();
    const QByteArray file = fileBytes();
    // Passes because the cells say just what the page shows for those alarms.
    EXPECT_EQ(importWritten().changed, QStringList());
    EXPECT_EQ(fileBytes(), file);

    // Beside a change, the unchanged non-finite cells still pass.
    writeCsv(QByteArray(csv).replace("Tank1 hot", "Tank1 warm"));
    EXPECT_EQ(importWritten().changed, QStringList({"Tank1.Temperature"}));
    // Still the text it was: the import stored the new name without writing the limit in another
    // form.
    EXPECT_EQ(property("Tank1.Temperature", "Alarming:Hi:Limit").toString(), "Infinity");
    EXPECT_EQ(property("Tank1.Temperature", "Alarming:Hi:Name").toString(), "Tank1 warm");

    // The cell showed inf and the file now says nan. Being non-finite before does not help: only
    // the very value shown is let through.
    writeCsv(QByteArray(csv).replace("Tank1 hot,300,Auto,Tank farm,,true,inf,", "Tank1 hot,300,Auto,Tank farm,,true,nan,"));
    QString error;
    EXPECT_FALSE(window->importCsv(csvPath(), &error));
    EXPECT_TRUE(error.contains("column 11 (level or change): \"nan\": a finite number is expected")) << error.toStdString();
}

// A NUL in a text is a character like any other: kept by the import, written
// back by the export, the same in every Qt the host is built with.
TEST_F(Transfer, ANulInATextIsKept)
{
    writeCsv(Csv::write({AlarmTransfer::header()})
             + QByteArray("Tank1.Level,HiHi,HI_HI,true,Tank1 overflow,900,Manual,Tank farm,a@b,true,95,2,,,,true\r\n")
                   .replace('@', '\0'));
    EXPECT_EQ(importWritten().changed, QStringList({"Tank1.Level"}));
    // The length is given for the same reason: without it the text would end after the a.
    EXPECT_EQ(property("Tank1.Level", "Alarming:HiHi:Description").toString(), QString::fromUtf8("a\0b", 3));
    EXPECT_TRUE(exported().contains(QByteArray(",Tank farm,a@b,true,95,2,").replace('@', '\0')));
}

// Both titles are ones the table has, but the first column must be variable. The error gives the
// expected header and the project file is not written.
TEST_F(Transfer, TheHeaderMustBeOurs)
{
    writeCsv("name,alarm\r\n");
    const QByteArray before = fileBytes();
    QString error;
    EXPECT_FALSE(window->importCsv(csvPath(), &error));
    EXPECT_TRUE(error.contains("line 1, column 1 (variable): the header must be: variable,alarm,")) << error.toStdString();
    EXPECT_EQ(fileBytes(), before);
}

// Copies the alarm settings of Tank1.Level to a list of targets. Those with the same kind of alarm
// table take them, the others are listed as skipped, and the source appears in neither list.
TEST_F(Transfer, ApplyGoesThroughThePageAndSkipsOtherTables)
{
    QString error;
    const AlarmTransfer::Applied applied = window->applyAlarmSettings(
        "Tank1.Level", {"Mixer.Speed", "Valve.Position", "Pump1.Running", "Tank1.Level", "Operator.Comment", "Energy.Meter"},
        &error); // the source among the targets is passed over
    // The call returns its lists and no success flag, so an empty error text is the sign that it
    // worked.
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(applied.changed, QStringList({"Mixer.Speed", "Valve.Position", "Energy.Meter"}));
    EXPECT_EQ(applied.skipped, QStringList({"Pump1.Running", "Operator.Comment"}));
    EXPECT_EQ(property("Mixer.Speed", "Alarming:HiHi:Name").toString(), "Tank1 overflow");
    EXPECT_EQ(property("Valve.Position", "Alarming:HiHi:Limit").toDouble(), 95.0);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Limit").toDouble(), 85.0); // the source's, not its own 300.4
    // Undefined means that the key is not there at all, so nothing was stored in the skipped
    // variable.
    EXPECT_TRUE(property("Pump1.Running", "Alarming:HiHi:Name").isUndefined());
    EXPECT_EQ(vel::host::ProjectFile::toJson(reread()), vel::host::ProjectFile::toJson(window->project()));
}

// A fault after a value the page clamps: the caller that puts the project back
// by itself learns what changed, but no warning of an import that did not happen.
TEST_F(Transfer, AFailedImportWarnsOfNothing)
{
    // A copy with services and a page of its own, so the window's project is not involved. The
    // order of these declarations matters: each object is given the one before, and objects are
    // destroyed in reverse.
    Project project = window->project();
    vel::host::HostServices services(&project);
    vel::host::HeadlessPage page(module, &services);
    AlarmTransfer transfer(page);
    const QByteArray csv = Csv::write({AlarmTransfer::header()})
        + "Valve.Position,Hi,HI,true,x,1,Auto,,,true,300,1,,,,true\r\n"
          "Tank1.Level,Hi,HI,true,x,1,Auto,,,true,80,1,,,,true\r\n"
          "Nope,Hi,HI,true,x,1,Auto,,,true,1,1,,,,true\r\n";
    QString error;
    AlarmTransfer::Imported imported;
    EXPECT_FALSE(transfer.importCsv(project, csv, &error, &imported));
    EXPECT_EQ(imported.warnings, QStringList());
    QBuffer buffer;
    // The data has to be set before the buffer is opened, as QBuffer ignores setData() while it is
    // open.
    buffer.setData(csv);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(transfer.applyCsv(project, &buffer, &error, {}, &imported));
    // Tank1.Level is not expected here although its record comes before the fault; the list has
    // only the variable before it.
    EXPECT_EQ(imported.changed, QStringList({"Valve.Position"}));
    EXPECT_EQ(imported.warnings, QStringList());
}

// Limits from a source with a wider type have to fit the type of the target. Both runs go to the
// same int8 variable, first with limits that fit and then with one that does not.
TEST_F(Transfer, ApplyClampsToTheTargetsType)
{
    QString error;
    window->applyAlarmSettings("Boiler.Pressure", {"Mixer.Torque"}, &error); // float to int8
    // The source's HI_HI of 70 and HI of 80 fit an int8; its "Überdruck" name comes along.
    EXPECT_EQ(property("Mixer.Torque", "Alarming:HiHi:Name").toString(), "\u00dcberdruck");
    EXPECT_EQ(property("Mixer.Torque", "Alarming:Hi:Limit").toDouble(), 80.0);
    window->applyAlarmSettings("Valve.Position", {"Mixer.Torque"}, &error); // the loaded 255 is above 127
    // The limit is cut twice on its way: the stored 300.4 is loaded as 255 for the source's type,
    // and the target's type makes 127 of that. The 80 from the first run shows that this value
    // comes from the second.
    EXPECT_EQ(property("Mixer.Torque", "Alarming:Hi:Limit").toDouble(), 127.0);
}

// Targets one after another: each gets the limits of its own type, whatever
// type came before it, and its own name for the placeholder in the texts that
// may name it (an acknowledge type is no such text: it comes as it is).
TEST_F(Transfer, ApplyGivesEachTargetOfARunItsTypeAndName)
{
    editProject([](Project& p) {
        p.find("Tank1.Temperature")->properties.set(QStringLiteral("Alarming:Hi:Limit"), 200.4);
    });
    QString error;
    // The order of the targets is part of the test. The int8 in the middle cuts 200.4 to 127; if
    // that range or result were carried on, Valve.Position would not get its 200.
    window->applyAlarmSettings("Tank1.Temperature", {"Mixer.Speed", "Mixer.Torque", "Valve.Position"}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(property("Mixer.Speed", "Alarming:Hi:Limit").toDouble(), 200.0);   // int16
    EXPECT_EQ(property("Mixer.Torque", "Alarming:Hi:Limit").toDouble(), 127.0);  // int8
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Limit").toDouble(), 200.0); // uint8

    // The same placeholder goes into two settings, one where it is to be replaced and one where it
    // is to stay.
    editProject([](Project& p) {
        p.find("Tank1.Temperature")->properties.set(QStringLiteral("Alarming:Hi:Description"), "{variable} hot");
        p.find("Tank1.Temperature")->properties.set(QStringLiteral("Alarming:Hi:AckType"), "{variable}");
    });
    window->applyAlarmSettings("Tank1.Temperature", {"Tank1.Level", "Boiler.Pressure"}, &error); // both float
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // For Tank1.Level the description becomes "Tank1.Level hot". Both targets are float like the
    // source, so the limit arrives as 200.4 without rounding.
    for (const QString target : {"Tank1.Level", "Boiler.Pressure"}) {
        EXPECT_EQ(property(target, "Alarming:Hi:Description").toString(), target + " hot");
        EXPECT_EQ(property(target, "Alarming:Hi:AckType").toString().toStdString(), "{variable}");
        EXPECT_EQ(property(target, "Alarming:Hi:Limit").toDouble(), 200.4);
    }
}

// Undoes a copy of settings and expects the former project back, and a second undo to be refused.
TEST_F(Transfer, OneStepOfUndo)
{
    const QByteArray before = fileBytes();
    QString error;
    window->applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, &error);
    // Makes sure that there was something to undo, as the error of the call above is not looked
    // at.
    ASSERT_NE(fileBytes(), before);
    EXPECT_TRUE(window->undoApply(&error));
    // The old bytes are parsed and written again before comparing, because the sample's layout by
    // hand differs from what toJson() gives for the same content.
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), [&] {
        vel::host::Project original;
        vel::host::ProjectFile::parse(original, before, &error);
        return vel::host::ProjectFile::toJson(original);
    }());
    EXPECT_FALSE(window->undoApply(&error)); // only one step
}

// Runs the host as a program of its own on a copy of the sample and looks at what a script would
// see: the exit code, the error output and the files.
TEST(TransferProgram, ExportAndImportFromTheCommandLine)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("p.json");
    QFile::copy(ALARMING_SAMPLE_PROJECT, project);
    // QFile::copy() takes over the permissions of the source, so a read-only sample would give a
    // project that the import cannot save.
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    const QString csv = dir.filePath("a.csv");
    // Overwrites err on each call, so a check of err afterwards concerns the last run only.
    const auto run = [](const QStringList& arguments, QString* err) {
        const HostRun done = runHost(arguments);
        *err = done.err;
        return done.exitCode;
    };
    const auto contents = [&csv] {
        QFile file(csv);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    QString err;
    EXPECT_EQ(run({"export", "--csv", csv, project}, &err), 0) << err.toStdString();
    EXPECT_TRUE(contents().startsWith("variable,alarm,"));
    // The file just exported is imported again, without any option for its format; the same is
    // done below for semicolons and a byte order mark.
    EXPECT_EQ(run({"import", "--csv", csv, project}, &err), 0) << err.toStdString();
    EXPECT_EQ(run({"export", "--csv", csv, "--separator", ";", "--bom", project}, &err), 0) << err.toStdString();
    // One literal is enough here: v is no hexadecimal digit, so the last escape ends before it.
    EXPECT_TRUE(contents().startsWith("\xEF\xBB\xBFvariable;alarm;"));
    EXPECT_EQ(run({"import", "--csv", csv, project}, &err), 0) << err.toStdString();
    EXPECT_EQ(err, "");

    QFile clamped(csv);
    ASSERT_TRUE(clamped.open(QIODevice::WriteOnly));
    clamped.write(Csv::write({AlarmTransfer::header()}, formatOf(';')));
    clamped.write("Valve.Position;Lo;LO;true;x;5000;Auto;;;true;1;1;;;;true\r\n");
    // Closed before the program starts, so that the bytes have left this process's buffer and the
    // program can read them.
    clamped.close();
    EXPECT_EQ(run({"import", "--csv", csv, project}, &err), 0) << err.toStdString(); // a warning is no error
    EXPECT_TRUE(err.contains("warning: line 2, column 6 (priority): \"5000\" is stored as \"1000\"")) << err.toStdString();

    QFile broken(csv);
    ASSERT_TRUE(broken.open(QIODevice::Append));
    broken.write("Nope;Hi;HI;true;x;1;Auto;;;true;1;1;;;;true\r\n");
    broken.close();
    EXPECT_NE(run({"import", "--csv", csv, project}, &err), 0);
    EXPECT_TRUE(err.contains("line 3")) << err.toStdString();
    EXPECT_NE(run({"export", project}, &err), 0);
    EXPECT_TRUE(err.contains("--csv")) << err.toStdString();
    // Exit code 2 is for wrong use of the options: a tab is no separator the program takes, and
    // further down --bom is refused because it belongs to the export.
    EXPECT_EQ(run({"export", "--csv", csv, "--separator", "\t", project}, &err), 2);
    EXPECT_TRUE(err.contains("--separator")) << err.toStdString();
    EXPECT_EQ(run({"import", "--csv", csv, "--bom", project}, &err), 2);
}

// A variable's switch is one: its records must say the same, whether the file
// turns it off after on or on after off, and wherever the odd one is.
TEST_F(Transfer, TheAlarmingCellsOfAVariableMustAgreeInEitherOrder)
{
    const struct
    {
        const char* variable;
        const char* alarm; // the record whose cell says otherwise
        const char* message;
    } cases[] = {
        {"Tank1.Level", "Lo", "line 4, column 16 (alarming): alarming of \"Tank1.Level\" is false here but true on line 3"},
        {"Tank1.Level", "HiHi", "line 3, column 16 (alarming): alarming of \"Tank1.Level\" is true here but false on line 2"},
        {"Mixer.Speed", "Hi", "line 27, column 16 (alarming): alarming of \"Mixer.Speed\" is true here but false on line 26"},
        {"Mixer.Speed", "HiHi", "line 27, column 16 (alarming): alarming of \"Mixer.Speed\" is false here but true on line 26"},
    };
    const QByteArray csv = exported();
    const QByteArray json = vel::host::ProjectFile::toJson(window->project());
    const QByteArray before = fileBytes();
    for (const auto& c : cases) {
        // Each case starts from the same export and not from the file of the case before, so there
        // is just one odd cell.
        writeCsv(edited(csv, [&c](QStringList& r) {
            // Turns the cell into the opposite of what it was, so the same lambda serves
            // Tank1.Level, which is on, and Mixer.Speed, which is off.
            if (r[columnOf("variable")] == c.variable && r[columnOf("alarm")] == c.alarm)
                r[columnOf("alarming")] = r[columnOf("alarming")] == "true" ? "false" : "true";
        }));
        QString error;
        EXPECT_FALSE(window->importCsv(csvPath(), &error)) << c.message;
        // The message is preceded by other text that ends in a colon, so only its end is compared.
        EXPECT_TRUE(error.endsWith(QLatin1String(": ") + c.message)) << error.toStdString();
        EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), json) << c.message;
        EXPECT_EQ(fileBytes(), before) << c.message;
    }
}

// "-0" in a number cell is the number 0: a cell that was 0 is unchanged, and
// one that was not is stored as 0, with no warning about a sign.
TEST_F(Transfer, MinusZeroInANumberCellIsZero)
{
    // Gives the cell a stored 0, the one value that "-0" must count as equal to.
    editProject([](Project& p) { p.find("Tank1.Level")->properties.insert("Alarming:Lo:Limit", 0); });
    const QByteArray csv = exported();
    writeCsv(edited(csv, [](QStringList& r) {
        if (r[columnOf("variable")] == "Tank1.Level" && r[columnOf("alarm")] == "Lo")
            r[columnOf("level or change")] = "-0";
    }));
    AlarmTransfer::Imported imported = importWritten();
    EXPECT_EQ(imported.changed, QStringList());
    EXPECT_EQ(imported.warnings, QStringList());

    // Begins again from the export, so the "-0" of the first part is not in this file. This
    // deadband was not 0, so here the import has a value to store.
    writeCsv(edited(csv, [](QStringList& r) {
        if (r[columnOf("variable")] == "Tank1.Level" && r[columnOf("alarm")] == "Hi")
            r[columnOf("deadband or time")] = "-0";
    }));
    imported = importWritten();
    EXPECT_EQ(imported.changed, QStringList({"Tank1.Level"}));
    EXPECT_EQ(imported.warnings, QStringList());
    const QJsonValue deadband = property("Tank1.Level", "Alarming:Hi:Deadband");
    EXPECT_EQ(deadband.toDouble(1), 0.0);
    // Needed besides the comparison, because -0.0 == 0.0 holds and the sign would go unseen.
    EXPECT_FALSE(std::signbit(deadband.toDouble()));
}

// A line holding only "" is a record of one field, not a blank line to skip.
TEST_F(Transfer, ALineOfOnlyTwoQuotesIsARecordOfOneField)
{
    const QByteArray good = "Tank1.Level,Hi,HI,true,Renamed,500,Auto,,,true,80,1,,,,true\r\n";
    writeCsv(Csv::write({AlarmTransfer::header()}) + good + "\"\"\r\n" + good);
    const QByteArray json = vel::host::ProjectFile::toJson(window->project());
    QString error;
    EXPECT_FALSE(window->importCsv(csvPath(), &error));
    EXPECT_TRUE(error.endsWith(": line 3, column 2 (alarm): 16 fields expected, 1 found")) << error.toStdString();
    EXPECT_EQ(vel::host::ProjectFile::toJson(window->project()), json);
}

} // namespace
