/*
 * Tests an alarm review from three sides: the host program run as a command, the review engine
 * called in memory, and the panel of the main window. Small JSON helpers build projects from
 * alarms and variables; one project full of findings and one that keeps the rules are the base
 * that other tests change and write into a temporary folder. The program tests judge exit codes,
 * printed text and the JSON and HTML files. The engine tests parse a project, put a page over it,
 * and compare streamed findings with those held in memory. The settings tests read the review
 * member straight from JSON. The engine and panel fixtures load the alarming module first, because
 * the page and the window are built on it.
 */
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "widgets/MainWindow.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"
#include "pagehost/ProjectStore.h"
#include "review/Review.h"
#include "review/ReviewBaseline.h"
#include "replay/Replay.h"
#include "widgets/ReviewFindingModel.h"
#include "widgets/ReviewPanel.h"
#include "review/ReviewReport.h"
#include "review/ReviewSettings.h"
#include "widgets/VariablePropertiesDialog.h"
#include "projectfile/ProjectFile.h"
#include "tests/host/HostProgram.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

using vel::host::Review;
using vel::host::ReviewFinding;
using vel::test::HostRun;
using vel::test::runHost;

namespace {

// The properties of one alarm: enabled, a unique name, a description, a low
// priority and an area, with what the case changes on top.
QJsonObject alarm(const QString& id, const QString& name, QJsonObject extra = {})
{
    // The keys are flat, one property of one alarm each: alarm("HiHi", ...) writes
    // "Alarming:HiHi:Enabled", "Alarming:HiHi:Name" and so on. That lets several alarms share one
    // properties object without clashing.
    const QString prefix = QStringLiteral("Alarming:%1:").arg(id);
    QJsonObject p{{prefix + "Enabled", true},        {prefix + "Name", name},         {prefix + "Priority", 100},
                  {prefix + "Description", "Looked at"}, {prefix + "Area", "North"}};
    // QJsonObject::insert replaces a value that is already there, so an extra wins over its
    // default: {{"Priority", 500}} takes the place of 100. A key without a default, such as Limit
    // or Deadband, is simply added.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(prefix + it.key(), it.value());
    return p;
}

// Joins the properties of several alarms into the one object a variable carries. Alarms with
// different ids have different prefixes and so sit side by side.
QJsonObject merged(std::initializer_list<QJsonObject> parts)
{
    QJsonObject all;
    // Parts are copied in the order given, so where two hold the same key the later one wins. The
    // level order test leans on the joining as well, adding one alarm per round to what it has so
    // far.
    for (const QJsonObject& part : parts)
        for (auto it = part.begin(); it != part.end(); ++it)
            all.insert(it.key(), it.value());
    return all;
}

// The alarming flag belongs to the variable and is apart from the Enabled property of its alarms.
// With alarming = false the alarms stay enabled in the file, which is the state the
// enabled-while-alarming-off finding is about.
QJsonObject variable(const QString& name, const QString& type, const QJsonObject& properties, bool alarming = true)
{
    return QJsonObject{{"name", name}, {"type", type}, {"alarming", alarming}, {"properties", properties}};
}

// Wraps variables in the root object of a project file. Tests that need a review member of the
// wrong type, or an odd one, insert it into the root themselves.
QJsonObject project(const QJsonArray& variables, const QJsonObject& review = {})
{
    QJsonObject root{{"format", "alarming-project"}, {"version", 1}, {"variables", variables}};
    // Without settings the member is left out altogether, so the project is read with the default
    // bands and tolerance.
    if (!review.isEmpty())
        root.insert("review", review);
    return root;
}

// One of each finding. Eleven alarms count (V10's alarming is off): nine low,
// one medium and one high, so not fewer high than medium.
QJsonObject projectWithEveryFinding()
{
    // Hi of 60 lies above HiHi of 50, and 300 does not fit a uint8, which ends at 255. The limits,
    // names, deadband and rate time are each wrong in a variable of their own, so a finding can be
    // told by its variable. One medium alarm (SharedB, 500) and one high (NoTime, 800) break the
    // priority order, since high is not fewer than medium.
    return project(
        {variable("Order", "float",
                  merged({alarm("HiHi", "Order hihi", {{"Limit", 50}}), alarm("Hi", "Order hi", {{"Limit", 60}})})),
         variable("Range", "uint8", alarm("HiHi", "Range hihi", {{"Limit", 300}})),
         variable("Twice", "bool", merged({alarm("Boolean", "Same"), alarm("Status", "Same")})),
         variable("SharedA", "float", alarm("HiHi", "Pump fault")),
         variable("SharedB", "float", alarm("HiHi", "Pump fault", {{"Priority", 500}})),
         variable("Unnamed", "text", alarm("Status", "")),
         variable("Undescribed", "text", alarm("Status", "Undescribed status", {{"Description", ""}})),
         variable("NoDeadband", "double", alarm("Hi", "No deadband", {{"Deadband", 0}})),
         variable("NoTime", "int32", alarm("ROC", "No time", {{"ROCTime", 0}, {"Priority", 800}})),
         variable("Off", "float", alarm("Lo", "Off lo"), false)},
        QJsonObject{{"tolerance", 8}});
}

// Twenty alarms, exactly 80/15/5, every rule kept.
QJsonObject cleanProject()
{
    // Five tanks with four level alarms each. The limits 95, 85, 15 and 5 fall strictly from HiHi
    // to LoLo, which keeps the level order.
    QJsonArray variables;
    for (int i = 0; i < 5; ++i) {
        // The tank's name goes into every alarm name, so no name occurs twice in the project.
        const QString n = QStringLiteral("Tank%1").arg(i);
        // Tank0's HiHi is the one high alarm. The three medium ones are Tank4's HiHi and Hi and
        // Tank0's Lo, and the other 16 are low: 16, 3 and 1 of 20 are 80, 15 and 5 %. North alone
        // has 11, 3 and 1 and South 5, 0 and 0, so the order holds per area too. Tests that change
        // one alarm count on this balance.
        const int priority = i == 0 ? 800 : i < 4 ? 100 : 500;
        variables.append(variable(
            n + ".Level", "float",
            merged({alarm("HiHi", n + " overflow", {{"Limit", 95}, {"Priority", priority}}),
                    alarm("Hi", n + " high", {{"Limit", 85}, {"Priority", i < 4 ? 100 : 500}}),
                    alarm("Lo", n + " low", {{"Limit", 15}, {"Priority", i == 0 ? 500 : 100}}),
                    alarm("LoLo", n + " dry", {{"Limit", 5}, {"Area", "South"}})})));
    }
    return project(variables);
}

// Saves a project in the test's folder and returns its full path. Writing the same name again
// replaces the file, which the loops over cases use. A name with a subfolder needs that folder to
// exist, as QFile creates none.
QString write(const QTemporaryDir& dir, const QString& name, const QJsonObject& root)
{
    // The path is also what the program is given, and it comes back unchanged in the report's
    // "project" member.
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(root).toJson());
    // The file is closed by its destructor on return, so the text is on disk before the caller
    // starts the program.
    return path;
}

