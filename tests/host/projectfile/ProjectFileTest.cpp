/*
 * Checks how project JSON becomes a Project and goes back to text, and how ProjectStore hands a
 * variable's properties out by type. Text goes in through parse or load and comes out through
 * toJson or save; the tests that need a file work in a temporary directory of their own. Faulty
 * text must fail with its place and leave what was there alone. For accepted text, Qt's JSON
 * parser often serves as the reference, or the text written is read and written again and must not
 * change by a byte. No test relies on what another left behind.
 */
#include "tests/host/HostFixture.h"

#include "project/Project.h"
#include "pagehost/ProjectStore.h"
#include "projectfile/ProjectFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>

#ifndef _WIN32 // fork and kill: the interrupted-save test has no Windows form
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cmath>
#include <limits>

using vel::host::Project;
using vel::host::ProjectFile;

namespace {

// A failed parse has to be all or nothing: it returns false, says where the fault is, and leaves
// the Project it was given as it was. Faults of syntax are told by line and column, faults of
// content by the path of the field, such as variables[1].name for a name used twice.
TEST(ProjectFile, BrokenFilesAreReportedWithTheirPlace)
{
    // Each text has one fault, and mentions is the part of the message that must show up. Columns
    // count from 1, and a text that ends too early is reported one past its end: {"variables": [
    // has 15 characters, so the place is column 16. Where the column is left open, only the line
    // is checked.
    const struct
    {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"{\n  \"variables\": [\n    {\"name\": \"a\" \"type\": \"float\"}\n  ]\n}", "line 3, column"},
        {"{\"variables\": [", "line 1, column 16"},
        {"[]", "JSON object"},
        {"{}", "\"variables\""},
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"quaternion\"}]}", "variables[0].type"},
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"float\"}, {\"name\": \"a\", \"type\": \"bool\"}]}", "variables[1].name"},
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"float\", \"alarming\": 1}]}", "variables[0].alarming"},
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"float\", \"properties\": []}]}", "variables[0].properties"},
        {"{\"variables\": [], \"definitions\": {\"ackTypes\": [1]}}", "definitions.ackTypes"},
        // The variables one by one: a fault between or inside them is still told by its place.
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"bool\"},]}", "line 1, column"},
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"bool\"} {\"name\": \"b\", \"type\": \"bool\"}]}",
         "line 1, column"},
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"bool\"}, 7]}", "variables[1]: a variable must be an object"},
        {"{\"variables\": [{\"name\": \"a\", \"type\": \"bool\"}], \"x\": }", "line 1, column"},
        {"{\"variables\": [{\"name\": \"a\\", "line 1, column"},
        {"{\"variables\": {\"name\": \"a\", \"type\": \"bool\"}}", "\"variables\""},
    };
    for (const auto& c : cases) {
        Project project;
        QString ignored;
        // The project is filled before the faulty parse, because in an empty one a half-done read
        // that cleared the list could not be told from an untouched one. The variable called kept
        // must still be there, and alone, afterwards.
        ASSERT_TRUE(ProjectFile::parse(project, R"({"variables": [{"name": "kept", "type": "bool"}]})", &ignored));
        QString error;
        EXPECT_FALSE(ProjectFile::parse(project, c.text, &error)) << c.text;
        EXPECT_TRUE(error.contains(c.mentions)) << error.toStdString();
        ASSERT_EQ(project.variables().size(), 1u); // what was loaded stays
        EXPECT_EQ(project.variables()[0].name, "kept");
    }
}

