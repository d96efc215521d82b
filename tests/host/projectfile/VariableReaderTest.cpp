#include "projectfile/VariableReader.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <cmath>

using vel::host::PropertyMap;
using vel::host::Variable;
using vel::host::VariableReader;

namespace {

bool readText(const QByteArray& text, Variable* out)
{
    return VariableReader::read(text.constData(), text.constData() + text.size(), out);
}

// What it reads must be what Qt's parser reads from the same text.
TEST(VariableReader, ReadsWhatQtsParserReads)
{
    const char* texts[] = {
        R"({"name": "a", "type": "float", "alarming": true, "properties": {"b": 1, "a": "x"}})",
        R"( { "type" : "bool" ,"name":"b c" , "properties" : { } } )",
        R"({"name": "q \" \\ \/ \b \f \n \r \t", "type": "int8", "alarming": false})",
        R"({"name": "n", "type": "double", "description": "kept", "note": 5, "flag": null, "properties": {
            "zero": 0, "negativeZero": -0, "small": 1.5e-7, "tenth": 0.1, "big": 1E300, "neg": -12.25e+3,
            "whole": 9007199254740991, "minus": -9007199254740991, "t": true, "f": false, "z": null, "s": ""}})",
        // UTF-8 of two, three and four bytes, in a name, a key, a value, beside escapes.
        "{\"name\": \"\xc3\x9c" "berdruck\", \"type\": \"float\", \"properties\": {"
        "\"Alarm.Hi:Description\": \"5 \xc2\xb0" "C \xe2\x89\xa5 \xf0\x9f\x94\xa5\\n\", "
        "\"\xe6\xb0\xb4\xe4\xbd\x8d\": \"\xef\xbf\xbd\xee\x80\x80\xf4\x8f\xbf\xbd\"}}",
        // The same as escapes, as Python's json module writes them, beside raw UTF-8.
        R"({"name": "\u00dcberdruck \u00fc", "type": "float", "properties": {"Alarm.Hi:Description":
            "5 \u00b0C \u2265 \ud83d\udd25 \u0041\u007f", "\u6c34\u4f4d": "\uFFFD\ue000\udbff\udffd"}})",
        "{\"name\": \"\\u00e4 \xc3\xa4\", \"type\": \"bool\"}",
    };
    for (const char* text : texts) {
        Variable fast;
        ASSERT_TRUE(readText(text, &fast)) << text;
        const QJsonObject object = QJsonDocument::fromJson(text).object();
        EXPECT_EQ(fast.name, object.value("name").toString()) << text;
        EXPECT_EQ(fast.type, object.value("type").toString()) << text;
        EXPECT_EQ(fast.alarming, object.value("alarming").toBool(false)) << text;
        EXPECT_EQ(fast.properties, PropertyMap::fromObject(object.value("properties").toObject())) << text;
        EXPECT_EQ(fast.properties.toObject(), object.value("properties").toObject()) << text;
        QJsonObject extra = object;
        for (const char* known : {"name", "type", "alarming", "properties"})
            extra.remove(known);
        EXPECT_EQ(fast.extra, extra) << text;
    }
    // A zero's sign, which == does not see; -0 is a whole number to Qt's parser.
    const QByteArray zeros = R"({"name": "a", "type": "float", "properties": {"i": -0, "d": -0.0}})";
    Variable v;
    ASSERT_TRUE(readText(zeros, &v));
    const QJsonObject qt = QJsonDocument::fromJson(zeros).object().value("properties").toObject();
    for (const char* key : {"i", "d"})
        EXPECT_EQ(std::signbit(v.properties.value(QLatin1String(key)).toDouble()), std::signbit(qt.value(key).toDouble()))
            << key;
}

