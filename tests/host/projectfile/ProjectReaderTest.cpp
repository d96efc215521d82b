#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectReader.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

using vel::host::Project;
using vel::host::ProjectFile;
using vel::host::ProjectReader;
using vel::host::Variable;

namespace {

constexpr std::size_t oneThread = std::numeric_limits<std::size_t>::max();

// Variables whose texts hold what a scan for their ends could take for
// structure: brackets, commas, quotes behind escapes, a closing backslash.
QByteArray variableText(int i)
{
    QByteArray v = "    {\n      \"name\": \"Area1.Pump" + QByteArray::number(i) + "\",\n"
        "      \"type\": \"" + (i % 3 ? "float" : "bool") + "\",\n"
        "      \"alarming\": true,\n"
        "      \"properties\": {\n"
        "        \"Description\": \"K\xc3\xbchler \\\"7\\\" ]},{ \\\\\",\n"
        "        \"Limit\": 1.50,\n"
        "        \"Nested\": {\"a\": [1, {\"b\": \"],\\\"\"}], \"variables\": []}\n"
        "      }";
    if (i % 7 == 0)
        v += ",\n      \"extra\": [\"x\", {\"y\": null}]";
    return v + "\n    }";
}

QByteArray projectText(int count, const std::function<QByteArray(int, QByteArray)>& edit = {})
{
    QByteArray text = "{\n  \"note\": \"variables\",\n  \"before\": {\"variables\": [1, 2]},\n  \"variables\": [\n";
    for (int i = 0; i < count; ++i) {
        const QByteArray v = variableText(i);
        text += (edit ? edit(i, v) : v) + (i + 1 < count ? ",\n" : "\n");
    }
    return text + "  ],\n  \"after\": [\"]\"]\n}\n";
}

// The comma before a variable replaced.
QByteArray separatedBy(QByteArray text, int variable, char separator)
{
    const int at = text.lastIndexOf("},\n", text.indexOf("\"Area1.Pump" + QByteArray::number(variable) + "\""));
    text[at + 1] = separator;
    return text;
}

struct Outcome
{
    bool read = false;
    QString error;
    QByteArray written;
    std::size_t parts = 0;
    // Told of while it read: the names in order, and the end of each run.
    QStringList told;
    std::vector<std::size_t> runEnds;
    std::vector<char> endsAt; // the byte at each run's end
    QStringList names;        // of the project read
};

Outcome readWith(const QByteArray& text, std::size_t smallestPart, bool telling = false)
{
    Outcome out;
    Project project;
    // Not a QByteArray's own bytes: those have a NUL after them, which hides reading one past the end.
    const std::vector<char> bytes(text.begin(), text.end());
    ProjectReader::Arrived arrived;
    if (telling) {
        arrived = [&out, &bytes](std::vector<vel::host::Variable>&& variables, std::size_t readTo) {
            for (const vel::host::Variable& v : variables)
                out.told << v.name;
            out.runEnds.push_back(readTo);
            out.endsAt.push_back(readTo < bytes.size() ? bytes[readTo] : '\0');
        };
    }
    out.read = ProjectReader::read(bytes.data(), bytes.size(), project, &out.error, smallestPart, &out.parts, arrived);
    out.written = ProjectFile::toJson(project);
    for (const vel::host::Variable& v : project.variables())
        out.names << v.name;
    return out;
}

} // namespace