// Reads a report back. A missing file or one that is not JSON gives an empty object, on which a
// lookup yields an empty or zero value instead of a crash.
QJsonObject readJson(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A finding without its text, which is for people.
using Place = std::tuple<std::string, std::string, std::string, std::string>; // id, level, variable, alarm

// The order is part of the expectation: it follows the project's variables, with the finding of
// the whole project, which has no variable or alarm, at the end. A broken level order is put on
// the lower of the two alarms (Hi, not HiHi), and a name used twice in a variable on the second
// use. The panel test takes its row count from here as well.
const std::vector<Place> everyFinding = {
    {"level-order", "error", "Order", "Hi"},
    {"level-out-of-range", "error", "Range", "HiHi"},
    {"duplicate-name", "error", "Twice", "Status"},
    {"name-in-other-variable", "warning", "SharedA", "HiHi"},
    {"name-in-other-variable", "warning", "SharedB", "HiHi"},
    {"empty-name", "warning", "Unnamed", "Status"},
    {"missing-description", "info", "Undescribed", "Status"},
    {"zero-deadband", "warning", "NoDeadband", "Hi"},
    {"zero-rate-time", "warning", "NoTime", "ROC"},
    {"enabled-while-alarming-off", "warning", "Off", ""},
    {"priority-order", "warning", "", ""},
};

// gtest makes a new fixture object for each test, so tests can use the same file names without
// seeing each other's files.
class ReviewProgram : public ::testing::Test
{
protected:
    // The folder and what is in it are removed when the test ends.
    QTemporaryDir dir;
};

// The widest check of the JSON report: its header, the findings in order, and the figures by kind,
// area and band, from one run of the program.
TEST_F(ReviewProgram, OneOfEachFindingInTheJson)
{
    const QString path = write(dir, "findings.json", projectWithEveryFinding());
    const QString json = dir.filePath("review.json");
    // QJsonObject keeps its keys sorted, so building the project a second time gives the same
    // bytes that write() put into the file.
    const QByteArray before = QJsonDocument(projectWithEveryFinding()).toJson();
    const HostRun run = runHost({"review", path, "--json", json});
    // 1 means there are findings; no --fail-on is given, so any level counts.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before); // a review writes nothing back
    const QJsonObject root = readJson(json);
    EXPECT_EQ(root["format"].toString(), "alarming-review");
    EXPECT_EQ(root["version"].toInt(), 1);
    EXPECT_EQ(root["project"].toString(), path);
    // All ten variables are counted, "Off" included, but its enabled alarm is not among the 11,
    // since the variable's alarming is off.
    EXPECT_EQ(root["variables"].toInt(), 10);
    EXPECT_EQ(root["enabledAlarms"].toInt(), 11);

    // The fields are turned into std::string, which gtest can print, so a mismatch shows the
    // findings in readable form.
    std::vector<Place> found;
    for (const QJsonValue& f : root["findings"].toArray()) {
        const QJsonObject o = f.toObject();
        found.emplace_back(o["id"].toString().toStdString(), o["level"].toString().toStdString(),
                           o["variable"].toString().toStdString(), o["alarm"].toString().toStdString());
        // The wording itself is left open here; a few texts are checked by a telling part further
        // down.
        EXPECT_FALSE(o["text"].toString().isEmpty());
        // The member is expected on each finding, also on those about a whole variable or the
        // whole project.
        EXPECT_TRUE(o.contains("alarmType"));
    }
    // Comparing the whole vectors checks the number and the order of the findings as well as their
    // fields.
    EXPECT_EQ(found, everyFinding);
    const QJsonArray findings = root["findings"].toArray();
    // "alarm" holds the id used in the property keys (Hi), "alarmType" the name shown to people
    // (HI).
    EXPECT_EQ(findings[0].toObject()["alarmType"].toString(), "HI");
    EXPECT_TRUE(findings[1].toObject()["text"].toString().contains("300")); // the stored limit, not the shown 255
    // The finding on SharedA has to name the other variable with the same alarm name.
    EXPECT_TRUE(findings[3].toObject()["text"].toString().contains("SharedB"));

    const QJsonObject figures = root["figures"].toObject();
    // The six level alarms are Order's two and those of Range, SharedA, SharedB and NoDeadband.
    // The three of bad status are on Twice, Unnamed and Undescribed. A kind with no alarms is
    // still listed, with 0.
    EXPECT_EQ(figures["byKind"].toObject(),
              (QJsonObject{{"level", 6}, {"rateOfChange", 1}, {"badStatus", 3}, {"boolean", 1}, {"bitArray", 0}}));
    // The alarms keep the default area of alarm(), so there is one entry for the 11.
    EXPECT_EQ(figures["byArea"].toArray(), (QJsonArray{QJsonObject{{"area", "North"}, {"alarms", 11}}}));
    // 8 comes from the project's own review member; the default is 5.
    EXPECT_EQ(figures["tolerance"].toDouble(), 8.0);
    const QJsonArray bands = figures["byBand"].toArray();
    // Fatal, because the loop below indexes three bands.
    ASSERT_EQ(bands.size(), 3);
    // The default bands: each begins one above the end of the band before it, 399 then 400, and
    // the last ends at 1000. The alarms add up to the 11 that count.
    const struct
    {
        const char* name;
        int from, to;
        double target;
        int alarms;
    } expected[] = {{"low", 0, 399, 80, 9}, {"medium", 400, 699, 15, 1}, {"high", 700, 1000, 5, 1}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject band = bands[i].toObject();
        EXPECT_EQ(band["name"].toString(), expected[i].name);
        EXPECT_EQ(band["from"].toInt(), expected[i].from);
        EXPECT_EQ(band["to"].toInt(), expected[i].to);
        EXPECT_EQ(band["target"].toDouble(), expected[i].target);
        EXPECT_EQ(band["alarms"].toInt(), expected[i].alarms);
        // The share is a percentage of the enabled alarms, not of the variables: 9 of 11 is about
        // 81.8.
        EXPECT_DOUBLE_EQ(band["share"].toDouble(), 100.0 * expected[i].alarms / 11);
    }
}

// The counterpart of the test above: a project that keeps the rules gives exit code 0 and an empty
// list, while the figures are still reported.
TEST_F(ReviewProgram, ACleanProjectHasNoFindings)
{
    const QString path = write(dir, "clean.json", cleanProject());
    const QString json = dir.filePath("review.json");
    const HostRun run = runHost({"review", path, "--json", json});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QJsonObject root = readJson(json);
    EXPECT_EQ(root["findings"].toArray(), QJsonArray());
    EXPECT_EQ(root["enabledAlarms"].toInt(), 20);
    const QJsonArray bands = root["figures"].toObject()["byBand"].toArray();
    // 16 low, 3 medium and 1 high, as cleanProject() spreads them.
    EXPECT_EQ(bands[0].toObject()["alarms"].toInt(), 16);
    EXPECT_EQ(bands[1].toObject()["alarms"].toInt(), 3);
    EXPECT_EQ(bands[2].toObject()["alarms"].toInt(), 1);
    // Each of the five tanks has three alarms in North and its LoLo in South. QJsonArray compares
    // in order, so North has to come first.
    EXPECT_EQ(root["figures"].toObject()["byArea"].toArray(),
              (QJsonArray{QJsonObject{{"area", "North"}, {"alarms", 15}},
                          QJsonObject{{"area", "South"}, {"alarms", 5}}}));
}

// Runs the same projects with different --fail-on levels to pin down how the exit code is chosen.
TEST_F(ReviewProgram, ExitsByTheHighestLevelFound)
{
    // Values taken out of a QJsonObject or QJsonArray are copies. After the innermost change, each
    // container has to be put back into the one around it, or the change is lost.
    QJsonObject warningsOnly = cleanProject();
    QJsonArray variables = warningsOnly["variables"].toArray();
    QJsonObject first = variables[0].toObject();
    QJsonObject properties = first["properties"].toObject();
    // A zero deadband is a warning, and it becomes the only finding of this project.
    properties.insert("Alarming:Hi:Deadband", 0);
    first.insert("properties", properties);
    variables[0] = first;
    warningsOnly.insert("variables", variables);
    const QString clean = write(dir, "clean.json", cleanProject());
    const QString warnings = write(dir, "warnings.json", warningsOnly);
    const QString errors = write(dir, "errors.json", projectWithEveryFinding());
    // --fail-on sets the lowest level that fails the run: warnings fail at info and at warning but
    // pass at error. A level the program does not know gives 2, even though the project has no
    // findings.
    const struct
    {
        QString project;
        const char* failOn;
        int exitCode;
    } cases[] = {
        {clean, "info", 0},       {warnings, "info", 1},  {warnings, "warning", 1}, {warnings, "error", 0},
        {errors, "error", 1},     {clean, "nonsense", 2},
    };
    for (const auto& c : cases) {
        const HostRun run = runHost({"review", c.project, "--fail-on", c.failOn});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.project.toStdString() << " --fail-on " << c.failOn;
    }
    const HostRun plain = runHost({"review", warnings});
    EXPECT_EQ(plain.exitCode, 1); // any finding fails by default
    // Each finding is printed as level, variable, alarm, id and text with tabs between them.
    EXPECT_TRUE(plain.out.contains("warning\tTank0.Level\tHi\tzero-deadband\t")) << plain.out.toStdString();
}

// Settings that cannot be used stop the run with exit code 2, apart from the 1 that findings give,
// and before a report is made.
TEST_F(ReviewProgram, BadSettingsAreReportedAndNothingIsWritten)
{
    QJsonObject root = cleanProject();
    // The target of 100 is right by itself, so the one fault is that the band ends at 999 and
    // leaves priority 1000 without a band.
    const QJsonObject band{{"name", "all"}, {"to", 999}, {"target", 100}};
    root.insert("review", QJsonObject{{"bands", QJsonArray{band}}});
    const QString path = write(dir, "bad.json", root);
    // Read back from disk inside a lambda, so the file is closed again before the program opens
    // it.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const QString json = dir.filePath("review.json");
    const HostRun run = runHost({"review", path, "--json", json});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("review.bands: the last band must end at 1000")) << run.err.toStdString();
    // The report had been asked for with --json, so its absence shows that the settings are judged
    // before anything is written.
    EXPECT_FALSE(QFile::exists(json));
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

// Checks the page's language, title and number format, and that it stands on its own.
TEST_F(ReviewProgram, TheHtmlReportIsInTheLanguageAsked)
{
    const QString path = write(dir, "findings.json", projectWithEveryFinding());
    const QString html = dir.filePath("review.html");
    const HostRun run = runHost({"review", path, "--html", html, "--language", "de"});
    // Fatal, since without a finished run there is no page to read.
    ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(page.contains("<html lang=\"de\">"));
    EXPECT_TRUE(page.contains("<title>Alarmpr\u00fcfung von findings.json</title>")) << page.left(400).toStdString();
    // The page holds two drawings; the count guards against one being dropped or drawn twice.
    EXPECT_EQ(page.count("<svg"), 2);
    // The figure is the low band's share, 9 of 11 alarms.
    EXPECT_TRUE(page.contains("81,8 %")); // numbers as German writes them
    // Self-contained: nothing to fetch, nothing to run.
    EXPECT_FALSE(page.contains("<script"));
    EXPECT_FALSE(page.contains("src="));
    EXPECT_FALSE(page.contains("href="));
}

// The report as a browser shows it. Linux only: it needs Debian's chromium.
TEST_F(ReviewProgram, TheHtmlReportRendersInABrowser)
{
    // Empty when the program is not on the search path. The test is then skipped and not failed,
    // so the suite can run on machines without a browser.
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it): the report is not rendered";
    const QString path = write(dir, "findings.json", projectWithEveryFinding());
    const QString html = dir.filePath("review.html");
    // No --language here, and the title checked below is the English one.
    ASSERT_EQ(runHost({"review", path, "--html", html}).exitCode, 1);

    const QString png = dir.filePath("review.png");
    // The browser gets its profile inside the test's folder, so it neither reads nor leaves
    // anything in the user's own profile.
    const auto browse = [&](const QStringList& what) {
        return vel::test::browse(chromium, dir.filePath("profile"), QStringLiteral("1000,1400"), what);
    };
    // The dump is the page after the browser has parsed it, so it shows that the markup is
    // understood and not just written.
    const QString dom = browse({"--dump-dom", QUrl::fromLocalFile(html).toString()});
    EXPECT_TRUE(dom.contains("<title>Alarm review of findings.json</title>")) << dom.left(400).toStdString();
    EXPECT_TRUE(dom.contains("<svg"));
    // Run for the image file it leaves; what it prints is not used.
    browse({"--screenshot=" + png, QUrl::fromLocalFile(html).toString()});

    // The measured bars are drawn: enough pixels of their colour.
    const QImage image(png);
    // QImage is null when the file is missing or cannot be read, so this also catches a browser
    // that took no screenshot.
    ASSERT_FALSE(image.isNull());
    // Taken from the report's own constant, so a new colour in the report needs no change here.
    const QColor measured(QString::fromLatin1(vel::host::ReviewReport::measuredColour));
    int bars = 0;
    // Counts the pixels of exactly this colour; smoothed edges blend with the background and do
    // not count. More than 1000 is a loose bound, meant to tell drawn bars from none and not to
    // measure them.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bars += image.pixelColor(x, y) == measured;
    EXPECT_GT(bars, 1000);
}

// The clean project with one variable's properties changed, or the variable
// itself (nullptr: removed).
QJsonObject changed(const QString& name, const std::function<void(QJsonObject*)>& change)
{
    // Each call starts from a new clean project, so cases do not build on each other's changes.
    QJsonObject root = cleanProject();
    QJsonArray variables = root["variables"].toArray();
    for (int i = 0; i < variables.size(); ++i) {
        QJsonObject v = variables[i].toObject();
        // Variables are found by their full name, such as "Tank1.Level". A name that matches none
        // leaves the project as it was.
        if (v["name"].toString() != name)
            continue;
        change(&v);
        // An object the change has emptied is the sign to drop the variable from the list.
        if (v.isEmpty())
            variables.removeAt(i);
        else
            variables[i] = v;
        // The search ends at the first match. After removeAt the later entries have moved down by
        // one, so going on would skip one of them.
        break;
    }
    // The array is a copy, so it has to go back into the root.
    root.insert("variables", variables);
    return root;
}

// Makes a change for changed() that sets one property under its full key, for example
// "Alarming:Hi:Priority", adding it or replacing the old value.
std::function<void(QJsonObject*)> setting(const QString& key, const QJsonValue& value)
{
    // key and value are captured by copy, because the function is called after the references
    // passed in may have ended.
    return [key, value](QJsonObject* v) {
        QJsonObject properties = (*v)["properties"].toObject();
        properties.insert(key, value);
        v->insert("properties", properties);
    };
}

// The findings against an approved file, with their texts.
using BaselineFinding = std::tuple<std::string, std::string, std::string, std::string, std::string>;

// One project held against the approved clean project, with the findings this comparison has to
// add.
struct BaselineCase
{
    const char* name;
    QJsonObject project;
    std::vector<BaselineFinding> expected; // id, level, variable, alarm, a part of the text
    int exitOnWarning;                     // with --fail-on warning
};

