/*
 * Tests the alarm comparison at two levels: directly on snapshots, and through the host program
 * with its exit codes, languages, git integration and HTML page. Small builders make a project as
 * JSON, `kinds()` is the shared base, and `changed()` gives a copy of it that differs in one
 * place. The engine tests write both sides to files, read them as snapshots against the loaded
 * module, compare them, and check the result or the text and JSON made from it. The program tests
 * write the same projects to a temporary folder and check what a separate process prints, writes
 * and returns.
 */
#include "diff/AlarmDiff.h"
#include "diff/AlarmSnapshot.h"
#include "diff/DiffReport.h"
#include "pagehost/ModuleLoader.h"

#include "tests/host/HostProgram.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using vel::host::AlarmDiff;
using vel::host::AlarmDiffResult;
using vel::host::AlarmSnapshot;
using vel::host::DiffReport;

namespace {

// One alarm with every common setting given, so that a case changes one of them.
QJsonObject alarm(const QString& id, const QString& name, const QJsonObject& extra = {})
{
    // The id becomes part of each key: `Hi` gives `Alarming:Hi:Name`, `Alarming:Hi:Priority` and
    // so on. Callers pass `extra` with the bare setting name, and the same prefix is put before it
    // below.
    const QString prefix = QStringLiteral("Alarming:%1:").arg(id);
    QJsonObject p{{prefix + "Enabled", true},          {prefix + "Name", name},       {prefix + "Priority", 100},
                  {prefix + "AckType", "Auto"},        {prefix + "Area", "North"},    {prefix + "Description", "Looked at"},
                  {prefix + "AllowLog", true}};
    // Goes in after the common settings because `insert` replaces a key that is already there:
    // `{"Priority", 101}` in `extra` overrides the 100 above, while `{"Limit", 50}` is simply
    // added.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        p.insert(prefix + it.key(), it.value());
    return p;
}

QJsonObject variable(const QString& name, const QString& type, const QJsonObject& properties, bool alarming = true)
{
    return QJsonObject{{"name", name}, {"type", type}, {"alarming", alarming}, {"properties", properties}};
}

QJsonObject project(const QJsonArray& variables)
{
    return QJsonObject{{"format", "alarming-project"}, {"version", 1}, {"variables", variables}};
}

// `name` may hold a subfolder, as in `plant/plant.json`, but that folder must exist already.
// Opening for writing truncates, so a second call with the same name replaces the project. The
// file is closed when `file` goes out of scope on return, so the content is on disk before the
// caller hands the path on.
QString write(const QTemporaryDir& dir, const QString& name, const QJsonObject& root)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An `EXPECT` rather than an `ASSERT`, because a fatal assertion returns without a value and
    // so can't stand in a function that returns one.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(root).toJson());
    return path;
}

// Takes the object by value, so the caller's own stays as it was and the changed copy is returned.
// A key that exists is replaced, a new one is added.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value)
{
    object.insert(key, value);
    return object;
}

// The variables of one kind of alarm each, as a base for every case.
QJsonObject kinds()
{
    // The order counts: a test below reaches `Rate` as index 1 and `Sensor` as index 2. The other
    // tests pick a variable by its name through `changed()`, so a renamed variable here must be
    // renamed in their cases as well.
    return project({variable("Level", "float", alarm("Hi", "Level hi", {{"Limit", 50}, {"Deadband", 0.01}})),
                    variable("Rate", "double", alarm("ROC", "Rate fast", {{"ROCChange", 5}, {"ROCTime", 60}})),
                    variable("Sensor", "int32", alarm("Status", "Sensor fault")),
                    variable("Pump", "bool", alarm("Boolean", "Pump stopped", {{"AlarmOn", "High"}})),
                    variable("Word", "bitarray",
                             alarm("BitArray", "Word bits", {{"AlarmOn", "Any"}, {"InvertMask", 1}, {"SelectMask", 15}}))});
}

// The base with one member of one variable's object or properties changed.
QJsonObject changed(const QString& name, const QString& key, const QJsonValue& value)
{
    QJsonObject root = kinds();
    QJsonArray variables = root["variables"].toArray();
    for (int i = 0; i < variables.size(); ++i) {
        QJsonObject v = variables[i].toObject();
        // A name that matches nothing gives back the plain base, with no error here. The mistake
        // then shows up as a missing difference in the calling test.
        if (v["name"].toString() != name)
            continue;
        // A colon tells the two places apart: `Alarming:Hi:Limit` or `Logging:Rate` goes into the
        // variable's properties, while `type` or `alarming` is a member of the variable itself.
        if (key.contains(':'))
            v.insert("properties", with(v["properties"].toObject(), key, value));
        else
            v.insert(key, value);
        // `v` is a copy taken out of the array, so the edit is lost unless it is put back. The
        // same holds for `variables` and `root` after the loop.
        variables[i] = v;
    }
    root.insert("variables", variables);
    return root;
}

