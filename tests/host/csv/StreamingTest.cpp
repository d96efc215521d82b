#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"
#include "project/Project.h"
#include "app/TerminalProgress.h"
#include "projectfile/ProjectFile.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cstdio>

using vel::host::Csv;
using vel::host::CsvFormat;
using vel::host::CsvReader;
using vel::host::CsvWriter;
using vel::host::Project;
using vel::host::ProjectFile;

namespace {

// Fields that need quoting, line breaks inside quotes, multi-byte text: enough
// records that many of them straddle the reader's chunks.
QStringList trickyRecord(int i)
{
    return {QStringLiteral("Var%1").arg(i), QStringLiteral("a,b"), QStringLiteral("a;b"), QStringLiteral("say \"hi\""),
            QStringLiteral("two\nlines\r\nand three"), QStringLiteral("\u00dcberdruck %1").arg(i), QString(),
            QString(i % 7, QLatin1Char('x')), QStringLiteral("\"\u00c4\" \u201e\u00fc\u201c;, \"")};
}

// Both forms a file is written in: the other form's separator is plain text,
// and the byte-order mark is no part of the first record.
TEST(CsvStream, RecordsReadBackWithTheirLinesAcrossChunks)
{
    CsvFormat semicolon;
    semicolon.separator = QLatin1Char(';');
    semicolon.byteOrderMark = true;
    for (const CsvFormat& format : {CsvFormat(), semicolon}) {
        SCOPED_TRACE(format.separator.toLatin1());
        constexpr int count = 5000;
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            CsvWriter writer(&buffer, format);
            for (int i = 0; i < count; ++i)
                writer.writeRecord(trickyRecord(i));
            ASSERT_TRUE(writer.flush());
        }
        ASSERT_GT(bytes.size(), 4 * 65536);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), format.byteOrderMark);

        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CsvReader reader(&buffer, format.separator);
        Csv::Record record;
        int line = 1;
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(reader.next(&record)) << i << ": " << reader.errorString().toStdString();
            ASSERT_EQ(record.fields, trickyRecord(i)) << i;
            ASSERT_EQ(record.line, line) << i;
            line += 3; // the record's own end and the two breaks inside its fifth field
        }
        EXPECT_FALSE(reader.next(&record));
        EXPECT_TRUE(reader.errorString().isEmpty());
    }
}

// A record written cell by cell, each cell as its kind asks, is the record of
// Csv's whole cells written at once: in both forms, plain cells or not.
TEST(CsvStream, CellsByKindAreTheWholeCellsOfCsv)
{
    const QString cells[] = {
        QStringLiteral("plain"), QString(), QStringLiteral("=1+2"), QStringLiteral("+49"), QStringLiteral("-5.5"),
        QStringLiteral("@home"), QStringLiteral("\tTab"), QStringLiteral("\rReturn"), QStringLiteral("'quoted"),
        QStringLiteral("12.5"), QStringLiteral("1.000.5"), QStringLiteral("a,b.c"), QStringLiteral("a;b.c"),
        QStringLiteral("say \"hi\""), QStringLiteral("-\"x\""), QStringLiteral("two\nlines"),
        QStringLiteral("=\u00dcber 80.5 \u00b0C"), QStringLiteral("\u00fc.1"), QStringLiteral("x="),
    };
    CsvFormat semicolon;
    semicolon.separator = QLatin1Char(';');
    for (const CsvFormat& format : {CsvFormat(), semicolon}) {
        SCOPED_TRACE(format.separator.toLatin1());
        QByteArray byCell, whole;
        QBuffer cellBuffer(&byCell);
        cellBuffer.open(QIODevice::WriteOnly);
        QBuffer wholeBuffer(&whole);
        wholeBuffer.open(QIODevice::WriteOnly);
        CsvWriter cellWriter(&cellBuffer, format);
        CsvWriter wholeWriter(&wholeBuffer, format);
        for (const QString& cell : cells) {
            cellWriter.writeTextCell(cell);
            cellWriter.writeDecimalCell(cell);
            cellWriter.writeCell(cell);
            cellWriter.endRecord();
            wholeWriter.writeRecord({Csv::cellOf(cell), Csv::decimalCell(cell, format), cell});
        }
        cellWriter.endRecord(); // an empty record
        wholeWriter.writeRecord({});
        ASSERT_TRUE(cellWriter.flush());
        ASSERT_TRUE(wholeWriter.flush());
        EXPECT_EQ(byCell.toStdString(), whole.toStdString());
        EXPECT_TRUE(whole.contains("'=1+2")) << whole.toStdString();
        EXPECT_EQ(whole.contains("12,5"), format.decimalComma()) << whole.toStdString();
    }
}