// Runs the command once per case with the clean project as the approved file and compares the
// findings that come from the comparison alone.
TEST_F(ReviewProgram, FindingsAgainstTheApprovedFile)
{
    const QString approved = write(dir, "approved.json", cleanProject());
    // Emptying the object makes changed() take the variable out.
    const auto removed = [](QJsonObject* v) { *v = QJsonObject(); };
    const auto renamed = [](QJsonObject* v) { v->insert("name", "Tank9.Level"); };
    const auto alarmingOff = [](QJsonObject* v) { v->insert("alarming", false); };
    // A bool variable has none of the four level alarms, so they count as removed although their
    // properties are still in the file.
    const auto retyped = [](QJsonObject* v) { v->insert("type", "bool"); };
    // A change is reported as info; a raised priority and a disabled or removed alarm add a
    // warning, and that turns the exit code to 1. Lowering 800 to 700 is therefore one info and
    // exit code 0. The deadband is stored as a fraction and shown in percent, so 0.02 reads as 2
    // %. A variable with a new name and the same settings is one rename and not a removal plus an
    // addition.
    const std::vector<BaselineCase> cases = {
        {"the same", cleanProject(), {}, 0},
        {"priority raised",
         changed("Tank1.Level", setting("Alarming:Hi:Priority", 800)),
         {{"changed-from-baseline", "info", "Tank1.Level", "Hi", "differs from the approved file: Priority: 100 \u2192 800"},
          {"priority-raised", "warning", "Tank1.Level", "Hi", "raised from 100 to 800"}},
         1},
        {"priority lowered",
         changed("Tank0.Level", setting("Alarming:HiHi:Priority", 700)),
         {{"changed-from-baseline", "info", "Tank0.Level", "HiHi", "Priority: 800 \u2192 700"}},
         0},
        {"deadband changed",
         changed("Tank2.Level", setting("Alarming:Lo:Deadband", 0.02)),
         {{"changed-from-baseline", "info", "Tank2.Level", "Lo", "Deadband/Time: 1 % \u2192 2 %"}},
         0},
        {"alarm disabled",
         changed("Tank3.Level", setting("Alarming:LoLo:Enabled", false)),
         {{"changed-from-baseline", "info", "Tank3.Level", "LoLo", "Enabled: on \u2192 off"},
          {"alarm-disabled", "warning", "Tank3.Level", "LoLo", "disabled"}},
         1},
        {"alarm enabled",
         changed("Tank3.Level", setting("Alarming:ROC:Enabled", true)),
         {{"changed-from-baseline", "info", "Tank3.Level", "ROC", "Enabled: off \u2192 on"}},
         0},
        {"alarming off",
         changed("Tank3.Level", alarmingOff),
         {{"changed-from-baseline", "info", "Tank3.Level", "", "Alarming: on \u2192 off"},
          {"alarm-disabled", "warning", "Tank3.Level", "", "none of the variable's alarms is raised"}},
         1},
        {"variable removed",
         changed("Tank4.Level", removed),
         {{"changed-from-baseline", "info", "Tank4.Level", "", "the project has it no more"},
          {"alarm-removed", "warning", "Tank4.Level", "HiHi", "the project has no such alarm"},
          {"alarm-removed", "warning", "Tank4.Level", "Hi", ""},
          {"alarm-removed", "warning", "Tank4.Level", "Lo", ""},
          {"alarm-removed", "warning", "Tank4.Level", "LoLo", ""}},
         1},
        {"alarms removed by another type",
         changed("Tank4.Level", retyped),
         {{"changed-from-baseline", "info", "Tank4.Level", "", "Data type: float \u2192 bool"},
          {"alarm-removed", "warning", "Tank4.Level", "HiHi", ""},
          {"alarm-removed", "warning", "Tank4.Level", "Hi", ""},
          {"alarm-removed", "warning", "Tank4.Level", "Lo", ""},
          {"alarm-removed", "warning", "Tank4.Level", "LoLo", ""}},
         1},
        {"renamed",
         changed("Tank4.Level", renamed),
         {{"changed-from-baseline", "info", "Tank9.Level", "", "as Tank4.Level, with the same settings"}},
         0},
    };
    for (const BaselineCase& c : cases) {
        const QString path = write(dir, "project.json", c.project);
        const QString json = dir.filePath("review.json");
        // The same report name is used in each round. Removing the old file keeps a failed run
        // from being judged by the report of the case before.
        QFile::remove(json);
        const HostRun run = runHost({"review", path, "--baseline", approved, "--json", json, "--fail-on", "warning"});
        EXPECT_EQ(run.exitCode, c.exitOnWarning) << c.name << run.out.toStdString() << run.err.toStdString();
        const QJsonObject root = readJson(json);
        EXPECT_EQ(root["baseline"].toString(), approved) << c.name;
        std::vector<BaselineFinding> found;
        for (const QJsonValue& value : root["findings"].toArray()) {
            const QJsonObject f = value.toObject();
            const std::string id = f["id"].toString().toStdString();
            // The project's own findings are left out, as some cases cause them too: without
            // Tank4's two medium alarms there is one medium and one high, which breaks the
            // priority order.
            if (id.find("baseline") == std::string::npos && id != "priority-raised" && id != "alarm-disabled"
                && id != "alarm-removed")
                continue;
            found.emplace_back(id, f["level"].toString().toStdString(), f["variable"].toString().toStdString(),
                               f["alarm"].toString().toStdString(), f["text"].toString().toStdString());
        }
        // Fatal, since the loop below reads expected[i] for each finding found. The program's
        // output goes into the message to show what came instead.
        ASSERT_EQ(found.size(), c.expected.size()) << c.name << "\n" << run.out.toStdString();
        for (std::size_t i = 0; i < found.size(); ++i) {
            // The names bound here hide the helpers variable() and alarm() within the loop.
            const auto& [id, level, variable, alarm, text] = c.expected[i];
            EXPECT_EQ(std::get<0>(found[i]), id) << c.name << " " << i;
            EXPECT_EQ(std::get<1>(found[i]), level) << c.name << " " << i;
            EXPECT_EQ(std::get<2>(found[i]), variable) << c.name << " " << i;
            EXPECT_EQ(std::get<3>(found[i]), alarm) << c.name << " " << i;
            // The expected text has to occur somewhere in the finding's text, so the table can
            // give just the telling part.
            EXPECT_NE(std::get<4>(found[i]).find(text), std::string::npos)
                << c.name << " " << i << ": " << std::get<4>(found[i]);
        }
    }
}