// The variables are read one by one out of the text: what only looks like the
// list, or hides it, must not mislead that.
TEST(ProjectFile, TheVariablesListIsFoundWhereverItIs)
{
    // The first text has a note whose value holds ]}, "variables": [ with its quotes escaped, so a
    // search for the bare key would start inside a text. Others nest a list of the same name one
    // level down, spell the key with an escape, or put brackets and an escaped backslash into
    // texts, where they must not count as structure.
    const struct
    {
        const char* text;
        const char* names;
        const char* rootMember; // kept as it was
    } cases[] = {
        {R"({"note": "]}, \"variables\": [", "variables": [{"name": "a", "type": "bool"}]})", "a", "note"},
        {R"({"other": {"variables": [{"name": "inner", "type": "bool"}]}, "variables": [{"name": "a", "type": "bool"}]})",
         "a", "other"},
        {R"({"variabl\u0065s": [{"name": "a", "type": "bool"}], "z": [[], {}]})", "a", "z"},
        {R"({"variables": [{"name": "a\\", "type": "bool", "x": "[{\"}"}, {"name": "b]", "type": "float"}]})",
         "a\\ b]", nullptr},
        {"\r\n{ \"variables\" :\t[ { \"name\" : \"a\" , \"type\" : \"bool\" } ] , \"n\" : null }\n", "a", "n"},
        {R"({"variables": []})", "", nullptr},
    };
    for (const auto& c : cases) {
        Project project;
        QString error;
        ASSERT_TRUE(ProjectFile::parse(project, c.text, &error)) << c.text << ": " << error.toStdString();
        QStringList names;
        for (const vel::host::Variable& v : project.variables())
            names << v.name;
        EXPECT_EQ(names.join(' '), QString::fromUtf8(c.names)) << c.text;
        if (c.rootMember) {
            const QJsonObject root = QJsonDocument::fromJson(ProjectFile::toJson(project)).object();
            // Both sides go through Qt's parser, so this compares the member's value and not its
            // layout. It shows that what stands beside the list, before or after it, survives a
            // read and a write.
            EXPECT_EQ(root.value(c.rootMember), QJsonDocument::fromJson(c.text).object().value(c.rootMember)) << c.text;
        }
    }
}

// A raw control character in a text is not JSON; read as Qt reads it, such a
// key lands elsewhere in its object than when it is read back escaped, so the
// second write differed from the first.
TEST(ProjectFile, RawControlCharactersInTextsAreRefused)
{
    const char head[] = R"({"variables": [{"name": "a", "type": "float", "properties": {"Al)";
    const char tail[] = R"(rming:Hi:Limit": 5, "Alarming:Hi:Name": "x"}}]})";
    for (const char control : {'\0', '\x01', '\t', '\n', '\x1f'}) {
        // The control is appended as a single char, so the zero byte becomes part of the text too.
        // Joined as a C string, it would end the text there and the case would test a truncated
        // file instead.
        const QByteArray text = QByteArray(head) + control + tail;
        Project project;
        QString error;
        EXPECT_FALSE(ProjectFile::parse(project, text, &error)) << int(control);
        EXPECT_TRUE(error.contains(QStringLiteral("line 1, column %1").arg(sizeof head))) << error.toStdString();
        EXPECT_TRUE(project.variables().empty());
    }
}

TEST(ProjectFile, EscapedControlCharactersReadBackAsWritten)
{
    // In a raw string literal the backslashes reach the reader as they stand, so these are JSON
    // escapes and not control bytes. They cover a zero character and a tab inside keys and a
    // control at the end of a name.
    const QByteArray text = R"({"variables": [{"name": "a\u0001", "type": "float", "properties": )"
                            R"({"Al\u0000rming:LoLo:Limit": 5, "Alarming:Hi:Limit": 1, "Al\trming:Lo:Limit": 2}}]})";
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, text, &error)) << error.toStdString();
    const QByteArray written = ProjectFile::toJson(project);
    Project again;
    ASSERT_TRUE(ProjectFile::parse(again, written, &error)) << error.toStdString();
    // The first write is not compared with the input, whose layout differs, but with the second
    // write: once written, the text must be a fixed point.
    EXPECT_EQ(ProjectFile::toJson(again), written);
    // Three keys went in, so three must come back, none lost or merged with another.
    EXPECT_EQ(again.variables()[0].properties.size(), 3);
}

TEST(ProjectFile, ABrokenFileIsNotTouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.json");
    const QByteArray broken = "{\"variables\": [ {\"name\": \"x\", }";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The write is buffered. The file closes at the end of this block, which puts the bytes on
        // disk before load opens the same path.
        file.write(broken);
    }
    Project project;
    QString error;
    EXPECT_FALSE(ProjectFile::load(project, path, &error));
    // load puts the path in front of the message, while parse, which knows no file, begins with
    // the line and column.
    EXPECT_TRUE(error.startsWith(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), broken);
}

TEST(ProjectFile, SaveAndLoadRoundTrip)
{
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::load(project, ALARMING_SAMPLE_PROJECT, &error)) << error.toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath("copy.json");
    ASSERT_TRUE(ProjectFile::save(project, path, &error)) << error.toStdString();
    Project again;
    ASSERT_TRUE(ProjectFile::load(again, path, &error)) << error.toStdString();
    // Compared as written text, since the sample itself may be laid out differently from what
    // toJson gives.
    EXPECT_EQ(ProjectFile::toJson(again), ProjectFile::toJson(project));
    EXPECT_EQ(again.variables().size(), project.variables().size());
}