TEST(CsvStream, AByteOrderMarkAndBlankLinesAreSkipped)
{
    QByteArray bytes("\xEF\xBB\xBF" "a,b\r\n\r\n\nc,\"\"\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer);
    Csv::Record record;
    ASSERT_TRUE(reader.next(&record));
    EXPECT_EQ(record.fields, QStringList({"a", "b"}));
    ASSERT_TRUE(reader.next(&record));
    EXPECT_EQ(record.fields, QStringList({"c", ""}));
    EXPECT_EQ(record.line, 4);
    EXPECT_FALSE(reader.next(&record));
}

// The reader fills the record it is given again: a shorter record leaves
// nothing of a longer one, and a copy the caller kept stays as it was read.
TEST(CsvStream, ARecordReadIntoAgainKeepsNothingOfTheLast)
{
    QByteArray bytes("Tank,HiHi,95,,x\r\n\xc3\x9c" "ber,\"a,b\"\r\nlong text here\r\n,\r\n");
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CsvReader reader(&buffer);
    Csv::Record record;
    ASSERT_TRUE(reader.next(&record));
    const Csv::Record first = record;
    const QStringList expected[] = {{QStringLiteral("\u00dcber"), QStringLiteral("a,b")},
                                    {QStringLiteral("long text here")},
                                    {QString(), QString()}};
    for (const QStringList& fields : expected) {
        ASSERT_TRUE(reader.next(&record));
        EXPECT_EQ(record.fields, fields);
    }
    EXPECT_EQ(record.line, 4);
    EXPECT_FALSE(reader.next(&record));
    EXPECT_EQ(first.fields, QStringList({"Tank", "HiHi", "95", "", "x"}));
    EXPECT_EQ(first.line, 1);
}

// What the writer puts out reads back as the same values, and writing that again
// gives the same bytes.
TEST(ProjectJson, WrittenValuesReadBackUnchanged)
{
    const QByteArray original = R"({
        "format": "alarming-project", "zeta": [1, [2, []], {}], "aaa": {"n": null},
        "variables": [{
            "name": "a\u0000b", "type": "float", "alarming": true, "extra": {"deep": [true, false, null]},
            "properties": {
                "ctl": "\u0001\u001f\t\b\f\r\n", "quote": "\"\\/", "text": "\u00dc\u4e2d\ud83d\ude00",
                "small": 1.5e-7, "tenth": 0.1, "big": 1e300, "negativeZero": -0, "whole": 9007199254740993,
                "nan": "NaN", "k\u0000ey": 1, "k\u0007ey": [1.25, "x"], "empty": {}
            }
        }, {"name": "b", "type": "bool"}]
    })";
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, original, &error)) << error.toStdString();
    const QByteArray written = ProjectFile::toJson(project);

    const QJsonObject expected = QJsonDocument::fromJson(original).object(); // no defaults added
    EXPECT_EQ(QJsonDocument::fromJson(written).toJson().toStdString(), QJsonDocument(expected).toJson().toStdString());

    Project again;
    ASSERT_TRUE(ProjectFile::parse(again, written, &error)) << error.toStdString();
    EXPECT_EQ(ProjectFile::toJson(again), written);
}

