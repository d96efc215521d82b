#include "csv/Csv.h"

#include <QString>

#include <gtest/gtest.h>

#include <string>

using vel::host::Csv;

namespace {

// Every byte of a field is kept, a NUL as much as any: Qt 5 and Qt 6 read the same.
TEST(CsvRead, ANulIsPartOfTheText)
{
    const QByteArray bytes = QByteArray("a@b,\"c@\",@\r\n").replace('@', '\0');
    QVector<Csv::Record> records;
    QString error;
    ASSERT_TRUE(Csv::read(bytes, &records, &error)) << error.toStdString();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].fields,
              QStringList({QString::fromUtf8("a\0b", 3), QString::fromUtf8("c\0", 2), QString(QChar(0))}));
}

struct Utf8Case
{
    const char* field;
    bool utf8;
};

// UTF-8 as RFC 3629 has it; anything else is refused, never read as U+FFFD.
TEST(CsvRead, OnlyUtf8IsRead)
{
    const Utf8Case cases[] = {
        {"\xc3\x9c" "ber", true},           // Ü
        {"\xe2\x89\xa5 95", true},          // ≥
        {"\xf0\x9f\x98\x80", true},         // a character past the BMP
        {"\xf4\x8f\xbf\xbf", true},         // U+10FFFF, the last
        {"\xef\xbf\xbd", true},             // U+FFFD as the file has it is a character
        {"\xfc" "ber", false},              // Latin-1
        {"\x80", false},                    // a lone continuation
        {"\xc0\xaf", false},                // overlong
        {"\xe0\x9f\xbf", false},            // overlong in three
        {"\xed\xa0\x80", false},            // a surrogate
        {"\xf4\x90\x80\x80", false},        // past U+10FFFF
        {"\xf5\x80\x80\x80", false},
        {"\xe2\x89", false},                // cut short at the field's end
        {"\xe2\x89" "a", false},            // cut short inside
    };
    for (const Utf8Case& c : cases) {
        for (const bool quoted : {false, true}) {
            SCOPED_TRACE(std::string(c.field) + (quoted ? " quoted" : ""));
            const QByteArray field = quoted ? QByteArray("\"") + c.field + "\"" : QByteArray(c.field);
            QVector<Csv::Record> records;
            QString error;
            EXPECT_EQ(Csv::read("a,b\r\nx," + field + ",y\r\n", &records, &error), c.utf8);
            if (c.utf8) {
                ASSERT_EQ(records.size(), 2);
                EXPECT_EQ(records[1].fields[1], QString::fromUtf8(c.field));
            } else {
                EXPECT_EQ(error, "line 2, column 2: the text is not UTF-8");
            }
        }
    }
}

// Every fault names its line and the column (the field, counted from 1) it is in.
TEST(CsvRead, FaultsNameLineAndColumn)
{
    const struct
    {
        const char* bytes;
        const char* error;
    } cases[] = {
        {"a,b\r\nx,y\"z\r\n", "line 2, column 2: a quote inside a field that is not quoted"},
        {"a,b\r\nx,\"y\"z\r\n", "line 2, column 2: text after the closing quote of a field"},
        {"a,b\r\n\"x\ny\",\"z\r\n", "line 2, column 2: a quoted field is not closed"},
        {"a,b\r\n\"x\ny\",\"z\"q\r\n", "line 3, column 2: text after the closing quote of a field"},
        {"a,b\r\n\"x\ny\",z,\xff\r\n", "line 2, column 3: the text is not UTF-8"},
    };
    for (const auto& c : cases) {
        QVector<Csv::Record> records;
        QString error;
        EXPECT_FALSE(Csv::read(c.bytes, &records, &error)) << c.bytes;
        EXPECT_EQ(error, c.error) << c.bytes;
    }
}

} // namespace