TEST(ProjectFile, DefinitionsWithBuiltInDefaults)
{
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, R"({"variables": [], "definitions": {"Alarming:Hi:AckType": ["Now", "Later"]}})", &error));
    // A list in the file replaces the built-in one for exactly its key: Hi has Now and Later,
    // while Lo, which the file does not mention, still gets the defaults. A key of no known kind
    // gives an empty list.
    EXPECT_EQ(project.choices("Alarming:Hi:AckType"), QStringList({"Now", "Later"}));
    EXPECT_EQ(project.choices("Alarming:Lo:AckType"), Project::defaultAckTypes());
    EXPECT_EQ(project.choices("Alarming:Boolean:AlarmOn"), Project::defaultBooleanAlarmOn());
    EXPECT_EQ(project.choices("Alarming:BitArray:AlarmOn"), Project::defaultBitArrayAlarmOn());
    EXPECT_TRUE(project.choices("Other").isEmpty());
}

TEST(ProjectStore, ValuesByType)
{
    vel::host::Variable v;
    // The numbers sit at the edges of the integer types: 4294967295 is the largest 32-bit unsigned
    // value and 4294967296 one too many. A value that does not fit is refused, not wrapped or cut,
    // so -7 is no unsigned number and 1.5 no integer.
    v.properties = vel::host::PropertyMap::fromObject(QJsonDocument::fromJson(R"({"d": 2.5, "i": -7, "u": 4294967295, "b": true, "s": "\u00dcber",
                                              "n": "NaN", "big": 4294967296, "half": 1.5})")
                                                       .object());
    // The store is given the variable's address, so v has to outlive it.
    vel::host::ProjectStore store(&v, nullptr);
    using vel::kor::SharedString;
    double d = 0;
    EXPECT_TRUE(store.getDouble(SharedString("d"), &d));
    EXPECT_EQ(d, 2.5);
    // JSON has no number for NaN, so the text "NaN" has to be readable as a double.
    EXPECT_TRUE(store.getDouble(SharedString("n"), &d));
    EXPECT_TRUE(std::isnan(d));
    std::int32_t i = 0;
    EXPECT_TRUE(store.getInt32(SharedString("i"), &i));
    EXPECT_EQ(i, -7);
    EXPECT_FALSE(store.getInt32(SharedString("half"), &i));
    std::uint32_t u = 0;
    EXPECT_TRUE(store.getUInt32(SharedString("u"), &u));
    EXPECT_EQ(u, 4294967295u);
    EXPECT_FALSE(store.getUInt32(SharedString("big"), &u));
    EXPECT_FALSE(store.getUInt32(SharedString("i"), &u));
    bool b = false;
    EXPECT_TRUE(store.getBool(SharedString("b"), &b));
    EXPECT_FALSE(store.getBool(SharedString("d"), &b));
    SharedString s;
    EXPECT_TRUE(store.getString(SharedString("s"), &s));
#if defined(_WIN32) // the ANSI code page, 1252 in a default Wine prefix
    EXPECT_STREQ(s.c_str(), "\xdc" "ber");
#else
    // The literal is split because a hex escape takes every hex digit that follows, and the b and
    // e of ber are hex digits.
    EXPECT_STREQ(s.c_str(), "\xc3\x9c" "ber");
#endif
    EXPECT_FALSE(store.getString(SharedString("missing"), &s));

    // Infinities and NaN have no JSON number, yet they must come back from the store as they were
    // set. The variable back starts at 0, which equals none of these values, so a read that
    // returned true without filling it would fail.
    const double values[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 1e300};
    for (const double value : values) {
        store.setDouble(SharedString("x"), &value);
        double back = 0;
        ASSERT_TRUE(store.getDouble(SharedString("x"), &back));
        // NaN compares unequal even to itself, so it needs a test of its own.
        EXPECT_TRUE(back == value || (std::isnan(back) && std::isnan(value)));
    }
}