// Holds what the engine tests need to turn JSON into snapshots inside the test process: a folder
// for the files and the loaded module that `AlarmSnapshot::read` is given. Google Test makes a new
// fixture for each test, so files and counter start afresh.
class DiffEngine : public ::testing::Test
{
protected:
    DiffEngine()
    {
        QString error;
        // Fatal assertions can't be used in a constructor, so a module that fails to load is
        // recorded as a failure here and the test body still runs.
        EXPECT_TRUE(module.load(QStringLiteral(ALARMING_MODULE_PATH), &error)) << error.toStdString();
    }

    AlarmSnapshot snapshot(const QJsonObject& root)
    {
        AlarmSnapshot s;
        QString error;
        // The counter gives each snapshot a file of its own, `p0.json`, then `p1.json`, so two
        // sides of one comparison don't overwrite each other. If reading fails the test is marked
        // as failed and the snapshot is returned as it stands.
        EXPECT_TRUE(s.read(write(dir, QStringLiteral("p%1.json").arg(files++), root), module, &error))
            << error.toStdString();
        return s;
    }

    AlarmDiffResult diff(const QJsonObject& base, const QJsonObject& now)
    {
        // C++ doesn't fix which of the two arguments is evaluated first, so either side may get
        // the lower file number. Nothing may rely on which file is the base.
        return AlarmDiff::compare(snapshot(base), snapshot(now));
    }

    QTemporaryDir dir;
    vel::host::ModuleLoader module;
    int files = 0;
};