// The JSON of a finding against the approved file, field by field; the exit
// codes by the --fail-on level; the approved file the project names.
TEST_F(ReviewProgram, TheApprovedFileInTheReportsAndTheExitCodes)
{
    const QString approved = write(dir, "approved.json", cleanProject());
    const QString deadband = write(dir, "deadband.json", changed("Tank2.Level", setting("Alarming:Hi:Deadband", 0.02)));
    // 300 is still in the low band, which ends at 399. The raise is judged by the number, so it is
    // a warning even when the band stays the same.
    const QString raised = write(dir, "raised.json", changed("Tank2.Level", setting("Alarming:Hi:Priority", 300)));
    // The approved file held against itself has nothing to report, even at info. A changed
    // deadband is an info, which fails at info and passes at warning; a raised priority is a
    // warning, which passes at error.
    const struct
    {
        QString project;
        const char* failOn;
        int exitCode;
    } cases[] = {
        {approved, "info", 0}, {deadband, "info", 1}, {deadband, "warning", 0},
        {raised, "warning", 1}, {raised, "error", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runHost({"review", c.project, "--baseline", approved, "--fail-on", c.failOn}).exitCode, c.exitCode)
            << c.project.toStdString() << " --fail-on " << c.failOn;
    // An approved file that cannot be read is an error of the run, exit code 2, and not a project
    // without differences.
    const HostRun missing = runHost({"review", deadband, "--baseline", dir.filePath("missing.json")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("missing.json")) << missing.err.toStdString();

    const QString json = dir.filePath("review.json");
    const HostRun run = runHost({"review", raised, "--baseline", approved, "--json", json});
    EXPECT_TRUE(run.out.contains("warning\tTank2.Level\tHi\tpriority-raised\t")) << run.out.toStdString();
    const QJsonObject root = readJson(json);
    EXPECT_EQ(root["baseline"].toString(), approved);
    // Comparing the whole array pins the members, the order (the change first, then the raise) and
    // the full wording, and shows that the project has no further findings.
    EXPECT_EQ(root["findings"].toArray(),
              (QJsonArray{QJsonObject{{"id", "changed-from-baseline"},
                                      {"level", "info"},
                                      {"variable", "Tank2.Level"},
                                      {"alarm", "Hi"},
                                      {"alarmType", "HI"},
                                      {"text", "differs from the approved file: Priority: 100 \u2192 300"}},
                          QJsonObject{{"id", "priority-raised"},
                                      {"level", "warning"},
                                      {"variable", "Tank2.Level"},
                                      {"alarm", "Hi"},
                                      {"alarmType", "HI"},
                                      {"text", "the priority is raised from 100 to 300, above the approved one"}}}));
    // Without the approved file a priority of 300 breaks no rule, so the same project passes. The
    // new report replaces the old one and has no "baseline" member.
    const HostRun without = runHost({"review", raised, "--json", json});
    EXPECT_EQ(without.exitCode, 0);
    EXPECT_FALSE(readJson(json).contains("baseline"));

    // Named by the project, relative to its folder; --baseline wins.
    QJsonObject naming = changed("Tank2.Level", setting("Alarming:Hi:Priority", 300));
    naming.insert("review", QJsonObject{{"baseline", "approved.json"}});
    // Made here because write() cannot create a folder, and a project is put into it below.
    QDir(dir.path()).mkdir("sub");
    const QString named = write(dir, "named.json", naming);
    // Exit code 1 comes from the raised priority, which can only be seen if the file the project
    // names was found and read.
    EXPECT_EQ(runHost({"review", named, "--fail-on", "warning"}).exitCode, 1);
    // raised.json has the same priority of 300, so nothing differs. Had the project's own choice
    // been used, the result would be 1 as above.
    EXPECT_EQ(runHost({"review", named, "--baseline", raised, "--fail-on", "warning"}).exitCode, 0);
    naming.insert("review", QJsonObject{{"baseline", "../approved.json"}});
    // From "sub" the approved file is one folder up, so the path is taken from the project's
    // folder and not from the folder the program runs in.
    EXPECT_EQ(runHost({"review", write(dir, "sub/named.json", naming), "--fail-on", "warning"}).exitCode, 1);
    // A number and an empty text are both refused as a file name, with an error that names the
    // field.
    for (const QJsonValue& wrong : {QJsonValue(1), QJsonValue("")}) {
        naming.insert("review", QJsonObject{{"baseline", wrong}});
        const HostRun bad = runHost({"review", write(dir, "bad.json", naming)});
        EXPECT_EQ(bad.exitCode, 2);
        EXPECT_TRUE(bad.err.contains("review.baseline")) << bad.err.toStdString();
    }
}

// The engine directly, over projects built in memory.
class ReviewEngine : public ::testing::Test
{
protected:
    // gtest's fatal assertions cannot be used in a constructor, so a module that fails to load is
    // recorded as a failure and the test still goes on.
    ReviewEngine()
    {
        QString error;
        EXPECT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    }

    // Runs one review on a project and returns its findings in short form. The project is turned
    // into bytes and parsed, so it takes the same road as a file. The complete result, texts and
    // figures included, stays in the result member for tests that need more.
    std::vector<Place> review(const QJsonObject& root)
    {
        vel::host::Project project;
        vel::host::ReviewSettings settings;
        QString error;
        const QByteArray bytes = QJsonDocument(root).toJson();
        EXPECT_TRUE(vel::host::ProjectFile::parse(project, bytes, &error)) << error.toStdString();
        // The settings are read from the same bytes as the project, so a project's review member
        // takes effect here too.
        EXPECT_TRUE(settings.readProjectFile(bytes, &error)) << error.toStdString();
        // The services point to the project and the page to the services. Declared in this order,
        // they are destroyed in reverse, the page first.
        vel::host::HostServices services(&project);
        vel::host::HeadlessPage page(module, &services);
        result = Review(page).run(project, settings);
        // Priority order and missing descriptions are left out of the returned list, so that
        // projects of a few alarms can be compared with a short one. Both are still in
        // result.findings.
        std::vector<Place> found;
        for (const ReviewFinding& f : result.findings)
            if (f.id != Review::priorityOrder && f.id != Review::missingDescription)
                found.emplace_back(f.id.toStdString(), ReviewFinding::levelName(f.level).toStdString(),
                                   f.variable.toStdString(), f.alarm.toStdString());
        return found;
    }

    // The page checks its levels only on an edit: re-enter the first enabled
    // limit as it is shown and see whether the page posts its message.
    bool pagePostsItsLevelMessage(const QJsonObject& root)
    {
        vel::host::Project project;
        QString error;
        EXPECT_TRUE(vel::host::ProjectFile::parse(project, QJsonDocument(root).toJson(), &error));
        vel::host::HostServices services(&project);
        vel::host::HeadlessPage page(module, &services);
        // The store is opened on a copy of the first variable, so that the edit is made on the
        // copy. The variable's alarms are the rows of the table.
        vel::host::Variable copy = project.variables()[0];
        vel::host::ProjectStore store(&copy, services.alarmingCategory());
        page.load(&store);
        QAbstractItemModel* table = page.shownTable();
        // The spy starts after the load, so a message sent while loading is not taken for the
        // answer to the edit.
        QSignalSpy posted(&services, &vel::host::HostServices::messagesChanged);
        // The first four rows are the level alarms from HI_HI to LO_LO; column 0 holds the check
        // mark and column 3 the limit.
        for (int row = 0; row < 4; ++row)
            if (table->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked) {
                const QModelIndex limit = table->index(row, 3);
                // The value written is the one already shown, so the edit starts the page's check
                // without changing the limits under test.
                EXPECT_TRUE(table->setData(limit, limit.data(Qt::EditRole)));
                break;
            }
        // Whether a message was sent is all that counts, not how many or what they say.
        return !posted.isEmpty();
    }

    vel::host::ModuleLoader module;
    // Overwritten by each call of review(), so it has to be read before the next call.
    vel::host::ReviewResult result;
};

// Which level alarm breaks the order, if any, as the page's own check decides.
struct LevelCase
{
    const char* name;
    const char* type;
    QJsonValue hiHi, hi, lo, loLo; // null: disabled
    const char* breaking;           // the alarm id, or "" when the order holds
};

// Each case is put both to the review and to the page, and the two have to agree.
TEST_F(ReviewEngine, LevelOrderFollowsThePagesRule)
{
    const QJsonValue off = QJsonValue::Null;
    // A limit is compared with the nearest enabled one above it and has to be lower: 90 and 90
    // break the order, and with Hi off, Lo of 60 is held against HiHi of 50. Comparisons with NaN
    // are false, so 95 below a NaN passes although HiHi is 90. Limits are compared as the data
    // type holds them: in a uint8 300 becomes 255 and equals Hi, and in an int16 12.4 becomes 12,
    // while a float keeps them apart.
    const LevelCase cases[] = {
        {"falling", "float", 90, 75, 25, 10, ""},
        {"equal", "float", 90, 90, 25, 10, "Hi"},
        {"gap compared across", "float", off, 95, 25, off, ""},
        {"gap still falling", "float", 50, off, 60, off, "Lo"},
        {"a NaN breaks nothing", "float", 90, "NaN", 95, 10, ""},
        {"clamped to equal", "uint8", 300, 255, 25, 10, "Hi"},
        {"rounded to equal", "int16", 12.4, 12, off, off, "Hi"},
        {"rounded apart", "float", 12.4, 12, off, off, ""},
        {"only one", "int8", 127, off, off, off, ""},
    };
    for (const LevelCase& c : cases) {
        QJsonObject properties;
        // In the same order as the limits below, since one index picks from both.
        const char* ids[] = {"HiHi", "Hi", "Lo", "LoLo"};
        const QJsonValue limits[] = {c.hiHi, c.hi, c.lo, c.loLo};
        // A null limit leaves the alarm out of the properties, which is how a case turns it off.
        // The alarm's id goes into its name, so no name occurs twice.
        for (int i = 0; i < 4; ++i)
            if (!limits[i].isNull())
                properties = merged({properties, alarm(ids[i], QString::fromLatin1(c.name) + ids[i],
                                                       {{"Limit", limits[i]}, {"Deadband", 0.01}})});
        const QJsonObject root = project({variable("V", c.type, properties)});
        // Just the level-order findings are compared, because 300 in a uint8 also gives a finding
        // for being out of range.
        std::vector<Place> order;
        for (const Place& p : review(root))
            if (std::get<0>(p) == "level-order")
                order.push_back(p);
        // At most one finding is expected per case, on the alarm that is not below its upper
        // neighbour.
        if (*c.breaking)
            EXPECT_EQ(order, (std::vector<Place>{{"level-order", "error", "V", c.breaking}})) << c.name;
        else
            EXPECT_TRUE(order.empty()) << c.name;
        // The page has to send its message exactly when the case names a breaking alarm.
        EXPECT_EQ(pagePostsItsLevelMessage(root), *c.breaking != 0) << c.name;
    }
}

// The disabled alarms hold an empty name, a zero deadband, a name used twice and a limit out of
// order. None of it may be reported, since Lo is the one enabled alarm of V.
TEST_F(ReviewEngine, OnlyEnabledAlarmsAreJudged)
{
    QJsonObject disabled = merged({alarm("HiHi", ""), alarm("Hi", "Same", {{"Deadband", 0}}), alarm("Lo", "Same")});
    // alarm() enables what it builds, so the two are turned off afterwards.
    disabled.insert("Alarming:HiHi:Enabled", false);
    disabled.insert("Alarming:Hi:Enabled", false);
    disabled.insert("Alarming:Lo:Limit", 1e9); // far above HI_HI, but HI_HI is off
    disabled.insert("Alarming:HiHi:Limit", 1);
    EXPECT_EQ(review(project({variable("V", "float", disabled), variable("W", "float", alarm("Lo", "Hi name"))})),
              std::vector<Place>());
}

TEST_F(ReviewEngine, NamesSharedAcrossVariables)
{
    // A carries "X" twice, B and C once: every use names the other variables, not A's own second alarm.
    review(project({variable("A", "float", merged({alarm("HiHi", "X"), alarm("Hi", "X")})),
                    variable("B", "bool", alarm("Boolean", "X")), variable("C", "text", alarm("Status", "X")),
                    variable("D", "float", alarm("HiHi", "Y"))}));
    // The findings are read from result because the wording is under test, and review() returns
    // them without it. The count is of variables and not of uses: B sees two others, A and C,
    // although A uses the name twice. Y occurs once and gives nothing.
    QStringList texts;
    for (const ReviewFinding& f : result.findings)
        if (f.id == Review::nameInOtherVariable)
            texts << f.variable + " " + f.alarm + ": " + f.text;
    EXPECT_EQ(texts, QStringList({"A HiHi: the name \"X\" is also used in 2 other variable(s), such as B",
                                  "A Hi: the name \"X\" is also used in 2 other variable(s), such as B",
                                  "B Boolean: the name \"X\" is also used in 2 other variable(s), such as A",
                                  "C Status: the name \"X\" is also used in 2 other variable(s), such as A"}));
}

// One alarm of 900 with alarming on and one of 100 with alarming off: the high band gets 1 and the
// low band 0, so the second is missing from the bands as well as from the total.
TEST_F(ReviewEngine, OnlyVariablesWithAlarmingOnCount)
{
    review(project({variable("On", "float", alarm("Hi", "a", {{"Priority", 900}})),
                    variable("Off", "float", alarm("Hi", "b", {{"Priority", 100}}), false)}));
    EXPECT_EQ(result.enabledAlarms, 1);
    EXPECT_EQ(result.byBand[2].alarms, 1);
    EXPECT_EQ(result.byBand[0].alarms, 0);
}

// Checks both ends of the priority range and the edge between the low and medium bands.
TEST_F(ReviewEngine, PrioritiesAreBandedAsTheDialogShowsThem)
{
    // The page clamps 5000 to 1000 and -5 to 0.
    review(project({variable("V", "float",
                             merged({alarm("Hi", "a", {{"Priority", 5000}}), alarm("Lo", "b", {{"Priority", -5}}),
                                     alarm("HiHi", "c", {{"Priority", 399}}),
                                     alarm("LoLo", "d", {{"Priority", 400}})}))}));
    // Low has -5, taken as 0, and 399. Medium has 400, its first priority, and high has 5000,
    // taken as 1000.
    EXPECT_EQ(result.byBand[0].alarms, 2);
    EXPECT_EQ(result.byBand[1].alarms, 1);
    EXPECT_EQ(result.byBand[2].alarms, 1);
}

// A project may bring its own bands, in number as well as in name and range.
TEST_F(ReviewEngine, BandsAndTargetsFromTheProject)
{
    const QJsonObject settings{{"bands", QJsonArray{QJsonObject{{"name", "routine"}, {"to", 499}, {"target", 50}},
                                                     QJsonObject{{"name", "urgent"}, {"to", 1000}, {"target", 50}}}},
                               {"tolerance", 0}};
    review(project({variable("V", "float",
                             merged({alarm("Hi", "a", {{"Priority", 499}}), alarm("Lo", "b", {{"Priority", 500}}),
                                     alarm("HiHi", "c", {{"Priority", 0}})}))},
                   settings));
    // Fatal, since the bands are indexed below.
    ASSERT_EQ(result.byBand.size(), 2);
    EXPECT_EQ(result.byBand[0].band.name, "routine");
    // 0 and 499 are routine, as "to" belongs to the band; 500 is the first urgent priority.
    EXPECT_EQ(result.byBand[0].alarms, 2);
    EXPECT_EQ(result.byBand[1].alarms, 1);
    // 67/33 against targets of 50/50 with no tolerance: configured alarms are judged by the order only.
    EXPECT_TRUE(result.findings.isEmpty()) << result.findings[0].text.toStdString();
}

// Which priority-order findings a project gets: alarms as (area, priority).
struct OrderCase
{
    const char* name;
    std::vector<std::pair<const char*, int>> alarms;
    std::vector<const char*> expected; // the findings' texts, in order
};

// Checks when the order of the bands is reported, for which areas, and in which sequence.
TEST_F(ReviewEngine, PriorityOrderPerAreaAndForTheProject)
{
    // Each finding ends with this rule, so the table holds just the part in front of it.
    const char* rule = ": each priority band should have fewer than the band below it";
    // Two empty bands next to each other are fine, but an equal number above zero is not: 1 low
    // and 1 medium is reported. An area can fail while the project passes: in total 5 low and 1
    // medium are in order, but S has 1 and 1. A project with a single area gets the project's
    // finding and no second one for the area. With several, the project comes first, then the
    // alarms without an area, then N.
    const OrderCase cases[] = {
        {"in order", {{"N", 100}, {"N", 100}, {"N", 100}, {"N", 500}, {"N", 500}, {"N", 900}}, {}},
        {"empty bands above", {{"N", 100}, {"N", 100}}, {}},
        {"only one high", {{"N", 900}}, {"the project has 0 low, 0 medium, 1 high alarms"}},
        {"high as many as medium", {{"N", 100}, {"N", 100}, {"N", 500}, {"N", 900}},
         {"the project has 2 low, 1 medium, 1 high alarms"}},
        {"medium as many as low", {{"N", 100}, {"N", 500}}, {"the project has 1 low, 1 medium, 0 high alarms"}},
        {"one area out of order", {{"N", 100}, {"N", 100}, {"N", 100}, {"N", 100}, {"S", 100}, {"S", 500}},
         {"the area S has 1 low, 1 medium, 0 high alarms"}},
        {"both", {{"N", 100}, {"N", 900}, {"", 100}, {"", 900}},
         {"the project has 2 low, 0 medium, 2 high alarms", "the area (no area) has 1 low, 0 medium, 1 high alarms",
          "the area N has 1 low, 0 medium, 1 high alarms"}},
    };
    for (const OrderCase& c : cases) {
        // Each alarm sits on a bool variable of its own under a name of its own, so that areas and
        // priorities are what sets the cases apart.
        QJsonArray variables;
        for (std::size_t i = 0; i < c.alarms.size(); ++i)
            variables.append(variable(QStringLiteral("V%1").arg(i), "bool",
                                      alarm("Boolean", QStringLiteral("A%1").arg(i),
                                            {{"Area", c.alarms[i].first}, {"Priority", c.alarms[i].second}})));
        review(project(variables));
        std::vector<std::string> found;
        for (const ReviewFinding& f : result.findings)
            if (f.id == Review::priorityOrder) {
                // These findings are about a group of alarms, so they carry no variable and no
                // alarm.
                EXPECT_EQ(f.level, ReviewFinding::Level::Warning) << c.name;
                EXPECT_TRUE(f.variable.isEmpty() && f.alarm.isEmpty()) << c.name;
                found.push_back(f.text.toStdString());
            }
        std::vector<std::string> expected;
        for (const char* text : c.expected)
            expected.push_back(std::string(text) + rule);
        // An exact comparison, so a finding too many or in another order fails the case.
        EXPECT_EQ(found, expected) << c.name;
    }
}

// A project with the review object of old, bands with targets and a
// tolerance, still reads; its targets are the replay's, judged there.
TEST_F(ReviewEngine, TheOldReviewObjectGivesTheReplayItsTargets)
{
    const QJsonObject old{{"bands", QJsonArray{QJsonObject{{"name", "low"}, {"to", 399}, {"target", 80}},
                                               QJsonObject{{"name", "medium"}, {"to", 699}, {"target", 15}},
                                               QJsonObject{{"name", "high"}, {"to", 1000}, {"target", 5}}}},
                          {"tolerance", 5}};
    review(project({variable("V", "float", alarm("Hi", "a", {{"Priority", 900}}))}, old));
    ASSERT_EQ(result.byBand.size(), 3);
    // The target is read and kept with the band, though the review itself does not weigh the
    // alarms against it.
    EXPECT_EQ(result.byBand[2].band.target, 5.0);
    EXPECT_EQ(result.findings.size(), 1); // the order, not 100 % against 5 %

    // The second half needs no module or page: the settings are read alone and handed to the
    // replay's figures.
    vel::host::ReviewSettings settings;
    QString error;
    ASSERT_TRUE(settings.read(project({}, old), &error)) << error.toStdString();
    // 15 low, 4 medium, 1 high activations: 75, 20 and 5 % against 80, 15 and 5 within 5 points, at its edge.
    QVector<vel::host::ReplayResult::Alarm> alarms(3);
    const int activations[] = {15, 4, 1};
    const int priorities[] = {100, 500, 900};
    for (int i = 0; i < 3; ++i) {
        alarms[i].activations = activations[i];
        alarms[i].priority = priorities[i];
    }
    // The 20 passed beside the alarms equals the sum of their activations. Low is 75 against 80
    // and medium 20 against 15, both exactly 5 points away, so the edge of the tolerance is still
    // on target.
    const auto within = vel::host::Replay::figuresOf(alarms, {20}, 0.0, 600.0, vel::host::ReplaySettings(), settings);
    ASSERT_EQ(within.byBand.size(), 3);
    for (const auto& band : within.byBand)
        EXPECT_FALSE(band.offTarget) << band.band.name.toStdString();
    alarms[1].activations = 5; // medium 23.8 %, low 71.4 %
    // One activation more makes 21. Low is then 8.6 points below its target and medium 8.8 above,
    // both beyond 5, while high is 4.8 % against 5 and stays on target.
    const auto off = vel::host::Replay::figuresOf(alarms, {21}, 0.0, 600.0, vel::host::ReplaySettings(), settings);
    EXPECT_TRUE(off.byBand[0].offTarget);
    EXPECT_TRUE(off.byBand[1].offTarget);
    EXPECT_FALSE(off.byBand[2].offTarget);
    const auto none = vel::host::Replay::figuresOf({}, {0}, 0.0, 600.0, vel::host::ReplaySettings(), settings);
    for (const auto& band : none.byBand)
        EXPECT_FALSE(band.offTarget); // nothing fired: nothing to weigh
}

// Bad settings have to be refused with a message that leads to the field at fault, with its index
// where it is in a list.
TEST(ReviewSettingsFile, FaultsNameTheField)
{
    // Takes JSON values and not plain types, so that a case can pass a text where a number
    // belongs.
    const auto band = [](const QJsonValue& name, const QJsonValue& to, const QJsonValue& target) {
        return QJsonObject{{"name", name}, {"to", to}, {"target", target}};
    };
    // A band has to end above the one before it: after an end of 500 the next must be at least
    // 501, so 400 is refused. An end of 10.5 is no whole number. Targets have to make 100 in
    // total, and 50 and 40 give the 90 named in the message.
    const struct
    {
        QJsonValue review;
        const char* mentions;
    } cases[] = {
        {QJsonArray(), "review: an object"},
        {QJsonObject{{"tolerance", -1}}, "review.tolerance"},
        {QJsonObject{{"tolerance", "5"}}, "review.tolerance"},
        {QJsonObject{{"bands", QJsonArray()}}, "review.bands: a list"},
        {QJsonObject{{"bands", QJsonArray{band("", 1000, 100)}}}, "review.bands[0].name"},
        {QJsonObject{{"bands", QJsonArray{band("a", 500, 50), band("b", 400, 50)}}},
         "review.bands[1].to: a whole number from 501"},
        {QJsonObject{{"bands", QJsonArray{band("a", 10.5, 100)}}}, "review.bands[0].to"},
        {QJsonObject{{"bands", QJsonArray{band("a", 1000, "all")}}}, "review.bands[0].target"},
        {QJsonObject{{"bands", QJsonArray{band("a", 500, 50), band("b", 1000, 40)}}}, "add up to 90"},
    };
    for (const auto& c : cases) {
        vel::host::ReviewSettings settings;
        QString error;
        EXPECT_FALSE(settings.read(QJsonObject{{"review", c.review}}, &error)) << c.mentions;
        EXPECT_TRUE(error.contains(c.mentions)) << error.toStdString();
        // A refused read must not leave the settings half changed: the three default bands and the
        // tolerance of 5 are still there.
        EXPECT_EQ(settings.bands().size(), 3); // the defaults stay
        EXPECT_EQ(settings.tolerance(), 5.0);
    }
}

// The edges of each field are allowed: no tolerance or all of it, a band of
// one priority, a target of nothing or of everything.
TEST(ReviewSettingsFile, TheEdgesOfEachFieldAreAllowed)
{
    // The same object is read three times, which also shows that a later read replaces the value
    // of an earlier one.
    vel::host::ReviewSettings settings;
    QString error;
    ASSERT_TRUE(settings.read(QJsonObject{{"review", QJsonObject{{"tolerance", 100}}}}, &error)) << error.toStdString();
    EXPECT_EQ(settings.tolerance(), 100.0);
    ASSERT_TRUE(settings.read(QJsonObject{{"review", QJsonObject{{"tolerance", 0}}}}, &error)) << error.toStdString();
    EXPECT_EQ(settings.tolerance(), 0.0);
    // The first two bands hold one priority each, 0 and 1, and the targets 0, 100 and 0 still add
    // up to 100.
    const QJsonArray bands{QJsonObject{{"name", "first"}, {"to", 0}, {"target", 0}},
                           QJsonObject{{"name", "second"}, {"to", 1}, {"target", 100}},
                           QJsonObject{{"name", "rest"}, {"to", 1000}, {"target", 0}}};
    ASSERT_TRUE(settings.read(QJsonObject{{"review", QJsonObject{{"bands", bands}}}}, &error)) << error.toStdString();
    ASSERT_EQ(settings.bands().size(), 3);
    // The start is not in the file but derived: 0 for the first band, then one above the end of
    // the band before.
    const int expected[][2] = {{0, 0}, {1, 1}, {2, 1000}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings.bands()[i].from, expected[i][0]) << i;
        EXPECT_EQ(settings.bands()[i].to, expected[i][1]) << i;
    }
    // bandOf gives the index of the band that holds a priority.
    EXPECT_EQ(settings.bandOf(0), 0);
    EXPECT_EQ(settings.bandOf(1), 1);
    EXPECT_EQ(settings.bandOf(2), 2);
}

// A project file's settings are read from its root's "review" member alone; the
// settings must be what a parse of the whole file gives, wherever the member
// stands and whatever the text around it holds.
TEST(ReviewSettingsFile, TheFilesSettingsAreThoseOfTheWholeParse)
{
    // The tolerance of 9 marks a place that must not be taken for the settings, except under the
    // escaped key, which is the same key once parsed. The raw strings keep the backslashes, so the
    // escapes reach the JSON reader as written.
    const char* const files[] = {
        R"({"variables": []})",
        R"({"variables": [], "review": {"tolerance": 2}})",
        R"({"review": {"tolerance": 2.5, "bands": [{"name": "a", "to": 500, "target": 50},
            {"name": "b", "to": 1000, "target": 50}]}, "variables": [{"name": "x", "review": {"tolerance": 9}}]})",
        // The key elsewhere: in a variable, in a text, as a text, in an array.
        R"({"variables": [{"name": "x", "properties": {"review": {"tolerance": 9}}}], "review": {"tolerance": 3}})",
        R"({"description": "\"review\": {\"tolerance\": 9}, \\", "review": {"tolerance": 4}})",
        R"({"notes": ["review", {"review": {"tolerance": 9}}], "more": "review", "review": {"tolerance": 6}})",
        R"({"definitions": {"review": {"tolerance": 9}}})",
        "\xEF\xBB\xBF{\"review\": {\"tolerance\": 7}}",
        "\r\n\t{ \"review\"\n:\t{\"tolerance\":8} }\n",
        R"({"version":1,"review":{"tolerance":1},"variables":[]})",
        // What the scan leaves to the whole parse: an escaped key, the key twice, another root.
        R"({"\u0072eview": {"tolerance": 9}, "variables": []})",
        R"({"review": {"tolerance": 1}, "review": {"tolerance": 2}})",
        R"([{"review": {"tolerance": 9}}])",
        // Faults in the settings are the same faults.
        R"({"review": {"tolerance": "5"}, "variables": []})",
        R"({"review": [], "variables": []})",
        R"({"review": {"bands": [{"name": "a", "to": 500, "target": 50}]}})",
        // Not JSON: the defaults, as the parse gives nothing.
        R"({"review": {"tolerance": 2}, "variables": [})",
        R"({"review": {"tolerance": 2}} trailing)",
        R"({"review": {"tolerance": 2}, "variables": [}})",
        R"({"review": )",
        "",
    };
    for (const char* file : files) {
        const QByteArray bytes(file);
        vel::host::ReviewSettings whole;
        QString wholeError;
        // The yardstick: the text is parsed as a whole. Where it is not JSON, the document's
        // object is empty, so read() finds no review member and the defaults stay.
        const bool wholeRead = whole.read(QJsonDocument::fromJson(bytes).object(), &wholeError);
        vel::host::ReviewSettings settings;
        QString error;
        // Return value, message and settings are all compared, so a text that fails one way has to
        // fail the other way with the same words.
        EXPECT_EQ(settings.readProjectFile(bytes, &error), wholeRead) << file;
        EXPECT_EQ(error, wholeError) << file;
        EXPECT_EQ(settings.tolerance(), whole.tolerance()) << file;
        // Fatal, so that the loop does not index bands that one side lacks.
        ASSERT_EQ(settings.bands().size(), whole.bands().size()) << file;
        for (int i = 0; i < whole.bands().size(); ++i) {
            EXPECT_EQ(settings.bands()[i].name, whole.bands()[i].name) << file;
            EXPECT_EQ(settings.bands()[i].to, whole.bands()[i].to) << file;
            EXPECT_EQ(settings.bands()[i].target, whole.bands()[i].target) << file;
        }
    }
}

