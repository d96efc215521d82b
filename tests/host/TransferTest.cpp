/*
 * Moves alarm settings out of and into a project, by CSV file, by copying one variable's settings
 * onto others, and by the command line program. The fixture's tests act on a window with an open
 * project and then compare the project in memory, the project file on disk, or both with what is
 * expected. Their CSV text passes through one path in the test's folder, so an export replaces
 * what was there and an import reads what was put there last. Dialogs block in their own event
 * loop and are answered from a timer. The command line test uses no window and starts the program
 * as a separate process on a copy of the sample.
 */
#include "tests/host/HostFixture.h"

#include "host/AlarmTransfer.h"
#include "host/Csv.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QTimer>

using vel::host::AlarmTransfer;
using vel::host::Csv;
using vel::test::HostFixture;

namespace {

class Transfer : public HostFixture
{
protected:
    QString csvPath() const { return dir.filePath("alarms.csv"); }
    // Reads the file back without text mode, so quoting and line ends are compared as they were
    // written. A failed export is reported by EXPECT because ASSERT cannot be used in a function
    // that returns a value; the caller goes on with whatever the file holds.
    QByteArray exported()
    {
        QString error;
        EXPECT_TRUE(window->exportCsv(csvPath(), &error)) << error.toStdString();
        QFile file(csvPath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // The bytes go out untranslated, so \r\n and line breaks inside quotes reach the import as
    // given. The file closes when the helper returns, before the import opens it. A failed ASSERT
    // ends only this helper, not the test that called it.
    void writeCsv(const QByteArray& bytes)
    {
        QFile file(csvPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Clicks the variables' rows in the main window, the last one current.
    void selectRows(const QStringList& names)
    {
        window->show();
        // Cell rectangles and mouse clicks need a window that is laid out and on screen, so this
        // comes before the first visualRect().
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QTableView* view = window->variableView();
        // The first click has no modifier and so drops any earlier selection; Control then adds
        // each further row. This lets one test call the helper several times on the same window.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const QString& name : names) {
            // The view's row is taken to be the variable's index in the project. The search stops
            // only at a match, so the name must be one the project has.
            int row = 0;
            while (window->project().variables()[std::size_t(row)].name != name)
                ++row;
            const QRect cell = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
            modifiers = Qt::ControlModifier;
        }
    }
    // Runs open, which shows a modal dialog of type D in its own event loop,
    // and hands that dialog to act once it is up.
    template <typename D, typename Act>
    static void whileOpen(Act act, const std::function<void()>& open)
    {
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
            // The timer may fire before the dialog is up, or while another kind of modal widget is
            // active; it then tries again on the next round.
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before act runs: act may process events itself, and a timer still running
            // would hand it the same dialog a second time.
            poll.stop();
            seen = true;
            act(dialog);
        });
        // Started before open(), which does not return until the dialog closes. With an interval
        // of 0 it fires whenever the event loop has nothing else to do. It follows that act must
        // close the dialog, or the test hangs.
        poll.start(0);
        open();
        poll.stop();
        // Fails when open() came back without ever showing a dialog of type D, in which case the
        // checks inside act did not run either.
        EXPECT_TRUE(seen);
    }
    QJsonValue property(const QString& variable, const QString& key) const
    {
        // The cast only gives access to find(); nothing is changed through it. The variable must
        // exist, since the result is dereferenced at once, while a key it lacks comes back as an
        // undefined value.
        return const_cast<vel::host::Project&>(window->project()).find(variable)->properties.value(key);
    }
};

TEST_F(Transfer, ExportThenImportRoundTrips)
{
    const QByteArray first = exported();
    QString error;
    ASSERT_TRUE(window->importCsv(csvPath(), &error)) << error.toStdString();
    // Taken after the first import, not before it: that import may itself rewrite the file, and
    // only from then on must its bytes stay the same.
    const QByteArray projectAfterOne = fileBytes();
    EXPECT_EQ(exported(), first);
    ASSERT_TRUE(window->importCsv(csvPath(), &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(), projectAfterOne); // a second import changes nothing
}

TEST_F(Transfer, TheExportHasOneRecordPerAlarmOfTheTable)
{
    QVector<Csv::Record> records;
    QString error;
    ASSERT_TRUE(Csv::read(exported(), &records, &error));
    EXPECT_EQ(records[0].fields, AlarmTransfer::header());
    int rows = 0;
    for (const Csv::Record& r : records) {
        EXPECT_EQ(r.fields.size(), 15);
        // Columns count from 0: 1 is the alarm, 10 the level, 12 to 14 the settings of a bit
        // array. The BitArray row has masks and no level, so column 10 must be empty rather than
        // 0.
        if (r.fields[0] == "Pump1.StatusWord") {
            ++rows;
            if (r.fields[1] == "BitArray") {
                EXPECT_EQ(r.fields[13], "0x00000000");
                EXPECT_EQ(r.fields[14], "0x0000ff00");
                EXPECT_EQ(r.fields[12], "Any");
                EXPECT_EQ(r.fields[10], "");
            }
        }
        if (r.fields[0] == "Valve.Position" && r.fields[1] == "Hi") {
            EXPECT_EQ(r.fields[10], "255"); // as the dialog shows it
        }
    }
    EXPECT_EQ(rows, 2);
}

TEST_F(Transfer, ImportIntoIntegerVariablesClampsAndRoundsAsTheDialogDoes)
{
    QByteArray csv = Csv::write({AlarmTransfer::header()});
    // Quoting is tried along with the limits: the area holds a comma, the description doubled
    // quotes and a line break, so this one record covers two lines of the file.
    csv += "Valve.Position,Hi,HI,true,Valve open,5000,Auto,\"Dosing, line 2\",\"Says \"\"open\"\"\nand more\",false,300.6,2.5,,,\r\n";
    csv += "Mixer.Speed,HiHi,HI_HI,true,Too fast,10,Auto,,,true,12.5,1,,,\r\n";
    csv += "Mixer.Speed,LoLo,LO_LO,true,Too slow,10,Auto,,,true,-12.5,1,,,\r\n";
    writeCsv(csv);
    QString error;
    ASSERT_TRUE(window->importCsv(csvPath(), &error)) << error.toStdString();
    // The level 300.6 is above what the variable's type holds and ends at 255; the priority 5000
    // likewise ends at 1000.
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Limit").toDouble(), 255.0);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Priority").toInt(), 1000);
    // The file gives the deadband in percent and the project keeps a fraction: 2.5 becomes 0.025.
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Deadband").toDouble(), 0.025);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Area").toString(), "Dosing, line 2");
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Description").toString(), "Says \"open\"\nand more");
    // Halves round upwards, not away from zero: 12.5 becomes 13, but -12.5 becomes -12 where
    // std::round would give -13.
    EXPECT_EQ(property("Mixer.Speed", "Alarming:HiHi:Limit").toDouble(), 13.0);
    EXPECT_EQ(property("Mixer.Speed", "Alarming:LoLo:Limit").toDouble(), -12.0);
    EXPECT_TRUE(const_cast<vel::host::Project&>(window->project()).find("Mixer.Speed")->alarming);
    EXPECT_EQ(reread().toJson(), window->project().toJson()); // written to the file too
}