// Every setting of every kind of alarm, and of a variable, changed in turn:
// exactly that one is reported, with the page's texts and shown values.
TEST_F(DiffEngine, EachSettingChangedInTurn)
{
    // One change and the single setting it must be reported as. `variable`, `key` and `value` go
    // to `changed()`; the rest is compared with the report, where `before` and `after` are the
    // shown texts, not the stored values.
    struct Case
    {
        const char* variable;
        const char* key; // a property, or a member of the variable's object
        QJsonValue value;
        const char* alarm; // null for the variable's own settings
        const char* alarmType;
        const char* field;
        const char* column;
        const char* before;
        const char* after;
    };
    // Stored and shown values differ: a deadband of 0.025 is shown as `2.5 %`, and an invert mask
    // of 255 as `0x000000ff`. The select mask 4294967295 is 2^32 - 1, past a signed 32-bit
    // integer, and is given as a double, which holds it exactly. The two event settings are absent
    // from the base, so their old texts, `off` and `on`, are what an absent key reads as.
    const Case cases[] = {
        {"Level", "Alarming:Hi:Enabled", false, "Hi", "HI", "enabled", "Enabled", "on", "off"},
        {"Level", "Alarming:Hi:Name", "Level high", "Hi", "HI", "name", "Name", "Level hi", "Level high"},
        {"Level", "Alarming:Hi:Priority", 700, "Hi", "HI", "priority", "Priority", "100", "700"},
        {"Level", "Alarming:Hi:AckType", "Manual", "Hi", "HI", "ack type", "Ack Type", "Auto", "Manual"},
        {"Level", "Alarming:Hi:Area", "South", "Hi", "HI", "area", "Area", "North", "South"},
        {"Level", "Alarming:Hi:Description", "", "Hi", "HI", "description", "Description", "Looked at", ""},
        {"Level", "Alarming:Hi:AllowLog", false, "Hi", "HI", "log", "Log?", "on", "off"},
        {"Level", "Alarming:Hi:Limit", 62.5, "Hi", "HI", "level or change", "Level/Change", "50", "62.5"},
        {"Level", "Alarming:Hi:Deadband", 0.025, "Hi", "HI", "deadband or time", "Deadband/Time", "1 %", "2.5 %"},
        {"Rate", "Alarming:ROC:ROCChange", 7.5, "ROC", "Rate of Change", "level or change", "Level/Change", "5", "7.5"},
        {"Rate", "Alarming:ROC:ROCTime", 90, "ROC", "Rate of Change", "deadband or time", "Deadband/Time", "60", "90"},
        {"Rate", "Alarming:ROC:Priority", 1000, "ROC", "Rate of Change", "priority", "Priority", "100", "1000"},
        {"Sensor", "Alarming:Status:Enabled", false, "Status", "Bad Status", "enabled", "Enabled", "on", "off"},
        {"Sensor", "Alarming:Status:Name", "Sensor bad", "Status", "Bad Status", "name", "Name", "Sensor fault", "Sensor bad"},
        {"Pump", "Alarming:Boolean:AlarmOn", "Low", "Boolean", "Boolean", "alarm on", "Alarm On", "High", "Low"},
        {"Pump", "Alarming:Boolean:Area", "", "Boolean", "Boolean", "area", "Area", "North", ""},
        {"Word", "Alarming:BitArray:AlarmOn", "All", "BitArray", "BitArray", "alarm on", "Alarm On", "Any", "All"},
        {"Word", "Alarming:BitArray:InvertMask", 255, "BitArray", "BitArray", "invert mask", "Invert", "0x00000001",
         "0x000000ff"},
        {"Word", "Alarming:BitArray:SelectMask", 4294967295.0, "BitArray", "BitArray", "select mask", "Mask",
         "0x0000000f", "0xffffffff"},
        {"Level", "alarming", false, nullptr, "", "alarming", "Alarming", "on", "off"},
        {"Level", "type", "double", nullptr, "", "data type", "Data type", "float", "double"},
        {"Pump", "Alarming:EventOnDataChange", true, nullptr, "", "event on value change",
         "Generate event on value change", "off", "on"},
        {"Pump", "Alarming:EventOnUserInputOnly", false, nullptr, "", "on user input only", "On user input only", "on",
         "off"},
    };
    // The base is the same for each case, so it is read once. The changed side is written and read
    // anew in each round.
    const AlarmSnapshot base = snapshot(kinds());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " " + c.key);
        AlarmDiffResult result = AlarmDiff::compare(base, snapshot(changed(c.variable, c.key, c.value)));
        // A setting the page shows must not be counted a second time among the keys it doesn't
        // show.
        EXPECT_EQ(result.hiddenChanges, 0);
        const QJsonObject root = QJsonDocument::fromJson(DiffReport::toJson(result)).object();
        EXPECT_FALSE(root["same"].toBool());
        const QJsonArray variables = root["variables"].toArray();
        ASSERT_EQ(variables.size(), 1);
        EXPECT_EQ(variables[0]["variable"].toString(), c.variable);
        EXPECT_EQ(variables[0]["change"].toString(), "changed");
        const QJsonArray settings = variables[0]["settings"].toArray();
        ASSERT_EQ(settings.size(), 1) << QJsonDocument(settings).toJson().toStdString();
        const QJsonObject s = settings[0].toObject();
        // The variable's own settings must carry an explicit JSON null here. A missing key would
        // read as `Undefined`, which is not equal to `Null`, so leaving the key out would fail.
        EXPECT_EQ(s["alarm"], c.alarm ? QJsonValue(c.alarm) : QJsonValue(QJsonValue::Null));
        EXPECT_EQ(s["alarmType"].toString(), c.alarmType);
        EXPECT_EQ(s["field"].toString(), c.field);
        EXPECT_EQ(s["column"].toString(), c.column);
        EXPECT_EQ(s["old"].toString(), c.before);
        EXPECT_EQ(s["new"].toString(), c.after);

        // The text: the variable, then the setting where the page shows it; typed texts quoted.
        const bool typed = QByteArray(c.field) == "name" || QByteArray(c.field) == "area"
            || QByteArray(c.field) == "description";
        // Typed texts are quoted so that an emptied one can still be seen: clearing the area gives
        // `"North" → ""`. For other settings the marker is replaced with nothing.
        const QString quote = typed ? QStringLiteral("\"") : QString();
        const QString where = c.alarm ? QStringLiteral("%1 %2").arg(c.alarmType, c.column) : QString(c.column);
        // All four texts go in with one `arg()` call, which fills the markers in a single pass, so
        // the percent sign in a value such as `1 %` isn't taken for a marker. The deadband case
        // gives `    HI Deadband/Time: 1 % → 2.5 %`, the type case `    Data type: float →
        // double`.
        const QString line = QStringLiteral("    %1: %2%3%2 \u2192 %2%4%2\n").arg(where, quote, c.before, c.after);
        const QString text = DiffReport::toText(result);
        // The start is compared, not the whole text, since the summary line follows the settings.
        EXPECT_TRUE(text.startsWith(QStringLiteral("%1: changed\n").arg(c.variable) + line)) << text.toStdString();
    }
}

