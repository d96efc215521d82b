#include "projectfile/JsonWriter.h"

#include <QJsonValue>

#include <gtest/gtest.h>

#include <limits>

using vel::host::JsonWriter;

namespace {

// Through a QJsonValue, as any value, or through the writer's own overload.
template <typename Value>
QByteArray written(const Value& value)
{
    JsonWriter writer;
    writer.value(value);
    return writer.text();
}

QByteArray writtenAsJson(const QJsonValue& value)
{
    return written(value);
}

TEST(JsonWriter, TextsAreEscapedAsJsonHasThem)
{
    const struct
    {
        QString text;
        QByteArray json;
    } cases[] = {
        {QString(), R"("")"},
        {QStringLiteral("Tank 1/high"), R"("Tank 1/high")"},
        {QStringLiteral("say \"hi\" \\ back"), R"("say \"hi\" \\ back")"},
        {QStringLiteral("a\b\f\n\r\tz"), R"("a\b\f\n\r\tz")"},
        {QStringLiteral("del\x7f"), "\"del\x7f\""},
        {QStringLiteral("\u00dcberdruck"), "\"\xc3\x9c" "berdruck\""},
        // Outside the BMP: a surrogate pair in UTF-16, four bytes in UTF-8.
        {QString::fromUtf8("\xf0\x9f\x98\x80 up"), "\"\xf0\x9f\x98\x80 up\""},
        {QString::fromUtf8("\xc3\x9c\n\"\x01\xe2\x82\xac"), "\"\xc3\x9c\\n\\\"\\u0001\xe2\x82\xac\""},
        // A lone surrogate as QString::toUtf8 has it: the reader refuses it escaped.
        {QString(QChar(0xD800)) + QStringLiteral("high"), "\"?high\""},
        {QStringLiteral("low \u00fc") + QChar(0xDC00), "\"low \xc3\xbc?\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.text), c.json) << c.text.toStdString();
        EXPECT_EQ(writtenAsJson(c.text), c.json) << c.text.toStdString();
    }
    for (const bool on : {false, true})
        EXPECT_EQ(written(on), writtenAsJson(on));

    // Every control character, alone and inside ASCII and non-ASCII text.
    const char* const shortForms[] = {"\\b", "\\t", "\\n", nullptr, "\\f", "\\r"};
    for (char16_t control = 0; control < 0x20; ++control) {
        const char* shortForm = control >= 8 && control <= 13 ? shortForms[control - 8] : nullptr;
        const QByteArray escaped = shortForm ? QByteArray(shortForm)
                                             : QByteArray("\\u00") + QByteArray::number(int(control), 16).rightJustified(2, '0');
        const QString text = QStringLiteral("x") + QChar(control) + QStringLiteral("y");
        EXPECT_EQ(writtenAsJson(text), "\"x" + escaped + "y\"") << int(control);
        EXPECT_EQ(writtenAsJson(QStringLiteral("\u00e4") + text), "\"\xc3\xa4x" + escaped + "y\"") << int(control);
    }
}

TEST(JsonWriter, NumbersAreTheShortestThatReadBack)
{
    const struct
    {
        double number;
        QByteArray json;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {95, "95"},
        {-7, "-7"},
        {99999, "99999"},
        {-99999, "-99999"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {-2.25, "-2.25"},
        {99999.5, "99999.5"},
        {1e-7, "1e-07"},
        {4294967295.0, "4294967295"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writtenAsJson(c.number), c.json) << c.number;
    // Whole numbers a double holds exactly are their digits in every Qt
    // version (Qt 5's shortest form wrote 1e+06), others the shortest form.
    const struct
    {
        double number;
        const char* json;
    } large[] = {
        {1e5, "100000"},
        {-1e5, "-100000"},
        {1e6, "1000000"},
        {123456, "123456"},
        {1e15, "1000000000000000"},
        {123456.5, "123456.5"},
        {9007199254740991.0, "9007199254740991"},
        {-9007199254740991.0, "-9007199254740991"},
        {9007199254740992.0, "9007199254740992"},
        {1e300, "1e+300"},
        {0.0001, "1e-04"}, // shorter than 0.0001
        {1e-5, "1e-05"},
    };
    for (const auto& c : large)
        EXPECT_EQ(writtenAsJson(c.number), c.json) << c.number;
}

TEST(JsonWriter, DeepLevelsAreIndentedByFourSpacesEach)
{
    constexpr int depth = 20;
    JsonWriter writer;
    for (int level = 0; level < depth; ++level)
        writer.beginArray();
    writer.value(true);
    for (int level = 0; level < depth; ++level)
        writer.endArray();
    QByteArray expected;
    for (int level = 0; level < depth; ++level)
        expected += (level ? "\n" + QByteArray(4 * level, ' ') : QByteArray()) + '[';
    expected += "\n" + QByteArray(4 * depth, ' ') + "true";
    for (int level = depth - 1; level >= 0; --level)
        expected += "\n" + QByteArray(4 * level, ' ') + ']';
    EXPECT_EQ(writer.text(), expected);
}

// Keys are written once and then copied: a key must come out as its text is
// now, when the same text is used again, changed in place or made anew.
TEST(JsonWriter, KeysAreWrittenAsTheyAreNow)
{
    JsonWriter writer;
    QString reused = QStringLiteral("Alarm.Hi:Name");
    reused.detach(); // a text with storage of its own
    writer.beginObject();
    writer.key(reused);
    writer.value(QJsonValue(1));
    writer.key(reused);
    writer.value(QJsonValue(2));
    reused[6] = QLatin1Char('L'); // in place: nothing else has the text now
    writer.key(reused);
    writer.value(QJsonValue(3));
    reused.chop(1); // the same storage, shorter
    writer.key(reused);
    writer.value(QJsonValue(4));
    for (int i = 0; i < 2; ++i) {
        writer.key(QString::fromUtf8("Alarm.Hi:\"\xc3\xa4\""));
        writer.value(QJsonValue(5 + i));
    }
    writer.key(QString::fromRawData(reused.constData(), 5)); // no storage of its own
    writer.value(QJsonValue(7));
    writer.endObject();
    EXPECT_EQ(writer.text(), QByteArray("{\n"
                             "    \"Alarm.Hi:Name\": 1,\n"
                             "    \"Alarm.Hi:Name\": 2,\n"
                             "    \"Alarm.Li:Name\": 3,\n"
                             "    \"Alarm.Li:Nam\": 4,\n"
                             "    \"Alarm.Hi:\\\"\xc3\xa4\\\"\": 5,\n"
                             "    \"Alarm.Hi:\\\"\xc3\xa4\\\"\": 6,\n"
                             "    \"Alarm\": 7\n"
                             "}"));
}

} // namespace