// Read in parts side by side, a file gives what it gives read whole: the same
// variables in order, and on a fault the same message at the file's own line
// and column, wherever in which part the fault is.
TEST(ProjectReader, InPartsReadsAsWhole)
{
    const auto at = [](int which, QByteArray (*change)(QByteArray)) {
        return [which, change](int i, QByteArray v) { return i == which ? change(v) : v; };
    };
    // Without texts that look like the comma between two variables ("},{"),
    // from the variable on (all: 0).
    const auto plainUpTo = [](int last) {
        return [last](int i, QByteArray v) { return i < last ? v.replace("]},{", "]} {") : v; };
    };
    const struct
    {
        const char* what;
        QByteArray text;
        const char* fault; // null: read
    } cases[] = {
        {"plain", projectText(90), nullptr},
        {"one variable", projectText(1), nullptr},
        {"compact", projectText(90).replace("\n", "").replace("  ", ""), nullptr},
        // Where the variables' ends are is guessed first: right throughout, or
        // for the first half, then wrong where a text looks like one.
        {"no text like a cut", projectText(90, plainUpTo(90)), nullptr},
        {"no text like a cut, compact", projectText(90, plainUpTo(90)).replace("\n", "").replace("  ", ""), nullptr},
        {"a text like a cut halfway", projectText(90, plainUpTo(45)), nullptr},
        {"no text like a cut, number fault late", projectText(90, [](int i, QByteArray v) {
             v.replace("]},{", "]} {");
             return i == 71 ? v.replace("1.50", "1.") : v;
         }),
         "line 732, column 20: a digit is expected after the decimal point"},
        {"no text like a cut, comma missing", projectText(90, [](int i, QByteArray v) {
             v.replace("]},{", "]} {");
             return i == 50 ? v + " {}" : v;
         }),
         "line 522, column 7: a comma or ']' is expected"},
        {"number fault late", projectText(90, at(71, [](QByteArray v) { return v.replace("1.50", "1."); })),
         "line 732, column 20: a digit is expected after the decimal point"},
        {"lone surrogate", projectText(90, at(55, [](QByteArray v) { return v.replace("K\xc3\xbchler", "\\ud800"); })),
         "variables[55].properties.Description: a lone surrogate"},
        // A part's texts are checked for UTF-8 by the host, not the library:
        // the same faults, and every form of a character that is one.
        {"not UTF-8", projectText(90, at(71, [](QByteArray v) { return v.replace("K\xc3\xbc", "K\xff"); })),
         "line 731, column 26: not UTF-8"},
        {"overlong", projectText(90, at(33, [](QByteArray v) { return v.replace("K\xc3\xbc", "K\xc0\xaf"); })),
         "line 345, column 26: not UTF-8"},
        {"not UTF-8, a word's last byte", projectText(90, at(72, [](QByteArray v) { return v.replace("K\xc3\xbc", "Kuehler\xff"); })),
         "line 741, column 32: not UTF-8"},
        {"no lead byte past F4", projectText(90, at(21, [](QByteArray v) { return v.replace("\xc3\xbc", "\xf5\x80\x80\x80"); })),
         "line 223, column 26: not UTF-8"},
        {"control character in a long text", projectText(90, at(22, [](QByteArray v) { return v.replace("hler \\\"7", "hler\x1f \\\"7"); })),
         "line 234, column 31: a control character in a text must be written as an escape (\\u001f)"},
        {"overlong, three bytes", projectText(90, at(34, [](QByteArray v) { return v.replace("\xc3\xbc", "\xe0\x80\xaf"); })),
         "line 355, column 26: not UTF-8"},
        {"overlong, four bytes", projectText(90, at(35, [](QByteArray v) { return v.replace("\xc3\xbc", "\xf0\x80\x80\xaf"); })),
         "line 365, column 26: not UTF-8"},
        {"no continuation", projectText(90, at(36, [](QByteArray v) { return v.replace("\xc3\xbc", "\xe2\x82x"); })),
         "line 376, column 26: not UTF-8"},
        {"surrogate written out", projectText(90, at(12, [](QByteArray v) { return v.replace("\xc3\xbc", "\xed\xa0\x80"); })),
         "line 132, column 26: not UTF-8"},
        {"past U+10FFFF", projectText(90, at(20, [](QByteArray v) { return v.replace("\xc3\xbc", "\xf4\x90\x80\x80"); })),
         "line 213, column 26: not UTF-8"},
        {"cut short before the quote", projectText(90, at(40, [](QByteArray v) { return v.replace("\\\\\"", "\xe2\x82\""); })),
         "not UTF-8"},
        {"not UTF-8 in a key", projectText(90, at(50, [](QByteArray v) { return v.replace("\"Limit\"", "\"Lim\xe9t\""); })),
         "line 519, column 13: not UTF-8"},
        {"not UTF-8 in the root", projectText(90).replace("\"after\"", "\"\xc3" "after\""), "line 919, column 4: not UTF-8"},
        {"every length of UTF-8", projectText(90, [](int, QByteArray v) {
             return v.replace("K\xc3\xbc", "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf\xf0\x90\x80\x80\xf4\x8f\xbf\xbf");
         }),
         nullptr},
        {"tabs and CRLF", projectText(90).replace("\n", "\r\n").replace("  ", "\t"), nullptr},
        // A variable's own fields of the wrong kind.
        {"name empty", projectText(90, at(61, [](QByteArray v) { return v.replace("\"Area1.Pump61\"", "\"\""); })),
         "variables[61].name: a name is expected"},
        {"name a number", projectText(90, at(62, [](QByteArray v) { return v.replace("\"Area1.Pump62\"", "62"); })),
         "variables[62].name: a name is expected"},
        {"name an object", projectText(90, at(63, [](QByteArray v) { return v.replace("\"Area1.Pump63\"", "{\"a\": 1}"); })),
         "variables[63].name: a name is expected"},
        {"type a number", projectText(90, at(65, [](QByteArray v) { return v.replace("\"float\"", "7"); })),
         "variables[65].type: unknown data type"},
        {"alarming a text", projectText(90, at(66, [](QByteArray v) { return v.replace("true", "\"true\""); })),
         "variables[66].alarming: true or false is expected"},
        {"alarming a list", projectText(90, at(67, [](QByteArray v) { return v.replace("true", "[true]"); })),
         "variables[67].alarming: true or false is expected"},
        {"properties a number", projectText(90, at(68, [](QByteArray v) { return v.replace("\"properties\": {", "\"properties\": 7, \"p\": {"); })),
         "variables[68].properties: an object is expected"},
        {"key twice", projectText(90, at(64, [](QByteArray v) { return v.replace("\"Limit\"", "\"Description\""); })),
         "variables[64].properties: the key \"Description\" is there twice"},
        {"name twice", projectText(90, at(80, [](QByteArray v) { return v.replace("Pump80", "Pump3"); })),
         "variables[80].name: \"Area1.Pump3\" is there twice"},
        {"no object", projectText(90, at(40, [](QByteArray) { return QByteArray("7"); })),
         "variables[40]: a variable must be an object"},
        {"unknown type", projectText(90, at(88, [](QByteArray v) { return v.replace("\"float\"", "\"real\""); })),
         "variables[88].type: unknown data type \"real\""},
        {"comma missing", projectText(90, at(50, [](QByteArray v) { return v + " {}"; })), "line 522, column 7: a comma or ']' is expected"},
        {"other than a comma", separatedBy(projectText(90), 51, ';'), "line 522, column 6: a comma or ']' is expected"},
        {"comma trailing", projectText(90).replace("    }\n  ],", "    },\n  ],"), "line 918, column 3: illegal value"},
        {"bracket closed early", projectText(90, at(30, [](QByteArray v) { return v + "]"; })), "line 320, column 5: a key in quotes is expected"},
        {"text not closed", projectText(90, at(60, [](QByteArray v) { return v.replace("Pump60\"", "Pump60"); })),
         "a control character in a text"},
        {"nul", projectText(90, at(45, [](QByteArray v) { return v.replace("true", QByteArray("tr\0e", 4)); })),
         "line 465, column 21: illegal value"},
        {"variables twice", projectText(90).replace("\"after\"", "\"variables\""), "the key \"variables\" is there twice"},
        {"key not closed at the end", "{\"note\": \"" + QByteArray(200, 'x') + "\", \"variables", "a text is not closed"},
        {"text after the root", projectText(90) + "{}", "line 921, column 1: more follows"},
        {"root fault after", projectText(90).replace("[\"]\"]", "[\"]\",]"), "line 919, column 17: illegal value"},
    };
    for (const auto& c : cases) {
        const Outcome whole = readWith(c.text, oneThread);
        const Outcome parts = readWith(c.text, 64);
        EXPECT_EQ(whole.read, !c.fault) << c.what << ": " << whole.error.toStdString();
        if (c.fault) {
            EXPECT_TRUE(whole.error.contains(QLatin1String(c.fault))) << c.what << ": " << whole.error.toStdString();
        }
        EXPECT_EQ(parts.read, whole.read) << c.what;
        EXPECT_EQ(parts.error, whole.error) << c.what;
        EXPECT_EQ(parts.written, whole.written) << c.what;
        EXPECT_EQ(whole.parts, 1u) << c.what;
        // A project that reads is read in parts; one that does not, whole again for its fault.
        if (!c.fault && c.text.size() > 1000) {
            EXPECT_GT(parts.parts, 10u) << c.what;
        }
        // Told of the variables as they come, it reads the same; a project read
        // in parts was told of whole, in order, run by run, the first run short.
        const Outcome told = readWith(c.text, 64, true);
        EXPECT_EQ(told.read, whole.read) << c.what;
        EXPECT_EQ(told.error, whole.error) << c.what;
        EXPECT_EQ(told.written, whole.written) << c.what;
        EXPECT_EQ(told.parts > 1, parts.parts > 1) << c.what;
        if (told.read && told.parts > 1) {
            EXPECT_EQ(told.told.join(' ').toStdString(), told.names.join(' ').toStdString()) << c.what;
            EXPECT_EQ(told.runEnds.size(), told.parts) << c.what;
            EXPECT_TRUE(std::is_sorted(told.runEnds.begin(), told.runEnds.end())) << c.what;
            for (std::size_t run = 0; run + 1 < told.endsAt.size(); ++run)
                EXPECT_EQ(told.endsAt[run], ',') << c.what << ", run " << run;
            EXPECT_EQ(told.endsAt.back(), ']') << c.what;
            EXPECT_EQ(told.told.indexOf(QStringLiteral("Area1.Pump1")), 1) << c.what; // one variable, the first run
        } else {
            // Told of what was read before the fault, in the file's order.
            QStringList inFile;
            const QRegularExpression name(QStringLiteral("\"name\":\\s*\"([^\"]*)\""));
            for (auto match = name.globalMatch(QString::fromUtf8(c.text)); match.hasNext();)
                inFile << match.next().captured(1);
            EXPECT_EQ(told.told.join(' ').toStdString(), inFile.mid(0, told.told.size()).join(' ').toStdString())
                << c.what;
        }
    }
}