#ifndef _WIN32 // it forks a child that saves and kills it mid-write
// A save killed at any moment leaves the old file or the new one, whole.
TEST(ProjectFile, AnInterruptedSaveLeavesOldOrNew)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.json");
    Project a;
    QString error;
    ASSERT_TRUE(ProjectFile::load(a, ALARMING_SAMPLE_PROJECT, &error));
    Project b = a;
    // Make the two large, so that a kill is likely to land inside a write.
    for (int i = 0; i < 3000; ++i) {
        vel::host::Variable v = a.variables()[0];
        // Each copy needs its own name, because a file with the same name twice is refused and the
        // parse at the end of each round would fail.
        v.name = QStringLiteral("Copy%1").arg(i);
        b.variables().push_back(v);
    }
    // The file must exist before the first kill, or a child stopped before finishing any save
    // would leave nothing to open.
    ASSERT_TRUE(ProjectFile::save(a, path, &error));
    const QByteArray bytesA = ProjectFile::toJson(a);
    const QByteArray bytesB = ProjectFile::toJson(b);

    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        // This must stop the test if fork fails: kill with a pid of -1 would signal every process
        // the user may signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the rest of the test;
            // only the kill ends it. Alternating the two projects makes each save replace content
            // that differs from the save before.
            for (int i = 0;; ++i) {
                QString ignored;
                ProjectFile::save((i % 2 ? a : b), path, &ignored);
            }
        }
        // Waits between 2 and just under 40 milliseconds, so that the kills land at different
        // points of a save.
        usleep(useconds_t(QRandomGenerator::global()->bounded(2000, 40000)));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped it can write no more, so the file read next cannot change
        // underneath.
        waitpid(child, &status, 0);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes == bytesA || bytes == bytesB) << "round " << round << ": " << bytes.size() << " bytes";
        Project parsed;
        EXPECT_TRUE(ProjectFile::parse(parsed, bytes, &error)) << error.toStdString();
    }
}
#endif

// A large project is read and written in parts side by side: what comes out
// must be what Qt's parser reads, every variable in its place, and written
// again the same to the byte. Each form the reader takes itself and one it
// leaves to Qt's parser are among them.
TEST(ProjectFile, ALargeProjectIsReadAndWrittenInPartsAsOne)
{
    // Every %1 in a form is replaced by the same index, so that a variable in the wrong place
    // shows up by its name and its values: index 3 takes the last form and gives q3, with x 3 and
    // the limit -3.5.
    const char* const forms[] = {
        R"({"name": "v%1", "type": "float", "alarming": true, "properties": {"Alarming:Hi:Limit": %1, "Alarming:Hi:Enabled": true}})",
        "{\"name\": \"\xc3\xbc%1\", \"type\": \"bool\", \"properties\": {\"Alarming:On:Name\": \"\xe2\x82\xac %1\"}}",
        R"({"name": "e%1", "type": "int16", "note": "\u00b0C", "properties": {"Alarming:Lo:Area": "Halle \u00c4%1"}})",
        R"({"name": "q%1", "type": "double", "properties": {"nested": {"x": %1}, "Alarming:LoLo:Limit": -%1.5}})",
    };
    // Past the size from which parts of some thousand variables each are read
    // and written apart, in rounds.
    constexpr int count = 36000;
    QByteArray text = R"({"version": 1, "variables": [)";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\n" : "") + QString::fromUtf8(forms[i % 4]).arg(i).toUtf8();
    text += "]}";

    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, text, &error)) << error.toStdString();
    const QJsonArray expected = QJsonDocument::fromJson(text).object().value("variables").toArray();
    ASSERT_EQ(project.variables().size(), std::size_t(count));
    for (int i = 0; i < count; ++i) {
        // ASSERT stops at the first variable that differs, as one shifted part would otherwise
        // report thousands. The properties are compared as a QJsonObject, which leaves the order
        // of members out; the order has its own test.
        const vel::host::Variable& v = project.variables()[std::size_t(i)];
        const QJsonObject qt = expected[i].toObject();
        ASSERT_EQ(v.name, qt.value("name").toString()) << i;
        ASSERT_EQ(v.properties.toObject(), qt.value("properties").toObject()) << i;
    }
    const QByteArray written = ProjectFile::toJson(project);
    const QJsonObject root = QJsonDocument::fromJson(written).object();
    EXPECT_EQ(root.value("version"), QJsonValue(1));
    const QJsonArray back = root.value("variables").toArray();
    ASSERT_EQ(back.size(), count);
    for (int i = 0; i < count; ++i) {
        // Three of the four forms have no alarming field, so writing its default would make the
        // objects unequal.
        ASSERT_EQ(back[i].toObject(), expected[i].toObject()) << i; // no field added

    }
    Project again;
    ASSERT_TRUE(ProjectFile::parse(again, written, &error)) << error.toStdString();
    EXPECT_EQ(ProjectFile::toJson(again), written);
}