// What it does not read as Qt's parser would, or what is no variable, it leaves to that parser.
TEST(VariableReader, DeclinesAnythingElse)
{
    const char* texts[] = {
        // Escapes of control characters, lone surrogates, noncharacters, short ones.
        R"({"name": "\u0000", "type": "float"})",
        R"({"name": "a\u001f", "type": "float"})",
        R"({"name": "\ud83d", "type": "float"})",
        R"({"name": "\ud83dx", "type": "float"})",
        R"({"name": "\ud83d\u0041", "type": "float"})",
        R"({"name": "\ude00", "type": "float"})",
        R"({"name": "\uffff", "type": "float"})",
        R"({"name": "\u12", "type": "float"})",
        R"({"name": "\u12g4", "type": "float"})",
        // UTF-8 that is not well-formed, or a noncharacter: Qt's parser decides.
        "{\"name\": \"\xc0\x80\", \"type\": \"float\"}",     // overlong
        "{\"name\": \"\xe0\x9f\xbf\", \"type\": \"float\"}", // overlong
        "{\"name\": \"\xed\xa0\x80\", \"type\": \"float\"}", // a surrogate
        "{\"name\": \"\xf4\x90\x80\x80\", \"type\": \"float\"}", // past U+10FFFF
        "{\"name\": \"\xc3\", \"type\": \"float\"}",         // cut short
        "{\"name\": \"\xe2\x82\", \"type\": \"float\"}",
        "{\"name\": \"\x80\", \"type\": \"float\"}",         // a lone continuation
        "{\"name\": \"\xef\xbf\xbf\", \"type\": \"float\"}", // noncharacters
        "{\"name\": \"\xef\xb7\x90\", \"type\": \"float\"}",
        "{\"name\": \"a\xff\", \"type\": \"float\"}",
        R"({"name": "a", "type": "float", "properties": {"o": {"x": 1}}})",
        R"({"name": "a", "type": "float", "properties": {"l": [1]}})",
        R"({"name": "a", "type": "float", "extra": [1]})",
        R"({"name": "a", "type": "float", "properties": {"k": 1, "k": 2}})",
        R"({"name": "a", "name": "b", "type": "float"})",
        R"({"name": "a", "type": "float", "note": 1, "note": 2})",
        R"({"name": "a", "type": "float", "properties": {"k": 9007199254740993}})",
        R"({"name": "a", "type": "float", "properties": {"k": 1e400}})",
        R"({"name": "a", "type": "float", "properties": {"k": 01}})",
        R"({"name": "a", "type": "float", "properties": {"k": 1.}})",
        R"({"name": "a", "type": "float", "properties": {"k": -}})",
        R"({"name": "a", "type": "float", "properties": {"k": tru}})",
        R"({"name": "a", "type": "float"} x)",
        R"({"name": "a", "type": "float",})",
        R"({"name": "a", "type": "float")",
        R"({"name": "", "type": "float"})",
        R"({"type": "float"})",
        R"({"name": "a", "type": "quaternion"})",
        R"({"name": "a", "type": "float", "alarming": "yes"})",
        R"({"name": "a\x", "type": "float"})",
        R"([])",
        "",
    };
    for (const char* text : texts) {
        Variable v;
        EXPECT_FALSE(readText(text, &v)) << text;
    }
}

// Each length of UTF-8 at its first and last character, raw and as escapes,
// is read as that character; a noncharacter and a sequence whose last byte is
// no continuation are left to Qt's parser.
TEST(VariableReader, ReadsUtf8AtTheBoundariesOfItsLengths)
{
    const struct
    {
        const char* name; // the JSON text of the name, quotes left out
        char32_t code;    // 0: declined
    } cases[] = {
        {"\xc2\x80", 0x80},          {"\\u0080", 0x80},
        {"\xdf\xbf", 0x7FF},         {"\\u07ff", 0x7FF},
        {"\xe0\xa0\x80", 0x800},     {"\\u0800", 0x800},
        {"\xef\xbf\xbd", 0xFFFD},    {"\\ufffd", 0xFFFD},
        {"\xef\xbf\xbf", 0},         {"\\uffff", 0}, // U+FFFF, a noncharacter
        {"\xf0\x90\x80\x80", 0x10000}, {"\\ud800\\udc00", 0x10000},
        {"\xf4\x8f\xbf\xbd", 0x10FFFD}, {"\\udbff\\udffd", 0x10FFFD},
        {"\xe2\x82\x41x", 0},        {"\xe2\x82\xc2\xa0", 0}, // broken in the third byte
        {"\xe0\xa0\x7f", 0},         {"\xef\xbf\xc0", 0},
    };
    for (const auto& c : cases) {
        const QByteArray text = QByteArray("{\"name\": \"a") + c.name + "b\", \"type\": \"float\"}";
        Variable v;
        const bool read = readText(text, &v);
        EXPECT_EQ(read, c.code != 0) << testing::PrintToString(std::string(c.name));
        if (read && c.code) {
            EXPECT_EQ(v.name, QLatin1String("a") + QString::fromUcs4(&c.code, 1) + QLatin1String("b"))
                << testing::PrintToString(std::string(c.name));
        }
    }
}

} // namespace
