#include "tests/host/HostFixture.h"

#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vel::host::Project;
using vel::host::ProjectFile;
using vel::host::PropertyMap;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A JSON text's tokens without the white space between them: texts and
// numbers as they are written, so that two layouts of one text compare equal.
QList<QByteArray> tokensOf(const QByteArray& json)
{
    QList<QByteArray> tokens;
    for (int i = 0; i < json.size();) {
        const char c = json[i];
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            ++i;
        } else if (c == '"') {
            int end = i + 1;
            while (end < json.size() && json[end] != '"')
                end += json[end] == '\\' ? 2 : 1;
            tokens << json.mid(i, end + 1 - i);
            i = end + 1;
        } else if (QByteArray("{}[],:").contains(c)) {
            tokens << QByteArray(1, c);
            ++i;
        } else {
            int end = i;
            while (end < json.size() && !QByteArray(" \n\r\t,]}").contains(json[end]))
                ++end;
            tokens << json.mid(i, end - i);
            i = end;
        }
    }
    return tokens;
}

QString dataPath(const char* name)
{
    return QStringLiteral(ALARMING_PROJECTFILE_DATA "/") + QLatin1String(name);
}

// Unedited, every token comes back as the file had it (numbers' forms, escapes,
// the order of members, absent fields absent); edited, what the host writes
// has one form, the same in every Qt version: the stored bytes.
TEST(ProjectFile, WhatNoEditTouchedKeepsItsText)
{
    const QByteArray original = contentOf(dataPath("kept-as-written.json"));
    ASSERT_FALSE(original.isEmpty());
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, original, &error)) << error.toStdString();
    EXPECT_EQ(tokensOf(ProjectFile::toJson(project)), tokensOf(original));

    vel::host::Variable& tank = project.variables()[0];
    EXPECT_EQ(tank.name, "Tank11");
    const QString bom(QChar(0xFEFF)); // a character like any other, also first
    EXPECT_EQ(tank.properties.value(bom + QStringLiteral("M:Bom")), QJsonValue(bom + QStringLiteral("x")));
    EXPECT_FALSE(tank.properties.contains(QStringLiteral("M:Bom")));
    tank.properties.set(QLatin1String("M:Edited"), 1e6);               // the host's digits
    tank.properties.set(QLatin1String("Z:Limit"), 1000000.0);          // the value read: its text stays
    tank.properties.set(QLatin1String("M:Text"), QStringLiteral("\u00e4/")); // the host's form
    tank.properties.set(QLatin1String("M:Tiny"), 0.1 + 0.2);           // the shortest that reads back
    tank.properties.set(QLatin1String("M:Nested:New"), 1e-7);          // after the key most like it
    tank.extra.remove(QStringLiteral("note"));
    project.variables()[2].alarming = true; // a field the file did not have, after the type
    const QByteArray edited = ProjectFile::toJson(project);
    EXPECT_EQ(edited.toStdString(), contentOf(dataPath("kept-as-written.edited.json")).toStdString());

    Project again;
    ASSERT_TRUE(ProjectFile::parse(again, edited, &error)) << error.toStdString();
    EXPECT_EQ(ProjectFile::toJson(again), edited);
}