// The same file, and one that differs only where the page does not look, have the same alarms.
TEST_F(DiffEngine, KeysThePageDoesNotShowAreCountedNotListed)
{
    EXPECT_TRUE(diff(kinds(), kinds()).same());
    EXPECT_EQ(diff(kinds(), kinds()).hiddenChanges, 0);
    // The base has no `Logging:Rate`, so this is a key on one side only and counts as one hidden
    // change.
    QJsonObject other = changed("Level", "Logging:Rate", 5);
    const AlarmDiffResult added = diff(kinds(), other);
    EXPECT_TRUE(added.same());
    EXPECT_EQ(added.hiddenChanges, 1);

    // Compared with `other` below, not with the base, so that `Logging:Rate` is on both sides with
    // different values, 5 and 7. Together with the new description on `Rate` and the new
    // `Trend:Colour` on `Sensor` that makes 1 + 1 + 1 = 3 hidden changes.
    QJsonObject root = changed("Level", "Logging:Rate", 7);
    QJsonArray variables = root["variables"].toArray();
    variables[1] = with(variables[1].toObject(), "description", "Measured at the outlet"); // a member
    variables[2] = with(variables[2].toObject(), "properties",
                        with(variables[2].toObject()["properties"].toObject(), "Trend:Colour", "red"));
    root.insert("variables", variables);
    const AlarmDiffResult result = diff(other, root);
    EXPECT_TRUE(result.same());
    EXPECT_EQ(result.hiddenChanges, 3);
    EXPECT_TRUE(DiffReport::toText(result).contains("3 key(s) the page does not show changed."));
    // Keys only one side has, between and after keys both have.
    const auto hiddenOnly = [](const QJsonObject& properties) {
        // `V` is the same on both sides and adds nothing to the count. The differences come from
        // `W` alone.
        return project({variable("V", "float", with(alarm("Hi", "V hi"), "Logging:Rate", 5)),
                        variable("W", "float", properties)});
    };
    // `Logging:Rate` is equal on both sides. `Archive:Days` and `Trend:Colour` are in the base
    // alone, `Trend:Width` and `Zeta:Shown` in the new side alone, which gives 4. In key order
    // they fall before, between and after the shared key, so a walk over two sorted key lists must
    // also count what is left at its end.
    const AlarmDiffResult apart =
        diff(hiddenOnly({{"Archive:Days", 3}, {"Logging:Rate", 5}, {"Trend:Colour", "red"}}),
             hiddenOnly({{"Logging:Rate", 5}, {"Trend:Width", 2}, {"Zeta:Shown", true}}));
    EXPECT_TRUE(apart.same());
    EXPECT_EQ(apart.hiddenChanges, 4);
    // Keys of the page's that do not change what it shows are neither: the
    // default an absent key reads as, an alarm of another table.
    for (const QJsonObject& same : {changed("Level", "Alarming:HiHi:Priority", 1), changed("Pump", "Alarming:Hi:Limit", 12)}) {
        // The first project writes out a priority equal to the default, so what is shown stays the
        // same. The second sets a `Hi` limit on the bool `Pump`, whose table has no such alarm.
        const AlarmDiffResult r = diff(kinds(), same);
        EXPECT_TRUE(r.same());
        EXPECT_EQ(r.hiddenChanges, 0);
    }
}