// Only the member is parsed: what else the file holds the project's reader has
// already judged, and a large project is not parsed a second time for it.
TEST(ReviewSettingsFile, OnlyTheReviewMemberIsParsed)
{
    // In these texts single values outside the review member are wrong, such as tru or 1 2 3, but
    // the brackets match and the member itself is whole. In the test above, texts with brackets
    // that do not match give the defaults instead.
    const char* const files[] = {
        R"({"variables": [tru, {"name": "x"}], "review": {"tolerance": 2}})",
        R"({"review": {"tolerance": 2}, "variables": [1 2 3]})",
        "{\r\n\"variables\": [\"a\\\"b\", nul],\r\n\"review\": {\"tolerance\": 2}}",
        "\xEF\xBB\xBF\t{\"variables\": [nul], \"version\": 1, \"review\" : {\"tolerance\": 2}}",
        R"({"variables": [[], {}, [{}]], "x": tru, "review": {"tolerance": 2, "bands": [
            {"name": "all", "to": 1000, "target": 100}]}})",
    };
    for (const char* file : files) {
        vel::host::ReviewSettings settings;
        QString error;
        EXPECT_TRUE(settings.readProjectFile(QByteArray(file), &error)) << file;
        // A parse of the whole text would fail and leave the default of 5, so 2 shows that the
        // member was read alone.
        EXPECT_EQ(settings.tolerance(), 2.0) << file;
    }
}