// Keys with a NUL (escaped: raw ones are refused) must sort the same as read
// from a file and as read from the host's own writing; written twice, the file
// must not change.
TEST(ProjectJson, KeysWithANulWriteTheSameTwice)
{
    QByteArray original = R"({"variables": [{"name": "a", "type": "float", "properties": {
        "Alarming:LoLo:Name": "dry", "Al@rming:LoLo:Limit": 5, "Alarming:LoLo:Deadband": 0.01,
        "Al@@@arming:Lo:AckType": "Auto", "Alarming:Lo:Area": "x"}, "ex@tra": 1, "extra": 2}], "r@oot": 3})";
    original.replace("@", "\\u0000");
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::parse(project, original, &error)) << error.toStdString();
    const QByteArray written = ProjectFile::toJson(project);
    Project again;
    ASSERT_TRUE(ProjectFile::parse(again, written, &error)) << error.toStdString();
    EXPECT_EQ(ProjectFile::toJson(again), written);
    EXPECT_EQ(project.variables()[0].properties.size(), 5);
}

TEST(TerminalProgressLine, NothingWhenTheOutputIsNotATerminal)
{
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    {
        vel::host::TerminalProgress progress(QStringLiteral("Importing"), file);
        EXPECT_TRUE(progress.report(0, 10));
        EXPECT_TRUE(progress.report(10, 10));
    }
    EXPECT_EQ(std::ftell(file), 0L);
    std::fclose(file);
}

// Only the file's first three bytes can be its byte-order mark: the same
// character where the reader's 64 KiB buffer ends or the next one begins is
// text, in the field it stands in.
TEST(CsvStream, AByteOrderMarkPastTheFirstBufferIsText)
{
    constexpr int bufferSize = 1 << 16;
    const QByteArray mark("\xEF\xBB\xBF");
    const QString feff(QChar(0xFEFF));
    for (const int at : {bufferSize - 3, bufferSize - 2, bufferSize - 1, bufferSize, bufferSize + 1}) {
        SCOPED_TRACE(at);
        const QByteArray before(at - 3, 'a');
        const QString text = QString::fromLatin1(before);
        const struct
        {
            QByteArray bytes;
            QVector<QStringList> records;
        } cases[] = {
            {before + ",xy" + mark + "z\r\n", {{text, "xy" + feff + "z"}}},
            {before + "xyz" + mark + ",z\r\n", {{text + "xyz" + feff, "z"}}},
            {before + ",\"x" + mark + "\"\r\n", {{text, "x" + feff}}},
        };
        for (const auto& c : cases) {
            QByteArray bytes = c.bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            CsvReader reader(&buffer);
            Csv::Record record;
            for (const QStringList& fields : c.records) {
                ASSERT_TRUE(reader.next(&record)) << reader.errorString().toStdString();
                EXPECT_EQ(record.fields, fields);
            }
            EXPECT_FALSE(reader.next(&record));
            EXPECT_TRUE(reader.errorString().isEmpty());
        }
    }
}

// A line of only an empty quoted field is a record of one empty field, not a
// blank line: an import must see it (and refuse it) rather than skip it.
TEST(CsvStream, ALineOfOnlyTwoQuotesIsARecord)
{
    const struct
    {
        QByteArray bytes;
        QVector<QStringList> records;
        QVector<int> lines;
    } cases[] = {
        {"a,b\r\n\"\"\r\nc\r\n", {{"a", "b"}, {""}, {"c"}}, {1, 2, 3}},
        {"\"\"\n\n\"\"", {{""}, {""}}, {1, 3}},
        {"a\r\n\r\n\"\"\r\n", {{"a"}, {""}}, {1, 3}},
        {"\"\",\"\"\r\n", {{"", ""}}, {1}},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        CsvReader reader(&buffer);
        Csv::Record record;
        for (int i = 0; i < c.records.size(); ++i) {
            ASSERT_TRUE(reader.next(&record)) << c.bytes.constData();
            EXPECT_EQ(record.fields, c.records[i]) << c.bytes.constData();
            EXPECT_EQ(record.line, c.lines[i]) << c.bytes.constData();
        }
        EXPECT_FALSE(reader.next(&record)) << c.bytes.constData();
    }
}

} // namespace