// The inputs that showed what a read changed: each refused with its place and
// the file untouched, or kept token for token through a save.
TEST(ProjectFile, TheProblemInputsAreRefusedOrKept)
{
    const struct
    {
        const char* name;
        const char* refusal; // null: kept
    } cases[] = {
        {"bignum.json", nullptr},
        {"leading-bom-key-collides.json", nullptr},
        {"csv-nul-in-field.project.json", nullptr},
        {"invalid-json-accepted.json", "line 1, column 71"},
        {"lone-surrogate-names.json", "variables[1].name: a lone surrogate (\\ud800)"},
        {"project-file-round-trip.json", "line 24, column 33: a control character"},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const QByteArray original = contentOf(QStringLiteral(ALARMING_PROJECTFILE_REGRESSIONS "/") + QLatin1String(c.name));
        ASSERT_FALSE(original.isEmpty()) << c.name;
        const QString path = dir.filePath(QLatin1String(c.name));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        Project project;
        QString error;
        const bool read = ProjectFile::load(project, path, &error);
        if (c.refusal) {
            EXPECT_FALSE(read) << c.name;
            EXPECT_TRUE(error.contains(QLatin1String(c.refusal))) << c.name << ": " << error.toStdString();
            EXPECT_TRUE(error.startsWith(path)) << error.toStdString();
            EXPECT_EQ(contentOf(path), original) << c.name;
            continue;
        }
        ASSERT_TRUE(read) << c.name << ": " << error.toStdString();
        ASSERT_TRUE(ProjectFile::save(project, path, &error)) << error.toStdString();
        const QByteArray saved = contentOf(path);
        EXPECT_EQ(tokensOf(saved), tokensOf(original)) << c.name;
        Project again;
        ASSERT_TRUE(ProjectFile::load(again, path, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(again.variables().size(), project.variables().size()) << c.name;
        EXPECT_EQ(ProjectFile::toJson(again), saved) << c.name;
    }
}

// Only JSON is read: what RFC 8259 does not allow is refused with its line
// and column, counted in characters.
TEST(ProjectFile, OnlyJsonIsRead)
{
    // Four two-byte characters before the value: a column in bytes would be four more.
    const char head[] = "{\"variables\": [{\"name\": \"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\", \"type\": \"float\", \"properties\": {\"X\": ";
    const struct
    {
        const char* fault;
        int column;
    } faults[] = {
        {"1.", 72},      {".5", 70},  {"\"\\x41\"", 71},       {"01", 71},         {"+1", 70},
        {"NaN", 70},     {"Infinity", 70}, {"'a'", 70},       {"tru", 73},        {"\"\xff\"", 71},
        {"\"\xc0\xaf\"", 71}, {"\"\xed\xa0\x80\"", 71}, {"1 /* comment */", 72}, {"[1,]", 73}, {"{\"a\": 1,}", 78},
    };
    for (const auto& c : faults) {
        const QByteArray text = QByteArray(head) + c.fault + "}}]}";
        Project project;
        QString error;
        EXPECT_FALSE(ProjectFile::parse(project, text, &error)) << c.fault;
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 1, column %1:").arg(c.column))) << c.fault << ": " << error.toStdString();
    }
    const char* const trailers[] = {",", "{}", "x", "\0x"};
    for (const char* trailer : trailers) {
        QByteArray text = R"({"variables": []})";
        text.append(trailer, trailer[0] ? int(qstrlen(trailer)) : 2);
        Project project;
        QString error;
        EXPECT_FALSE(ProjectFile::parse(project, text, &error)) << trailer;
        EXPECT_TRUE(error.contains(QStringLiteral("line 1, column 18"))) << error.toStdString();
    }
}

// A lone surrogate escape cannot be held as Unicode: refused with the variable
// and the field, never read as "?" or as another key's text.
TEST(ProjectFile, LoneSurrogatesAreRefusedByField)
{
    const struct
    {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"variables": [{"name": "\ud800", "type": "float"}]})", "variables[0].name: a lone surrogate (\\ud800)"},
        {R"({"variables": [{"name": "a", "type": "float", "properties": {"\udc00": 1}}]})",
         "variables[0].properties: a lone surrogate (\\udc00)"},
        {R"({"variables": [{"name": "a", "type": "float", "properties": {"K": "x\uDBFF"}}]})",
         "variables[0].properties.K: a lone surrogate (\\udbff)"},
        {R"({"variables": [{"name": "a", "type": "float", "note": ["\udfff"]}]})", "variables[0].note: a lone surrogate"},
        {R"({"review": {"\ud800\u0041": 1}, "variables": []})", "review: a lone surrogate"},
    };
    for (const auto& c : cases) {
        Project project;
        QString error;
        EXPECT_FALSE(ProjectFile::parse(project, c.text, &error)) << c.text;
        EXPECT_TRUE(error.contains(QLatin1String(c.mentions))) << error.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 1, column "))) << error.toStdString();
    }
    // A pair is a character, kept as it was written.
    Project project;
    QString error;
    const QByteArray pair = R"({"variables": [{"name": "\ud83d\ude00", "type": "float"}, {"name": "\uD83D\uDE00x", "type": "float"}]})";
    ASSERT_TRUE(ProjectFile::parse(project, pair, &error)) << error.toStdString();
    EXPECT_EQ(project.variables()[0].name, QString::fromUtf8("\xf0\x9f\x98\x80"));
    EXPECT_EQ(tokensOf(ProjectFile::toJson(project)), tokensOf(pair));
}

// A key twice is not one key read twice: which one counts no reader agrees on.
TEST(ProjectFile, AKeyTwiceIsRefused)
{
    const struct
    {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"({"variables": [{"name": "a", "type": "float", "properties": {"K": 1, "L": 2, "K": 1}}]})",
         "variables[0].properties: the key \"K\""},
        {R"({"variables": [{"name": "a", "type": "float", "name": "b"}]})", "variables[0]: the key \"name\""},
        {R"({"variables": [{"name": "a", "type": "float", "x": 1, "x": 2}]})", "variables[0]: the key \"x\""},
        {R"({"variables": [], "variables": []})", "the key \"variables\""},
        {R"({"v": 1, "variables": [], "v": 2})", "the key \"v\""},
        {R"({"variables": [], "d": {"a": 1, "a": 1}})", "line 1, column 33, d: the key \"a\""},
    };
    for (const auto& c : cases) {
        Project project;
        QString error;
        EXPECT_FALSE(ProjectFile::parse(project, c.text, &error)) << c.text;
        EXPECT_TRUE(error.contains(QLatin1String(c.mentions))) << c.text << ": " << error.toStdString();
    }
}

} // namespace