// The panel of the main window, offscreen.
class ReviewPanelTest : public ::testing::Test
{
protected:
    // Loads the module, builds the window on it and opens the project full of findings, so each
    // test starts with that project open.
    ReviewPanelTest()
    {
        QString error;
        EXPECT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
        window = std::make_unique<vel::host::MainWindow>(module);
        EXPECT_TRUE(window->openProject(write(dir, "findings.json", projectWithEveryFinding()), &error))
            << error.toStdString();
        // The tests click at positions in the table, which needs a window that is shown and laid
        // out.
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QTemporaryDir dir;
    vel::host::ModuleLoader module;
    // Declared last and therefore destroyed first, while the module it was built on is still
    // there.
    std::unique_ptr<vel::host::MainWindow> window;
};

// Covers the panel's order of rows, sorting by a column, the double click that opens a variable,
// and clearing when another project is opened.
TEST_F(ReviewPanelTest, ShowsEveryFindingSortedAndOpensItsVariable)
{
    window->showReview();
    // Lets pending layout and paint events run before the table is looked at.
    QApplication::processEvents();
    vel::host::ReviewPanel* panel = window->reviewPanel();
    ASSERT_TRUE(panel->isVisible());
    QTableView* view = panel->view();
    // The model as the view shows it, so row numbers follow the current sorting. The same pointer
    // is used again after the second project is opened.
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), int(everyFinding.size()));
    const auto cell = [model](int row, int column) { return model->index(row, column).data().toString(); };

    // Errors first by default, in the project's order.
    EXPECT_EQ(cell(0, vel::host::ReviewFindingModel::IdColumn), "level-order");
    EXPECT_EQ(cell(1, vel::host::ReviewFindingModel::IdColumn), "level-out-of-range");
    EXPECT_EQ(cell(2, vel::host::ReviewFindingModel::IdColumn), "duplicate-name");
    // The project has a single info finding, so it ends up last when the errors come first.
    EXPECT_EQ(cell(model->rowCount() - 1, vel::host::ReviewFindingModel::IdColumn), "missing-description");
    // An empty text sorts before any name, and NoDeadband is the first of the variables in the
    // alphabet.
    view->sortByColumn(vel::host::ReviewFindingModel::VariableColumn, Qt::AscendingOrder);
    EXPECT_EQ(cell(0, vel::host::ReviewFindingModel::VariableColumn), ""); // the priority order's
    EXPECT_EQ(cell(1, vel::host::ReviewFindingModel::VariableColumn), "NoDeadband");

    // Sorting has moved the rows, so the one for Twice is searched for by its name.
    int row = 0;
    while (row < model->rowCount() && cell(row, vel::host::ReviewFindingModel::VariableColumn) != "Twice")
        ++row;
    // visualRect gives a position relative to the visible part of the table, so the row has to be
    // scrolled into view before it can be clicked.
    view->scrollTo(model->index(row, 0));
    ASSERT_LT(row, model->rowCount());
    const QRect rect = view->visualRect(model->index(row, vel::host::ReviewFindingModel::TextColumn));
    // A click outside the viewport would reach no row; the message gives the sizes to show why.
    ASSERT_TRUE(view->viewport()->rect().contains(rect.center()))
        << view->viewport()->width() << "x" << view->viewport()->height() << " " << rect.y();
    // A person's double click begins with a plain click on the same cell, and so does this one.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    // The dialog is found as a child of the window, and its title tells that the right variable
    // was opened.
    vel::host::VariablePropertiesDialog* dialog = window->findChild<vel::host::VariablePropertiesDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->windowTitle().endsWith("Twice"));
    delete dialog; // now: it must not outlive the window's host services

    QString error;
    ASSERT_TRUE(window->openProject(write(dir, "clean.json", cleanProject()), &error));
    EXPECT_EQ(model->rowCount(), 0); // the other project's findings are gone
}

// The panel has to review the project held by the window, with edits that are not saved to a file.
TEST_F(ReviewPanelTest, ReviewsTheProjectAsItIsNow)
{
    window->showReview();
    // The count before the edit, so the test does not depend on how many findings the project has.
    const int before = window->reviewPanel()->view()->model()->rowCount();
    // Fix the order through the dialog: HI of 60 is above HI_HI of 50.
    std::unique_ptr<vel::host::VariablePropertiesDialog> dialog(window->propertiesDialog("Order"));
    dialog->show();
    // The dialog keeps its pages in a stacked widget, and the table of alarms is the one currently
    // shown.
    auto* table = qobject_cast<QTableView*>(dialog->findChild<QStackedWidget*>()->currentWidget());
    // Row 1 is HI and column 3 its limit. At 40 it is below HI_HI's 50, so the level order holds
    // again.
    ASSERT_TRUE(table->model()->setData(table->model()->index(1, 3), 40.0));
    // The edit is made in the dialog and reaches the project when the dialog is accepted; the
    // review that follows has to see it.
    dialog->accept();
    window->showReview();
    QAbstractItemModel* model = window->reviewPanel()->view()->model();
    // Just the level-order finding goes away; the rest have to stay.
    EXPECT_EQ(model->rowCount(), before - 1);
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_NE(model->index(row, vel::host::ReviewFindingModel::IdColumn).data().toString(), "level-order");
}

// The approved file the project names, against the project as it is in the window.
TEST_F(ReviewPanelTest, ShowsTheFindingsAgainstTheApprovedFile)
{
    // The approved file lies beside the project, since the name in the project is relative to its
    // folder.
    write(dir, "approved.json", cleanProject());
    QJsonObject root = cleanProject();
    root.insert("review", QJsonObject{{"baseline", "approved.json"}});
    QString error;
    // Takes the place of the project the fixture opened, whose findings must not show any more.
    ASSERT_TRUE(window->openProject(write(dir, "plant.json", root), &error)) << error.toStdString();
    window->showReview();
    QAbstractItemModel* model = window->reviewPanel()->view()->model();
    EXPECT_EQ(model->rowCount(), 0);

    std::unique_ptr<vel::host::VariablePropertiesDialog> dialog(window->propertiesDialog("Tank1.Level"));
    dialog->show();
    auto* table = qobject_cast<QTableView*>(dialog->findChild<QStackedWidget*>()->currentWidget());
    const QModelIndex enabled = table->model()->index(1, 0); // HI
    // The check mark is set through its own role; with the default role the call would edit the
    // cell's value.
    ASSERT_TRUE(table->model()->setData(enabled, Qt::Unchecked, Qt::CheckStateRole));
    dialog->accept();
    window->showReview(); // unsaved: the project as the window has it
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids << model->index(row, vel::host::ReviewFindingModel::IdColumn).data().toString();
        EXPECT_EQ(model->index(row, vel::host::ReviewFindingModel::VariableColumn).data().toString(), "Tank1.Level");
    }
    // The panel sorts by level, so the ids are put in alphabetical order to leave the rows'
    // sequence out of this check.
    ids.sort();
    // Turning off one low alarm leaves 15, 3 and 1, which is still in order, so the comparison's
    // two findings are the whole list.
    EXPECT_EQ(ids, (QStringList{"alarm-disabled", "changed-from-baseline"}));

    QFile::remove(dir.filePath("approved.json"));
    // Without the approved file the review fails as a whole and says which file is missing, and
    // does not go on without the comparison.
    EXPECT_FALSE(window->reviewAlarms(&error));
    EXPECT_TRUE(error.contains("approved.json")) << error.toStdString();
    // The earlier findings are cleared too, so the panel does not show results of a review that no
    // longer holds.
    EXPECT_EQ(model->rowCount(), 0);
}