// The file's own entry point reads a project of a few megabytes in parts too.
TEST(ProjectReader, LargeFileReadsAsWhole)
{
    const QByteArray text = projectText(14000);
    ASSERT_GT(text.size(), 3 << 20);
    Project inParts;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(inParts, text, &error)) << error.toStdString();
    EXPECT_GT(readWith(text, 1 << 20).parts, 1u);
    const Outcome whole = readWith(text, oneThread);
    ASSERT_TRUE(whole.read);
    EXPECT_EQ(inParts.variables().size(), 14000u);
    EXPECT_EQ(ProjectFile::toJson(inParts), whole.written);
}

// Texts that come again are shared as they are read; each must still read as
// what it is: near misses of one another (a prefix, one character apart, the
// same length), the empty text (not a null one), texts beyond ASCII and the
// BMP, a U+FEFF at the start (a character here, where Qt's parser drops it),
// long ones, and thousands of one length, more than the reader keeps, so that
// they meet where their hashes point.
TEST(ProjectReader, TextsThatComeAgainReadAsWritten)
{
    const QList<QByteArray> pool = {
        "Auto", "Autx", "Automatic", "", "K\xc3\xbchler", "K\xc3\xbchlen", "K\xc3\xbc", "\xef\xbb\xbf" "Anfang",
        "\xf0\x9f\x98\x80 Alarm", "\xf0\x9f\x98\x81 Alarm", "Area1 Unit1", "Area1 Unit2", QByteArray(1500, 'x'),
        QByteArray(1500, 'x') + "y", "Druck: Grenzwert \xc3\xbc" "berschritten", "Druck: Grenzwert \xc3\xbc" "berschritteN"};
    const auto textOf = [](const QByteArray& utf8) {
        return utf8.startsWith("\xef\xbb\xbf") ? QChar(0xFEFF) + QString::fromUtf8(utf8.mid(3)) : QString::fromUtf8(utf8);
    };
    QByteArray text = "{\"variables\": [\n";
    std::vector<std::vector<std::pair<QString, QString>>> expected; // key, text
    const int count = 3000;
    for (int i = 0; i < count; ++i) {
        text += "{\"name\": \"V" + QByteArray::number(i) + "\", \"type\": \"float\", \"properties\": {";
        std::vector<std::pair<QString, QString>> texts;
        for (int k = 0; k < 8; ++k) {
            const QByteArray s = pool.at((i + k * 5) % pool.size());
            const QByteArray number = QByteArray::number(10000 + (i * 7 + k * 13) % 10000);
            const QByteArray t = "T" + number;
            const QByteArray w = "\xc3\x9c" + number;
            text += "\"S" + QByteArray::number(k) + "\": \"" + s + "\", \"T" + QByteArray::number(k) + "\": \"" + t
                + "\", \"W" + QByteArray::number(k) + "\": \"" + w + "\", ";
            texts.emplace_back(QStringLiteral("S%1").arg(k), textOf(s));
            texts.emplace_back(QStringLiteral("T%1").arg(k), textOf(t));
            texts.emplace_back(QStringLiteral("W%1").arg(k), textOf(w));
        }
        const QByteArray u = QByteArray::number((i * 7919) % 4001 + 100000);
        text += "\"U\": \"" + u + "\"}}";
        texts.emplace_back(QStringLiteral("U"), textOf(u));
        text += i + 1 < count ? ",\n" : "\n";
        std::sort(texts.begin(), texts.end());
        expected.push_back(texts);
    }
    text += "]}\n";
    for (const std::size_t smallestPart : {std::size_t(4096), oneThread}) {
        SCOPED_TRACE(smallestPart == oneThread ? "whole" : "in parts");
        Project project;
        QString error;
        std::size_t parts = 0;
        const std::vector<char> bytes(text.begin(), text.end());
        ASSERT_TRUE(ProjectReader::read(bytes.data(), bytes.size(), project, &error, smallestPart, &parts))
            << error.toStdString();
        EXPECT_EQ(parts > 1, smallestPart != oneThread);
        ASSERT_EQ(project.variables().size(), std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const Variable& v = project.variables()[std::size_t(i)];
            std::vector<std::pair<QString, QString>> read;
            for (const vel::host::PropertyMap::Property& p : v.properties) {
                ASSERT_EQ(p.value.userType(), int(QMetaType::QString));
                ASSERT_FALSE(p.value.isNull()) << "variable " << i << ", " << p.key.toStdString();
                read.emplace_back(p.key, vel::host::PropertyMap::textOf(p.value));
            }
            std::sort(read.begin(), read.end());
            ASSERT_EQ(read, expected[std::size_t(i)]) << "variable " << i;
        }
    }
}

// A variable's own fields share their keys' texts; a field of another name
// keeps its own, however near one of them it is.
TEST(ProjectReader, OtherFieldsKeepTheirNames)
{
    const QByteArray text = R"({"variables": [{"name": "a", "type": "float", "": 1, "n": 2, "nam": 3, "names": 4,
        "typ": 5, "Type": 6, "alarmin": 7, "propertie": 8, "alarming": true, "properties": {"name": 9}}]})";
    Project project;
    QString error;
    ASSERT_TRUE(ProjectReader::read(text.constData(), std::size_t(text.size()), project, &error)) << error.toStdString();
    const Variable& v = project.variables()[0];
    EXPECT_EQ(v.extra.keys().join(' ').toStdString(), " Type alarmin n nam names propertie typ");
    EXPECT_EQ(v.properties.value(QStringLiteral("name")), QJsonValue(9));
    EXPECT_TRUE(v.alarming);
}