// Renamed (same settings, another name), removed and added, a type change, in one pair.
TEST_F(DiffEngine, VariablesAddedRemovedRenamedAndRetyped)
{
    // Several variables share these properties on purpose. Those found under the same name on both
    // sides must be paired by name first, and only what is left over may be matched by its
    // settings as a rename.
    const QJsonObject a = alarm("Hi", "Common hi", {{"Limit", 40}});
    const QJsonObject base =
        project({variable("Kept", "float", a), variable("Old", "float", alarm("Lo", "Old lo", {{"Limit", 3}})),
                 variable("Gone", "float", alarm("HiHi", "Gone hihi")), variable("Retyped", "float", a),
                 variable("Twin1", "int16", a), variable("Twin2", "int16", a),
                 variable("Edited", "float", alarm("Lo", "Edited lo")), variable("Switched", "float", a)});
    // `Old` and `New` have equal settings under two names. `Edited2` differs from `Edited` in its
    // priority alone, 101 instead of 100, and `Switched2` from `Switched` in the alarming switch,
    // and either is enough to make the pair a removal and an addition.
    const QJsonObject now =
        project({variable("Kept", "float", a), variable("New", "float", alarm("Lo", "Old lo", {{"Limit", 3}})),
                 variable("Retyped", "int32", a), variable("Twin3", "int16", a), variable("Edited2", "float",
                 alarm("Lo", "Edited lo", {{"Priority", 101}})), variable("Fresh", "bool", alarm("Boolean", "Fresh")),
                 variable("Switched2", "float", a, false)});
    const AlarmDiffResult result = diff(base, now);
    const QJsonObject root = QJsonDocument::fromJson(DiffReport::toJson(result)).object();
    const QJsonArray variables = root["variables"].toArray();
    struct Expected
    {
        const char* name;
        const char* change;
        const char* oldName;
    };
    // By name; a twin of two claims the first in the base's order; one with
    // an alarm edited or the switch turned is not a rename.
    const Expected expected[] = {{"Edited", "removed", nullptr},   {"Edited2", "added", nullptr},
                                 {"Fresh", "added", nullptr},      {"Gone", "removed", nullptr},
                                 {"New", "renamed", "Old"},        {"Retyped", "changed", nullptr},
                                 {"Switched", "removed", nullptr}, {"Switched2", "added", nullptr},
                                 {"Twin2", "removed", nullptr},    {"Twin3", "renamed", "Twin1"}};
    // `Kept` is the same on both sides and must not be listed. The size is asserted because the
    // checks below reach entries by their index in this sorted order.
    ASSERT_EQ(variables.size(), int(std::size(expected))) << QJsonDocument(variables).toJson().toStdString();
    for (int i = 0; i < variables.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const QJsonObject v = variables[i].toObject();
        EXPECT_EQ(v["variable"].toString(), expected[i].name);
        EXPECT_EQ(v["change"].toString(), expected[i].change);
        // `oldName` must be missing altogether unless the variable was renamed, hence `Undefined`
        // and not `Null`.
        EXPECT_EQ(v["oldName"], expected[i].oldName ? QJsonValue(expected[i].oldName) : QJsonValue(QJsonValue::Undefined));
        if (v["change"] == "renamed") {
            EXPECT_EQ(v["settings"].toArray(), QJsonArray());
        }
    }
    // A type change of the same table: only the type.
    const QJsonArray retyped = variables[5]["settings"].toArray();
    ASSERT_EQ(retyped.size(), 1);
    EXPECT_EQ(retyped[0]["field"].toString(), "data type");
    EXPECT_EQ(retyped[0]["old"].toString(), "float");
    EXPECT_EQ(retyped[0]["new"].toString(), "int32");
    // An added variable: each of its settings, with nothing before.
    const QJsonArray fresh = variables[2]["settings"].toArray();
    bool alarmOn = false;
    for (const QJsonValue& s : fresh) {
        // `isNull()` is false for a missing key, so `old` must be there as an explicit null.
        EXPECT_TRUE(s["old"].isNull());
        // `Fresh` was built without an `AlarmOn` key, so the `High` found here is the default. An
        // added variable is listed with the values the page shows, not just with the keys its file
        // has.
        alarmOn = alarmOn || (s["field"] == "alarm on" && s["new"] == "High");
    }
    EXPECT_TRUE(alarmOn);
    // A removed one: each of its settings, with nothing after.
    const QJsonArray gone = variables[3]["settings"].toArray();
    bool name = false;
    for (const QJsonValue& s : gone) {
        EXPECT_TRUE(s["new"].isNull());
        name = name || (s["alarm"] == "HiHi" && s["field"] == "name" && s["old"] == "Gone hihi");
    }
    EXPECT_TRUE(name);
    const QString text = DiffReport::toText(result);
    EXPECT_TRUE(text.contains("New: renamed from Old, settings unchanged\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("    HI_HI Name: \"Gone hihi\" \u2192 (none)\n"));
    // The counts follow from the table above: `Retyped` is changed; `Edited2`, `Fresh` and
    // `Switched2` are added; `Edited`, `Gone`, `Switched` and `Twin2` are removed; `New` and
    // `Twin3` are renamed. 1 + 3 + 4 + 2 = 10.
    EXPECT_TRUE(text.endsWith("10 variable(s) differ: 1 changed, 3 added, 4 removed, 2 renamed. "
                              "0 key(s) the page does not show changed.\n"))
        << text.toStdString();
}

// A type that shows another table: the old table's alarms go, the new one's come; Status stays.
TEST_F(DiffEngine, ATypeOfAnotherTable)
{
    // The files give settings for `Status` alone. The `Hi` and `Boolean` changes expected below
    // therefore come from the tables the two types show, with their default values.
    const AlarmDiffResult result =
        diff(project({variable("V", "float", alarm("Status", "V bad"))}),
             project({variable("V", "bool", alarm("Status", "V bad"))}));
    ASSERT_EQ(result.variables.size(), 1u);
    bool hiGone = false, booleanCame = false;
    // A change with a value before and none after is a setting that went away, and the reverse is
    // one that came. `Status` belongs to both tables with equal settings, so no change may name
    // it.
    for (const AlarmDiffResult::Change& c : result.variables[0].changes) {
        EXPECT_NE(c.alarm, "Status");
        hiGone = hiGone || (c.alarm == "Hi" && c.before && !c.after);
        booleanCame = booleanCame || (c.alarm == "Boolean" && !c.before && c.after);
    }
    EXPECT_TRUE(hiGone);
    EXPECT_TRUE(booleanCame);
}