// The report names each level as the command line, the JSON and the docs do.
TEST(ReviewReportText, LevelsAreNamedAsEverywhereElse)
{
    using vel::host::ReviewFinding;
    // The result is put together by hand, so the report is tested without a module or a project.
    vel::host::ReviewResult result;
    result.project = QStringLiteral("levels.json");
    // One finding of each level, which gives the 1, 1 and 1 of the summary checked below.
    for (const ReviewFinding::Level level : {ReviewFinding::Level::Info, ReviewFinding::Level::Warning,
                                             ReviewFinding::Level::Error}) {
        ReviewFinding finding;
        finding.id = QStringLiteral("some-finding");
        finding.level = level;
        finding.variable = QStringLiteral("Tank1.Level");
        result.findings << finding;
    }
    const QString html = QString::fromUtf8(vel::host::ReviewReport::toHtml(result, QStringLiteral("en")));
    // Every table the page opens it closes, with findings and without.
    vel::host::ReviewResult none = result;
    none.findings.clear();
    const QString empty = QString::fromUtf8(vel::host::ReviewReport::toHtml(none, QStringLiteral("en")));
    for (const QString& page : {html, empty})
        EXPECT_EQ(page.count(QStringLiteral("<table>")), page.count(QStringLiteral("</table>"))) << page.toStdString();
    // With no findings the sentence stands directly before the end of the page, so no empty table
    // is left there.
    EXPECT_TRUE(empty.contains(QStringLiteral("<p>No findings.</p>\n</body>"))) << empty.toStdString();
    // The level's word is both the row's class and its visible text; arg() fills in both places
    // marked %1.
    for (const char* level : {"info", "warning", "error"})
        EXPECT_TRUE(html.contains(QStringLiteral("<tr class=\"%1\"><td>%1</td>").arg(QLatin1String(level)))) << level;
    EXPECT_TRUE(html.contains(QStringLiteral("1 errors, 1 warnings, 1 info."))) << html.toStdString();
    // Searches the whole page, markup included, so the finding made above must not contain the
    // word either.
    EXPECT_FALSE(html.contains(QStringLiteral("note")));
}

// Without --fail-on any finding fails the run, an info too.
TEST_F(ReviewProgram, FailsOnAnInfoByDefault)
{
    // Containers are put back from the inside out, as they are copies. An empty description is an
    // info and the only thing wrong here.
    QJsonObject infoOnly = cleanProject();
    QJsonArray variables = infoOnly["variables"].toArray();
    QJsonObject first = variables[0].toObject();
    QJsonObject properties = first["properties"].toObject();
    properties.insert("Alarming:HiHi:Description", "");
    first.insert("properties", properties);
    variables[0] = first;
    infoOnly.insert("variables", variables);
    const QString path = write(dir, "info.json", infoOnly);
    const HostRun plain = runHost({"review", path});
    EXPECT_EQ(plain.exitCode, 1);
    EXPECT_TRUE(plain.out.contains("info\tTank0.Level\tHiHi\tmissing-description\t")) << plain.out.toStdString();
    EXPECT_EQ(runHost({"review", path, "--fail-on", "warning"}).exitCode, 0); // it is the only finding
}

// Only HI_HI to LO_LO have levels: the bad-status row after them (and the rate
// of change) is no part of their order, nor of their range, whatever its
// store holds under a limit's key.
TEST_F(ReviewEngine, TheBadStatusRowIsNoLevel)
{
    // Were this limit read as one more level below LO_LO, 1e9 would break the order in each case
    // that has a level alarm, and it would be out of range for the uint8.
    const QJsonObject status = alarm("Status", "V status", {{"Limit", 1e9}});
    // The rate has a time of 10, so it gives no finding of its own for a time of zero.
    const QJsonObject rate = alarm("ROC", "V rate", {{"ROCChange", 500}, {"ROCTime", 10}});
    const struct
    {
        const char* name;
        const char* type;
        QJsonObject properties;
    } cases[] = {
        {"below zero", "float", merged({alarm("LoLo", "V lolo", {{"Limit", -20}}), status})},
        {"at zero", "float", merged({alarm("Lo", "V lo", {{"Limit", 5}}), alarm("LoLo", "V lolo", {{"Limit", 0}}), status})},
        {"status alone", "uint8", status},
        {"with the rate", "int16", merged({alarm("LoLo", "V lolo", {{"Limit", -1}}), status, rate})},
    };
    // The comparison is with an empty list, so any other finding that review() returns would fail
    // the case too.
    for (const auto& c : cases)
        EXPECT_EQ(review(project({variable("V", c.type, c.properties)})), std::vector<Place>()) << c.name;
}