// The file as a user's diff shows it: every member, root, variable and
// property alike, where the file read had it, in the host's own indentation.
TEST(ProjectFile, MembersAreWrittenInTheirOrder)
{
    // The members are deliberately out of alphabetical order, with b, a and B as keys, so that
    // sorting of either kind, with or without regard to case, would show.
    const QByteArray text = R"({"zeta": true, "variables": [)"
                            R"({"zz": null, "properties": {"b": 1, "a": "x", "B": false}, "note": "n",)"
                            R"( "alarming": true, "type": "float", "name": "V", "description": "d"},)"
                            R"({"type": "bool", "name": "W", "properties": {"Alarming:Boolean:Enabled": true}}],)"
                            R"( "review": {"tolerance": 2, "bands": [{"to": 1000, "target": 100, "name": "all"}]},)"
                            R"( "format": "alarming-project", "definitions": {"b": ["Y", "X"], "a": []}})";
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, text, &error)) << error.toStdString();
    // The file's own order, every member where the file has it, in the host's indentation.
    const QByteArray expected = "{\n"
                                "    \"zeta\": true,\n"
                                "    \"variables\": [\n"
                                "        {\n"
                                "            \"zz\": null,\n"
                                "            \"properties\": {\n"
                                "                \"b\": 1,\n"
                                "                \"a\": \"x\",\n"
                                "                \"B\": false\n"
                                "            },\n"
                                "            \"note\": \"n\",\n"
                                "            \"alarming\": true,\n"
                                "            \"type\": \"float\",\n"
                                "            \"name\": \"V\",\n"
                                "            \"description\": \"d\"\n"
                                "        },\n"
                                "        {\n"
                                "            \"type\": \"bool\",\n"
                                "            \"name\": \"W\",\n"
                                "            \"properties\": {\n"
                                "                \"Alarming:Boolean:Enabled\": true\n"
                                "            }\n"
                                "        }\n"
                                "    ],\n"
                                "    \"review\": {\n"
                                "        \"tolerance\": 2,\n"
                                "        \"bands\": [\n"
                                "            {\n"
                                "                \"to\": 1000,\n"
                                "                \"target\": 100,\n"
                                "                \"name\": \"all\"\n"
                                "            }\n"
                                "        ]\n"
                                "    },\n"
                                "    \"format\": \"alarming-project\",\n"
                                "    \"definitions\": {\n"
                                "        \"b\": [\n"
                                "            \"Y\",\n"
                                "            \"X\"\n"
                                "        ],\n"
                                "        \"a\": [\n"
                                "        ]\n"
                                "    }\n"
                                "}\n";
    // Compared as bytes, because objects parsed by Qt compare equal whatever their members' order.
    // This also fixes the layout of an empty array, its brackets on two lines, and the line feed
    // after the last brace.
    EXPECT_EQ(ProjectFile::toJson(project), expected);
}

// Texts at the boundaries of UTF-8's lengths, and broken in a last byte, read
// as Qt's parser reads them, whichever reader takes them.
TEST(ProjectFile, Utf8AtTheBoundariesReadsAsQtReadsIt)
{
    // The raw bytes and the escapes reach the same limits by different ways through the reader. In
    // the last two, the third byte is 0x41 or 0x7f, outside the range 0x80 to 0xbf that a
    // continuation byte must have.
    const char* const names[] = {"\xdf\xbf", "\xe0\xa0\x80", "\\u0800", "\xef\xbf\xbf", "\\uffff",
                                 "\xf0\x90\x80\x80", "\\ud800\\udc00", "\xe2\x82\x41", "\xe0\xa0\x7f"};
    for (const char* name : names) {
        const QByteArray text = QByteArray(R"({"variables": [{"name": "a)") + name + R"(b", "type": "float"}]})";
        QJsonParseError qtError;
        const QJsonDocument qt = QJsonDocument::fromJson(text, &qtError);
        Project project;
        QString error;
        const bool read = ProjectFile::parse(project, text, &error);
        // No outcome is written down for each name: Qt's parser decides, and accepting or refusing
        // must agree with it. The names themselves are compared only where both accept.
        EXPECT_EQ(read, qtError.error == QJsonParseError::NoError) << testing::PrintToString(std::string(name));
        if (read && qtError.error == QJsonParseError::NoError) {
            EXPECT_EQ(project.variables()[0].name,
                      qt.object().value("variables").toArray()[0].toObject().value("name").toString())
                << testing::PrintToString(std::string(name));
        }
    }
}

} // namespace