// One faulty file and the text its error must contain. The name becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct BrokenCase
{
    const char* name;
    QByteArray lines; // after the header, which is line 1
    const char* mentions;
};

// GoogleTest finds this by the argument's type and uses it to show the parameter; without it the
// struct would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

// Transfer is a plain fixture, so the parameter comes in through WithParamInterface as a second
// base.
class BrokenImport : public Transfer, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenImport, NamesTheLineAndChangesNothing)
{
    // A valid row that renames an alarm, placed ahead of the faulty one. An import that applied
    // rows while reading would leave the new name behind, so the comparisons below show that a
    // file is taken whole or not at all.
    const QByteArray good = "Tank1.Level,Hi,HI,true,Renamed,500,Auto,,,true,80,1,,,\r\n";
    writeCsv(Csv::write({AlarmTransfer::header()}) + good + GetParam().lines);
    const QByteArray before = fileBytes();
    const QByteArray json = window->project().toJson();
    QString error;
    EXPECT_FALSE(window->importCsv(csvPath(), &error));
    EXPECT_TRUE(error.contains(GetParam().mentions)) << error.toStdString();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(window->project().toJson(), json);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenImport,
    ::testing::Values(
        BrokenCase{"UnknownVariable", "Nope,Hi,HI,true,x,1,Auto,,,true,1,1,,,\r\n", "line 3: the project has no variable"},
        BrokenCase{"AlarmOfAnotherTable", "Pump1.Running,HiHi,HI_HI,true,x,1,Auto,,,true,1,1,,,\r\n", "line 3:"},
        BrokenCase{"UnknownAlarm", "Tank1.Level,Hihi,HI_HI,true,x,1,Auto,,,true,1,1,,,\r\n", "line 3:"},
        BrokenCase{"NotANumber", "Tank1.Level,Lo,LO,true,x,1,Auto,,,true,ten,1,,,\r\n", "line 3: level or change"},
        BrokenCase{"NotAFlag", "Tank1.Level,Lo,LO,yes,x,1,Auto,,,true,1,1,,,\r\n", "line 3: enabled"},
        BrokenCase{"BadPriority", "Tank1.Level,Lo,LO,true,x,high,Auto,,,true,1,1,,,\r\n", "line 3: priority"},
        BrokenCase{"BadMask", "Pump1.StatusWord,BitArray,BitArray,true,x,1,Auto,,,true,,,Any,0xZZ,0x1\r\n",
                   "line 3: invert mask"},
        BrokenCase{"SettingItHasNot", "Tank1.Level,Status,Bad Status,true,x,1,Auto,,,true,5,,,,\r\n", "line 3: level"},
        BrokenCase{"WrongColumnCount", "Tank1.Level,Lo,LO,true\r\n", "line 3: 15 fields expected, 4 found"},
        BrokenCase{"Twice", "Tank1.Level,Hi,HI,true,Renamed,500,Auto,,,true,80,1,,,\r\n", "line 3:"},
        BrokenCase{"AfterAQuotedLineBreak",
                   "Tank1.Level,Lo,LO,true,x,1,Auto,,\"two\nlines\",true,1,1,,,\r\nNope,Hi,HI,true,x,1,Auto,,,true,1,1,,,\r\n",
                   "line 5:"},
        BrokenCase{"OpenQuote", "Tank1.Level,Lo,LO,true,\"x,1,Auto,,,true,1,1,,,\r\n", "line 3: a quoted field"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transfer, TheHeaderMustBeOurs)
{
    writeCsv("name,alarm\r\n");
    const QByteArray before = fileBytes();
    QString error;
    EXPECT_FALSE(window->importCsv(csvPath(), &error));
    EXPECT_TRUE(error.contains("line 1")) << error.toStdString();
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(Transfer, ApplyGoesThroughThePageAndSkipsOtherTables)
{
    QString error;
    // The five targets come back split into two lists, each in the order they were passed. Being
    // skipped is no error: the error text stays empty.
    const AlarmTransfer::Applied applied = window->applyAlarmSettings(
        "Tank1.Level", {"Mixer.Speed", "Valve.Position", "Pump1.Running", "Operator.Comment", "Energy.Meter"}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(applied.changed, QStringList({"Mixer.Speed", "Valve.Position", "Energy.Meter"}));
    EXPECT_EQ(applied.skipped, QStringList({"Pump1.Running", "Operator.Comment"}));
    EXPECT_EQ(property("Mixer.Speed", "Alarming:HiHi:Name").toString(), "Tank1 overflow");
    EXPECT_EQ(property("Valve.Position", "Alarming:HiHi:Limit").toDouble(), 95.0);
    EXPECT_EQ(property("Valve.Position", "Alarming:Hi:Limit").toDouble(), 85.0); // the source's, not its own 300.4
    EXPECT_TRUE(property("Pump1.Running", "Alarming:HiHi:Name").isUndefined());
    EXPECT_EQ(reread().toJson(), window->project().toJson());
}

TEST_F(Transfer, ThePlaceholderBecomesEachTargetsName)
{
    QString error;
    // The placeholders are put into a copy read from disk, saved and opened again, so the window
    // gets them the way it gets any project.
    vel::host::Project project = reread();
    QJsonObject& source = project.find("Tank1.Level")->properties;
    source["Alarming:HiHi:Name"] = "{variable} overflow";
    source["Alarming:HiHi:Area"] = "Plant/{variable}";
    source["Alarming:Hi:Description"] = "{variable} above {variable}'s HI";
    source["Alarming:Lo:Name"] = "Variable low"; // no placeholder: as it is
    // If the save fails, the && keeps the window from opening the file, and error still holds the
    // save's message.
    ASSERT_TRUE(project.save(path, &error) && window->openProject(path, &error)) << error.toStdString();
    window->applyAlarmSettings("Tank1.Level", {"Mixer.Speed", "Valve.Position"}, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const QString target : {"Mixer.Speed", "Valve.Position"}) {
        SCOPED_TRACE(target.toStdString());
        EXPECT_EQ(property(target, "Alarming:HiHi:Name").toString(), target + " overflow");
        EXPECT_EQ(property(target, "Alarming:HiHi:Area").toString(), "Plant/" + target);
        EXPECT_EQ(property(target, "Alarming:Hi:Description").toString(), target + " above " + target + "'s HI");
        EXPECT_EQ(property(target, "Alarming:Lo:Name").toString(), "Variable low");
    }
    EXPECT_EQ(property("Tank1.Level", "Alarming:HiHi:Name").toString(), "{variable} overflow"); // the source keeps it
}

// The last clicked variable starts the picker only when the others would take its settings.
TEST_F(Transfer, ThePickerStartsOnAVariableThatCanBeTheSource)
{
    const struct
    {
        QStringList clicked;
        const char* preselected;
    } cases[] = {
        {{"Tank1.Level", "Tank1.Temperature", "Pump1.Running"}, "Tank1.Level"},     // the bool one would skip both
        {{"Pump1.Running", "Tank1.Level", "Tank1.Temperature"}, "Tank1.Temperature"}, // current, and analog
        {{"Mixer.Speed", "Pump1.Running"}, "Pump1.Running"},                         // one each: the current
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preselected);
        selectRows(c.clicked);
        QString preselected;
        whileOpen<QInputDialog>(
            [&](QInputDialog* picker) {
                // Copied out while the dialog is up, and compared only after it has closed.
                preselected = picker->textValue();
                EXPECT_TRUE(picker->labelText().contains("{variable}"));
                // Cancelling applies nothing, so the next case starts from the same project.
                picker->reject();
            },
            [this] { window->applyToSelection(); });
        EXPECT_EQ(preselected, c.preselected);
    }
}

TEST_F(Transfer, ExportAddsTheSuffixToATypedName)
{
    // The platform's own file dialog is no widget that the test could find or type into; Qt's is.
    // The attribute holds for the whole application, not only for this test.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    whileOpen<QFileDialog>(
        [this](QFileDialog* dialog) {
            // The object name Qt gives the line edit inside its own file dialog.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, "settings"); // it opens in the project's folder
            QTest::keyClick(name, Qt::Key_Return);
        },
        [this] { window->exportCsvFile(); });
    EXPECT_TRUE(QFile::exists(dir.filePath("settings.csv")));
    EXPECT_FALSE(QFile::exists(dir.filePath("settings")));
}

TEST_F(Transfer, ApplyClampsToTheTargetsType)
{
    QString error;
    window->applyAlarmSettings("Boiler.Pressure", {"Mixer.Torque"}, &error); // float to int8
    // The source's HI_HI of 70 and HI of 80 fit an int8; its "Überdruck" name comes along.
    EXPECT_EQ(property("Mixer.Torque", "Alarming:HiHi:Name").toString(), "\u00dcberdruck");
    EXPECT_EQ(property("Mixer.Torque", "Alarming:Hi:Limit").toDouble(), 80.0);
    // Overwrites the 80 of the first apply, so the 127 below can only come from this one.
    window->applyAlarmSettings("Valve.Position", {"Mixer.Torque"}, &error); // the loaded 255 is above 127
    EXPECT_EQ(property("Mixer.Torque", "Alarming:Hi:Limit").toDouble(), 127.0);
}

TEST_F(Transfer, OneStepOfUndo)
{
    const QByteArray before = fileBytes();
    QString error;
    window->applyAlarmSettings("Tank1.Level", {"Mixer.Speed"}, &error);
    // Without a real change the comparison after the undo would pass even if undo did nothing.
    ASSERT_NE(fileBytes(), before);
    EXPECT_TRUE(window->undoApply(&error));
    // The old bytes are parsed and written out again, so both sides have the same formatting and
    // only the content is compared.
    EXPECT_EQ(window->project().toJson(), [&] {
        vel::host::Project original;
        original.parse(before, &error);
        return original.toJson();
    }());
    EXPECT_FALSE(window->undoApply(&error)); // only one step
}

TEST(TransferProgram, ExportAndImportFromTheCommandLine)
{
    QTemporaryDir dir;
    const QString project = dir.filePath("p.json");
    QFile::copy(ALARMING_SAMPLE_PROJECT, project);
    // A copy takes over the permissions of its source; from a read-only sample the import could
    // not write its result.
    QFile::setPermissions(project, QFile::ReadOwner | QFile::WriteOwner);
    const QString csv = dir.filePath("a.csv");
    const auto run = [](const QStringList& arguments, QString* err) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without a display or a chosen Qt platform, the run shows that these commands need
        // neither.
        environment.remove("DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        process.setProcessEnvironment(environment);
        process.start(ALARMING_HOST_PATH, arguments);
        process.waitForFinished(60000);
        *err = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    };
    QString err;
    EXPECT_EQ(run({"export", "--csv", csv, project}, &err), 0) << err.toStdString();
    EXPECT_TRUE(QFile::exists(csv));
    EXPECT_EQ(run({"import", "--csv", csv, project}, &err), 0) << err.toStdString();
    QFile broken(csv);
    ASSERT_TRUE(broken.open(QIODevice::Append));
    broken.write("Nope,Hi,HI,true,x,1,Auto,,,true,1,1,,,\r\n");
    broken.close();
    EXPECT_NE(run({"import", "--csv", csv, project}, &err), 0);
    EXPECT_TRUE(err.contains("line 75")) << err.toStdString();
    EXPECT_NE(run({"export", project}, &err), 0);
    EXPECT_TRUE(err.contains("--csv")) << err.toStdString();
}

} // namespace