// A band may hold one priority: the first, the last or one between.
TEST(ReviewSettingsFile, ABandMayHoldASinglePriority)
{
    const auto band = [](const char* name, int to, double target) {
        return QJsonObject{{"name", name}, {"to", to}, {"target", target}};
    };
    vel::host::ReviewSettings settings;
    QString error;
    // The targets 10, 10, 70 and 10 add up to 100, so the narrow ranges are the only thing out of
    // the ordinary.
    ASSERT_TRUE(settings.read(QJsonObject{{"review", QJsonObject{{"bands", QJsonArray{band("zero", 0, 10),
                                                                                        band("one", 1, 10),
                                                                                        band("most", 999, 70),
                                                                                        band("top", 1000, 10)}}}}},
                              &error))
        << error.toStdString();
    ASSERT_EQ(settings.bands().size(), 4);
    // "zero" and "one" follow from ends one apart, and "top" holds just 1000 because "most" ends
    // at 999.
    const struct
    {
        int from, to;
    } ranges[] = {{0, 0}, {1, 1}, {2, 999}, {1000, 1000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(settings.bands()[i].from, ranges[i].from) << i;
        EXPECT_EQ(settings.bands()[i].to, ranges[i].to) << i;
    }
    // Each band is asked for its first and last priority, and the wide one also for a value
    // between.
    const struct
    {
        int priority, band;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {500, 2}, {999, 2}, {1000, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(settings.bandOf(c.priority), c.band) << c.priority;
}

// Findings of each variable beside those across variables on the same rows:
// A's HiHi lacks a description and shares its name with C, A's Hi has no
// deadband and shares its name with B, D's alarming is off (a finding on the
// variable, before its rows) while its alarm shares A's name too.
QJsonObject projectWithInterleavedFindings()
{
    // Four alarms are low, none medium, and those of C and E are high. That breaks the order for
    // the project, for North (4, 0, 1) and for the alarms without an area (0, 0, 1), which gives
    // three priority-order findings at the end.
    return project(
        {variable("A", "float",
                  merged({alarm("HiHi", "X", {{"Description", ""}, {"Limit", 90}}),
                          alarm("Hi", "Y", {{"Deadband", 0}, {"Limit", 80}}), alarm("Lo", "A lo", {{"Limit", 10}})})),
         variable("B", "bool", alarm("Boolean", "Y", {{"Description", ""}})),
         variable("C", "text", alarm("Status", "X", {{"Priority", 900}})),
         variable("D", "float", alarm("LoLo", "X"), false),
         variable("E", "float", alarm("HiHi", "E hihi", {{"Area", ""}, {"Priority", 900}}))});
}

// The same review kept out of memory and read back gives what the whole one
// gives, in the same order, with the same counts and figures.
TEST_F(ReviewEngine, StreamedFindingsAreTheWholeReviewsInItsOrder)
{
    const struct
    {
        const char* name;
        QJsonObject root;
    } cases[] = {
        {"interleaved", projectWithInterleavedFindings()},
        {"one of each", projectWithEveryFinding()},
        {"clean", cleanProject()},
        {"empty", project({})},
    };
    // Joins all the fields of a finding, so that a difference in any one of them shows.
    const auto line = [](const ReviewFinding& f) {
        return QStringList{f.id, ReviewFinding::levelName(f.level), f.variable, f.alarm, f.alarmType, f.text}.join('|');
    };
    for (const auto& c : cases) {
        vel::host::Project project;
        vel::host::ReviewSettings settings;
        QString error;
        ASSERT_TRUE(vel::host::ProjectFile::parse(project, QJsonDocument(c.root).toJson(), &error)) << c.name;
        vel::host::HostServices services(&project);
        vel::host::HeadlessPage page(module, &services);
        // Both forms run on the same page, one after the other, so the second also shows that the
        // first left nothing behind that changes the outcome.
        const vel::host::ReviewResult whole = Review(page).run(project, settings);
        const vel::host::ReviewRun streamed = Review(page).stream(project, settings);
        QStringList expected, found;
        // Indexed by the level's number, counted from the findings held in memory and compared
        // with the counts the streamed run keeps.
        int counts[3] = {0, 0, 0};
        for (const ReviewFinding& f : whole.findings) {
            expected << line(f);
            ++counts[int(f.level)];
        }
        ASSERT_TRUE(streamed.forEachFinding([&](const ReviewFinding& f) { found << line(f); }, &error)) << c.name;
        // Compared as one text, so a failure shows where the two lists part.
        EXPECT_EQ(found.join('\n').toStdString(), expected.join('\n').toStdString()) << c.name;
        for (const ReviewFinding::Level level :
             {ReviewFinding::Level::Info, ReviewFinding::Level::Warning, ReviewFinding::Level::Error})
            EXPECT_EQ(streamed.countOf(level), counts[int(level)]) << c.name << " " << int(level);
        // The streamed run hands out its findings through forEachFinding alone; its result holds
        // just the figures.
        EXPECT_TRUE(streamed.result().findings.isEmpty()) << c.name;
        // Comparing the two as JSON covers the figures in one go. The whole review's findings are
        // cleared in a copy first, since the streamed result has none.
        EXPECT_EQ(vel::host::ReviewReport::toJson(streamed.result()), [&] {
            vel::host::ReviewResult figures = whole;
            figures.findings.clear();
            return vel::host::ReviewReport::toJson(figures);
        }()) << c.name;
        // Read back twice, the same.
        QStringList again;
        // Reading must not use the findings up, as more than one report may be made from one run.
        ASSERT_TRUE(streamed.forEachFinding([&](const ReviewFinding& f) { again << line(f); }, &error)) << c.name;
        EXPECT_EQ(again.join('\n').toStdString(), expected.join('\n').toStdString()) << c.name;
    }
    // The interleaved project's order itself: each variable's own findings of
    // a row, then the shared name's; the variable's own before its rows.
    vel::host::Project project;
    QString error;
    ASSERT_TRUE(vel::host::ProjectFile::parse(project, QJsonDocument(projectWithInterleavedFindings()).toJson(), &error));
    vel::host::HostServices services(&project);
    vel::host::HeadlessPage page(module, &services);
    QStringList order;
    // The run is a temporary that lasts until the whole expression has ended, which is long enough
    // for the findings to be read from it. The expected list names D's shared name as well,
    // although D's alarming is off.
    ASSERT_TRUE(Review(page).stream(project, vel::host::ReviewSettings()).forEachFinding(
        [&](const ReviewFinding& f) { order << f.variable + " " + f.alarm + " " + f.id; }, &error));
    // Then the project's priority order, and that of North and of (no area).
    EXPECT_EQ(order.join('\n').toStdString(),
              QStringList({"A HiHi missing-description", "A HiHi name-in-other-variable", "A Hi zero-deadband",
                           "A Hi name-in-other-variable", "B Boolean missing-description",
                           "B Boolean name-in-other-variable", "C Status name-in-other-variable",
                           "D  enabled-while-alarming-off", "D LoLo name-in-other-variable", "  priority-order",
                           "  priority-order", "  priority-order"})
                  .join('\n')
                  .toStdString());
}

// The report as Qt's JSON writer writes the whole object: the streamed
// report must give these very bytes.
QByteArray qtJsonOf(const vel::host::ReviewResult& result)
{
    // Arrays keep their order in the output, so the findings have to be added as the result has
    // them. Objects are sorted by key when written, so the order of their members here does not
    // matter.
    QJsonArray findings;
    for (const ReviewFinding& f : result.findings)
        findings.append(QJsonObject{{"id", f.id},
                                    {"level", ReviewFinding::levelName(f.level)},
                                    {"variable", f.variable},
                                    {"alarm", f.alarm},
                                    {"alarmType", f.alarmType},
                                    {"text", f.text}});
    QJsonObject byKind;
    // The five kinds are fixed and value() gives 0 for one the result lacks, so a kind without
    // alarms is still written.
    for (const char* kind : {"level", "rateOfChange", "badStatus", "boolean", "bitArray"})
        byKind.insert(QLatin1String(kind), result.byKind.value(QLatin1String(kind)));
    QJsonArray byArea;
    for (auto it = result.byArea.cbegin(); it != result.byArea.cend(); ++it)
        byArea.append(QJsonObject{{"area", it.key()}, {"alarms", it.value()}});
    QJsonArray byBand;
    for (const vel::host::ReviewResult::BandCount& count : result.byBand)
        byBand.append(QJsonObject{{"name", count.band.name}, {"from", count.band.from}, {"to", count.band.to},
                                  {"target", count.band.target}, {"alarms", count.alarms}, {"share", count.share}});
    QJsonObject root{{"format", "alarming-review"}, {"version", 1}, {"project", result.project},
                     {"variables", result.variables}, {"enabledAlarms", result.enabledAlarms},
                     {"findings", findings},
                     {"figures", QJsonObject{{"byKind", byKind}, {"byArea", byArea}, {"byBand", byBand},
                                             {"tolerance", result.tolerance}}}};
    // Left out when there is no approved file, so the member's absence is part of the format.
    if (!result.baseline.isEmpty())
        root.insert(QLatin1String("baseline"), result.baseline);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

TEST(ReviewReportText, TheJsonIsQtsToTheByte)
{
    // Each text holds something a JSON writer has to treat with care: quotes and backslashes,
    // control characters, characters beyond ASCII, one that takes two UTF-16 units, and halves of
    // such a pair standing alone.
    const QString texts[] = {
        QStringLiteral("plain"),
        QString(),
        QStringLiteral("the name \"X\" in C:\\plant / here"),
        QStringLiteral("tab\there, new\nline, return\r, \b\f and \x01\x1f"),
        QStringLiteral("\x7f and <&>"),
        QStringLiteral("Überdruck über 80 °C → Alarm € \u2028 \ufeff \uffff"),
        QString::fromUtf8("\xF0\x9F\x98\x80 beyond the first plane"),
        QString(QChar(0xD800)) + QStringLiteral(" a lone high surrogate"),
        QStringLiteral("a lone low one ") + QChar(0xDC00),
    };
    vel::host::ReviewResult result;
    result.project = QStringLiteral("plant \"1\".json");
    result.variables = 3;
    result.enabledAlarms = 2;
    result.tolerance = 2.5;
    result.byKind.insert(QStringLiteral("level"), 2);
    result.byArea.insert(QString(), 1);
    result.byArea.insert(QStringLiteral("Kesselhaus \"Süd\""), 1);
    const vel::host::ReviewSettings settings;
    // A third of 100 has no exact form as a double, so the number's digits have to match Qt's as
    // well.
    for (const vel::host::ReviewSettings::Band& band : settings.bands())
        result.byBand.append({band, 1, 100.0 / 3});
    // First without findings and without an approved file, the shape with the fewest members.
    EXPECT_EQ(vel::host::ReviewReport::toJson(result), qtJsonOf(result)) << "no findings";
    result.baseline = QStringLiteral("approved\\plant.json");
    // One text at a time, in two fields, so a failure names the text that caused it.
    for (const QString& text : texts) {
        ReviewFinding f{QStringLiteral("some-finding"), ReviewFinding::Level::Error, text, QStringLiteral("Hi"),
                        QStringLiteral("HI"), text};
        result.findings = {f};
        EXPECT_EQ(vel::host::ReviewReport::toJson(result), qtJsonOf(result)) << text.toStdString();
    }
    result.findings.clear();
    // Then all of them in one report, which brings in the separators between findings, with the
    // text in the alarm fields too.
    for (const QString& text : texts)
        result.findings.append({QStringLiteral("x"), ReviewFinding::Level::Info, text, text, text, text});
    EXPECT_EQ(vel::host::ReviewReport::toJson(result), qtJsonOf(result)) << "all of them";
}

// Each finding's row of the HTML report as QString::arg and toHtmlEscaped
// make it, whatever its texts hold.
TEST(ReviewReportText, TheHtmlRowsAreEscapedAsQtEscapes)
{
    // Markup characters, entities that are already written out, and %1 and %2, which must not be
    // taken for places to fill in.
    const QString texts[] = {
        QStringLiteral("plain"), QString(), QStringLiteral("<b>bold</b> & \"quoted\" 'single'"),
        QStringLiteral("%1 %2 stay as they are"), QStringLiteral("tab\there\nand \x01"),
        QStringLiteral("\u00dcberdruck \u2192 80 \u00b0C &amp;"), QString::fromUtf8("\xF0\x9F\x98\x80 &lt;"),
        QString(QChar(0xD800)) + QStringLiteral("<"),
    };
    vel::host::ReviewResult result;
    result.project = QStringLiteral("plant.json");
    const ReviewFinding::Level levels[] = {ReviewFinding::Level::Info, ReviewFinding::Level::Warning,
                                           ReviewFinding::Level::Error};
    int i = 0;
    // Levels go round by the remainder of i: info, warning, error, then info again. The text is
    // put into the id, variable, alarm type and text of the finding.
    for (const QString& text : texts)
        result.findings.append({QStringLiteral("id-") + text, levels[i++ % 3], text + QStringLiteral(".Var"),
                                QStringLiteral("Hi"), QStringLiteral("<") + text, text});
    QString rows;
    // The six values go into one call of arg(), which fills the places at once. With a chain of
    // calls, a "%1" inside a text would be replaced by the next value.
    for (const ReviewFinding& f : result.findings)
        rows += QStringLiteral("<tr class=\"%1\"><td>%2</td><td>%3</td><td>%4</td><td><code>%5</code></td>"
                               "<td>%6</td></tr>\n")
                    .arg(ReviewFinding::levelName(f.level), ReviewFinding::levelLabel(f.level).toHtmlEscaped(),
                         f.variable.toHtmlEscaped(), f.alarmType.toHtmlEscaped(), f.id.toHtmlEscaped(),
                         f.text.toHtmlEscaped());
    const QByteArray html = vel::host::ReviewReport::toHtml(result, QString());
    // The rows are expected in the result's order, directly before the end of the table and of the
    // page.
    EXPECT_TRUE(html.contains(rows.toUtf8() + "</table>\n</body>\n</html>\n")) << html.toStdString();
}

// The command streams its findings; its summary and reports are those of the
// whole review with the approved file's findings after it.
TEST_F(ReviewEngine, TheProgramsReportsAreThoseOfTheWholeReview)
{
    // This fixture has no folder of its own, and the program needs files.
    QTemporaryDir dir;
    const QString approved = write(dir, "approved.json", projectWithEveryFinding());
    // Both projects are put together, so findings on single variables, across variables and
    // against the approved file occur in one run.
    QJsonObject root = projectWithInterleavedFindings();
    QJsonArray variables = root["variables"].toArray();
    for (const QJsonValue& v : projectWithEveryFinding()["variables"].toArray())
        variables.append(v);
    variables.removeAt(variables.size() - 2); // NoTime: an alarm the approved file has, removed
    root.insert("variables", variables);
    const QString path = write(dir, "project.json", root);
    // Both reports and the printed summary come from one run, so the streamed findings have to
    // serve all three.
    const HostRun run = runHost({"review", path, "--baseline", approved, "--json", dir.filePath("r.json"), "--html",
                                 dir.filePath("r.html")});
    ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();

    vel::host::Project project;
    // Left at the defaults: the project written above has no review member, so the program has
    // none to read either.
    vel::host::ReviewSettings settings;
    QString error;
    ASSERT_TRUE(vel::host::ProjectFile::load(project, path, &error)) << error.toStdString();
    // Declared outside the block, so the result remains when the page and its services are gone.
    vel::host::ReviewResult whole;
    {
        vel::host::HostServices services(&project);
        vel::host::HeadlessPage page(module, &services);
        whole = Review(page).run(project, settings);
    }
    // The run fills in neither name here; they are set as given on the command line, since the
    // reports contain them.
    whole.project = path;
    whole.baseline = approved;
    // Adds its findings behind those already in the list, which is the order the program has to
    // print.
    ASSERT_TRUE(vel::host::ReviewBaseline::review(project, approved, module, &whole.findings, &error))
        << error.toStdString();
    // Makes sure the comparison below has a good number of findings to work on.
    ASSERT_GT(whole.findings.size(), 20);
    QString summary;
    // The same columns as the program prints, one finding to a line, with the total after the last
    // one.
    for (const ReviewFinding& f : whole.findings)
        summary += QStringList{ReviewFinding::levelName(f.level), f.variable, f.alarm, f.id, f.text}.join('\t') + '\n';
    summary += QStringLiteral("%1 finding(s) in %2 variables.\n").arg(whole.findings.size()).arg(whole.variables);
    EXPECT_EQ(run.out.toStdString(), summary.toStdString());
    const auto bytesOf = [&dir](const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    // Held against Qt's own writer and not the report's, so a fault in the report's writer cannot
    // hide on both sides.
    EXPECT_EQ(bytesOf("r.json"), qtJsonOf(whole));
    // No language was asked for on the command line, so none is given here either.
    EXPECT_EQ(bytesOf("r.html"), vel::host::ReviewReport::toHtml(whole, QString()));
}

} // namespace