// The lines a version-control diff compares: one per setting, by variable
// name, the same for a file whose variables are in another order or whose
// other keys changed.
TEST_F(DiffEngine, TextconvLinesAreSortedAndStable)
{
    const QString lines = QString::fromUtf8(DiffReport::textconv(snapshot(kinds())));
    // Two differences at once that must leave the lines alone: a key the page doesn't show, and
    // the variables in reverse order.
    QJsonObject reordered = changed("Level", "Logging:Rate", 5);
    QJsonArray reversed;
    for (const QJsonValue& v : reordered["variables"].toArray())
        reversed.prepend(v);
    reordered.insert("variables", reversed);
    EXPECT_EQ(QString::fromUtf8(DiffReport::textconv(snapshot(reordered))), lines);

    const QStringList all = lines.split('\n', Qt::SkipEmptyParts);
    QStringList names;
    // The name is what stands before the first `: `, so `Level: HI Deadband/Time: 1 %` gives
    // `Level`. Just the names are checked for order; the settings of one variable may follow in an
    // order of their own.
    for (const QString& line : all)
        names << line.section(": ", 0, 0);
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    for (const char* line :
         {"Level: Data type: float", "Level: Alarming: on", "Level: HI Deadband/Time: 1 %", "Level: HI Name: \"Level hi\"",
          "Level: HI Description: \"Looked at\"", "Level: HI Area: \"North\"",
          "Rate: Rate of Change Deadband/Time: 60", "Word: BitArray Mask: 0x0000000f", "Pump: Boolean Alarm On: High",
          "Pump: Generate event on value change: off"})
        EXPECT_EQ(all.count(line), 1) << line;
    // A setting the alarm does not have has no line.
    EXPECT_FALSE(lines.contains("Level: HI Mask"));
    EXPECT_FALSE(lines.contains("Sensor: Bad Status Level/Change"));
    // One setting changed changes one line.
    const QStringList after =
        QString::fromUtf8(DiffReport::textconv(snapshot(changed("Word", "Alarming:BitArray:SelectMask", 16))))
            .split('\n', Qt::SkipEmptyParts);
    // Asserted, since the loop below uses the indexes of `all` on `after`.
    ASSERT_EQ(after.size(), all.size());
    int differing = 0;
    for (int i = 0; i < all.size(); ++i)
        differing += all[i] != after[i];
    EXPECT_EQ(differing, 1);
    // The mask 16 is 0x10, shown with eight hex digits, in place of the base's 15, `0x0000000f`.
    EXPECT_TRUE(after.contains("Word: BitArray Mask: 0x00000010"));
}

using vel::test::HostProgram;
using vel::test::HostRun;
using vel::test::runHost;

// A program with the host's headless environment, in a folder and with more variables of its own.
HostRun run(const QString& program, const QStringList& arguments, const QString& workingDirectory = QString(),
            const QProcessEnvironment& environment = HostProgram().environment)
{
    // `program` may be something other than the host, such as git. The environment passed in
    // replaces the one `HostProgram` sets up, so a caller that wants more variables starts from a
    // copy of `HostProgram().environment` and adds to it.
    HostProgram started(program);
    started.environment = environment;
    started.workingDirectory = workingDirectory;
    return started.run(arguments);
}

// These tests start the program as a process of its own, so the fixture loads no module and just
// gives each test a folder for its files.
class DiffProgram : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

// The contract for scripts: 0 when the alarms are the same, even if hidden keys differ, 1 when
// they differ, and 2 when the command can't be carried out.
TEST_F(DiffProgram, ExitCodes)
{
    const QString base = write(dir, "base.json", kinds());
    const QString hidden = write(dir, "hidden.json", changed("Level", "Logging:Rate", 5));
    const QString edited = write(dir, "edited.json", changed("Level", "Alarming:Hi:Limit", 60));
    const QString broken = dir.filePath("broken.json");
    {
        // The block closes the file before the program is started on it. The text stops inside the
        // array, so it is not valid JSON.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"alarming-project\", \"variables\": [");
    }
    struct Case
    {
        QStringList arguments;
        int exitCode;
    };
    // A difference gives 1 in both directions. `diff` needs two files and `--textconv` takes one,
    // so the wrong number gives 2. In the last case the alarms differ, but the report can't be
    // written, and that failure wins over the 1.
    const Case cases[] = {
        {{"diff", base, base}, 0},
        {{"diff", base, hidden}, 0},
        {{"diff", base, edited}, 1},
        {{"diff", edited, base}, 1},
        {{"diff", base, dir.filePath("missing.json")}, 2},
        {{"diff", dir.filePath("missing.json"), base}, 2},
        {{"diff", base, broken}, 2},
        {{"diff", base}, 2},
        {{"diff", "--textconv", base}, 0},
        {{"diff", "--textconv", broken}, 2},
        {{"diff", "--textconv", base, base}, 2},
        {{"diff", base, edited, "--json", dir.filePath("no/such/folder/diff.json")}, 2},
    };
    for (const Case& c : cases) {
        const HostRun r = runHost(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << "\n" << r.err.toStdString();
    }
    const HostRun same = runHost({"diff", base, hidden});
    // The whole output is compared, so nothing else may be printed when the alarms are the same.
    EXPECT_EQ(same.out, "The alarms are the same. 1 key(s) the page does not show changed.\n");
    const HostRun missing = runHost({"diff", base, dir.filePath("missing.json")});
    EXPECT_TRUE(missing.err.contains("missing.json")) << missing.err.toStdString();
}

TEST_F(DiffProgram, InGerman)
{
    const QString base = write(dir, "base.json", kinds());
    const QString edited = write(dir, "edited.json", changed("Level", "Alarming:Hi:Deadband", 0.025));
    const QString json = dir.filePath("diff.json");
    const HostRun r = runHost({"diff", base, edited, "--language", "de", "--json", json});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    // The page's German column title, the decimal comma, and no English text left.
    EXPECT_TRUE(r.out.contains("HI Totband/Zeit: 1 % \u2192 2,5 %")) << r.out.toStdString();
    EXPECT_FALSE(r.out.contains("changed")) << r.out.toStdString();
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // There is one difference, so the first setting of the first variable is the changed deadband.
    const QJsonObject s = QJsonDocument::fromJson(file.readAll())["variables"][0]["settings"][0].toObject();
    EXPECT_EQ(s["field"].toString(), "deadband or time"); // the keys stay as they are for scripts
    EXPECT_EQ(s["new"].toString(), "2,5 %");
}

// Without --language the numbers are the same on every machine: git's
// textconv lines must not change with the user's locale.
TEST_F(DiffProgram, NumbersDoNotFollowTheMachinesLocale)
{
    const QString path = write(dir, "plant.json", changed("Level", "Alarming:Hi:Deadband", 0.025));
    // `LC_ALL` overrides the other locale variables; `LANG` is set to match it. Without
    // `--language` the output must still have `2.5 %`, with a point.
    QProcessEnvironment german = HostProgram().environment;
    german.insert("LC_ALL", "de_DE.UTF-8");
    german.insert("LANG", "de_DE.UTF-8");
    const HostRun r = run(QStringLiteral(ALARMING_HOST_PATH), {"diff", "--textconv", path}, QString(), german);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("\nLevel: HI Deadband/Time: 2.5 %\n")) << r.out.toStdString();
}

// A project in git whose diff, log and blame speak in alarms, with the
// program as the textconv driver the README gives; and its difftool recipe.
TEST_F(DiffProgram, GitSpeaksInAlarms)
{
    const QString git = QStandardPaths::findExecutable("git");
    if (git.isEmpty())
        GTEST_SKIP() << "git is not installed";
    QProcessEnvironment environment = HostProgram().environment;
    environment.insert("HOME", dir.path()); // no user's settings
    environment.insert("GIT_CONFIG_NOSYSTEM", "1");
    // With the user's and the system's settings shut out, git has no configured identity, so the
    // one it needs for a commit comes from these variables.
    environment.insert("GIT_AUTHOR_NAME", "Engineer");
    environment.insert("GIT_AUTHOR_EMAIL", "engineer@example.com");
    environment.insert("GIT_COMMITTER_NAME", "Engineer");
    environment.insert("GIT_COMMITTER_EMAIL", "engineer@example.com");
    const QString repository = dir.filePath("plant");
    ASSERT_TRUE(QDir().mkpath(repository));
    // Runs git in the repository and returns its standard output. Exit code 0 is expected
    // throughout: `git diff` returns 0 even when there are differences, unless it is asked for an
    // exit code.
    const auto inGit = [&](const QStringList& arguments) {
        const HostRun r = run(git, arguments, repository, environment);
        EXPECT_EQ(r.exitCode, 0) << arguments.join(' ').toStdString() << "\n" << r.err.toStdString();
        return r.out;
    };
    const QString host = QStringLiteral(ALARMING_HOST_PATH);
    inGit({"init", "-q"});
    {
        // Ties the JSON files to a diff driver called `alarming`, the same name the
        // `diff.alarming.textconv` setting below uses. The block closes the file before git reads
        // it.
        QFile attributes(repository + "/.gitattributes");
        ASSERT_TRUE(attributes.open(QIODevice::WriteOnly));
        attributes.write("*.json diff=alarming\n");
    }
    // Git runs this through a shell and adds the file name at the end, so the program's path is
    // quoted in case it has spaces. The program must return 0 here, because git takes any other
    // code for a failed conversion.
    inGit({"config", "diff.alarming.textconv", "\"" + host + "\" diff --textconv"});
    // Git sets `$LOCAL` to the old side and `$REMOTE` to the new one, which is the order `diff`
    // takes its base and its changed file in.
    inGit({"config", "difftool.alarming.cmd", "\"" + host + "\" diff \"$LOCAL\" \"$REMOTE\""});
    write(dir, "plant/plant.json", kinds());
    inGit({"add", "."});
    inGit({"commit", "-q", "-m", "Approved"});
    // Written over the committed file and left uncommitted, so that `git diff` and `git difftool`
    // compare it with the approved state.
    write(dir, "plant/plant.json", changed("Level", "Alarming:Hi:Deadband", 0.025));

    const QString diff = inGit({"diff"});
    EXPECT_TRUE(diff.contains("\n-Level: HI Deadband/Time: 1 %\n+Level: HI Deadband/Time: 2.5 %\n")) << diff.toStdString();
    // Git compares the converted lines, so the raw property key from the JSON must not show up.
    EXPECT_FALSE(diff.contains("Alarming:Hi:Deadband")) << diff.toStdString();
    // `-y` suppresses the prompt, which nobody could answer here. The program returns 1 for a
    // difference, but difftool ignores its tool's exit code by default, so `inGit` still sees 0.
    const QString tool = inGit({"difftool", "-y", "-t", "alarming"});
    EXPECT_TRUE(tool.contains("Level: changed\n    HI Deadband/Time: 1 % \u2192 2.5 %\n")) << tool.toStdString();

    inGit({"commit", "-q", "-a", "-m", "Wider deadband"});
    const QString log = inGit({"log", "-p", "-1"});
    EXPECT_TRUE(log.contains("Wider deadband")) << log.toStdString();
    EXPECT_TRUE(log.contains("\n+Level: HI Deadband/Time: 2.5 %\n")) << log.toStdString();
    const QString head = inGit({"rev-parse", "--short", "HEAD"}).trimmed();
    const QStringList blame = inGit({"blame", "--textconv", "plant.json"}).split('\n');
    int changedLines = 0;
    // Blame can print more digits of a hash than `rev-parse --short`, so the line is matched by
    // its start. The lines that didn't change belong to the first commit, and just one may carry
    // the new hash.
    for (const QString& line : blame)
        if (line.startsWith(head)) {
            ++changedLines;
            EXPECT_TRUE(line.endsWith("Level: HI Deadband/Time: 2.5 %")) << line.toStdString();
        }
    EXPECT_EQ(changedLines, 1);
}

TEST_F(DiffProgram, TheHtmlReportRendersInABrowser)
{
    const QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it): the report is not rendered";
    const QString base = write(dir, "approved.json", kinds());
    // The name has markup characters in it, to show that the report escapes what a user typed.
    const QString edited = write(dir, "now.json", changed("Word", "Alarming:BitArray:Name", "<b>Word</b> & bits"));
    const QString html = dir.filePath("diff.html");
    // The program returns 1 because the alarms differ; the report is written all the same.
    ASSERT_EQ(runHost({"diff", base, edited, "--html", html}).exitCode, 1);
    QFile file(html);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray page = file.readAll();
    // Self-contained: nothing to run, nothing to fetch.
    for (const char* outside : {"<script", "href=", "src=", "url(", "@import"})
        EXPECT_FALSE(page.contains(outside)) << outside;

    const auto browse = [&](const QStringList& what) {
        return vel::test::browse(chromium, dir.filePath("profile"), QStringLiteral("1000,800"), what);
    };
    // The browser prints the page as it parsed it. Escaped text comes out as `&lt;b&gt;`, while a
    // real element would come out as `<b>`. The title has the bare file names, not the paths given
    // on the command line.
    const QString dom = browse({"--dump-dom", QUrl::fromLocalFile(html).toString()});
    EXPECT_TRUE(dom.contains("<title>Alarm changes from approved.json to now.json</title>")) << dom.left(400).toStdString();
    // The typed name arrives as text, not as markup.
    EXPECT_TRUE(dom.contains("<td class=\"after\">\"&lt;b&gt;Word&lt;/b&gt; &amp; bits\"</td>")) << dom.toStdString();
    EXPECT_TRUE(dom.contains("<td class=\"before\">\"Word bits\"</td>"));
    const QString png = dir.filePath("diff.png");
    browse({"--screenshot=" + png, QUrl::fromLocalFile(html).toString()});
    const QImage image(png);
    // The image is null if the browser wrote no screenshot or the file can't be decoded.
    ASSERT_FALSE(image.isNull());
    // The new value's cell is drawn in its colour.
    const QColor after(QStringLiteral("#f0fff4"));
    // Counts the pixels of exactly the cell's background colour, so letters and their smoothed
    // edges don't count. More than 500, the area of 25 by 20 pixels, shows a filled cell and not a
    // few stray pixels.
    int cells = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            cells += image.pixelColor(x, y) == after;
    EXPECT_GT(cells, 500);
}

} // namespace
