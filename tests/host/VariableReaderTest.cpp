/*
 * Holds a reader of a single variable's JSON text against Qt's own parser. Where the reader
 * accepts a text, its name, type, flag, properties and leftover keys must equal what QJsonDocument
 * finds in it. Where it cannot promise that, it must return false, and for some valid JSON it does
 * so too. Both tests pass their texts through one helper that turns a byte array into the pointer
 * range the reader takes.
 */
#include "host/VariableReader.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <cmath>

using vel::host::PropertyMap;
using vel::host::Variable;
using vel::host::VariableReader;

namespace {

// The second pointer is one past the last byte, so an empty text gives an empty range. The bytes
// stay alive for the call, even when the argument was converted from a plain char pointer.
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
    };
    for (const char* text : texts) {
        Variable fast;
        ASSERT_TRUE(readText(text, &fast)) << text;
        const QJsonObject object = QJsonDocument::fromJson(text).object();
        EXPECT_EQ(fast.name, object.value("name").toString()) << text;
        EXPECT_EQ(fast.type, object.value("type").toString()) << text;
        EXPECT_EQ(fast.alarming, object.value("alarming").toBool(false)) << text;
        EXPECT_EQ(fast.properties, PropertyMap::fromObject(object.value("properties").toObject())) << text;
        // The map is compared in both directions: built from Qt's object above, and turned back
        // into one here.
        EXPECT_EQ(fast.properties.toObject(), object.value("properties").toObject()) << text;
        // Keys the reader has no field for must be kept, null values included: in the last text
        // these are description, note and flag.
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
    // Several of these are valid JSON: texts outside ASCII, escaped or not, nested objects and
    // lists, repeated keys. 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, and
    // 1e400 is beyond its range. Others are well formed but no variable, with an empty or absent
    // name, an unknown type or a flag that is not a bool.
    const char* texts[] = {
        R"({"name": "\u00fc", "type": "float"})",
        "{\"name\": \"\xc3\xbc\", \"type\": \"float\"}",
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
        // Only the result is checked; what a declined read leaves in the variable is not laid down
        // here.
        Variable v;
        EXPECT_FALSE(readText(text, &v)) << text;
    }
}

} // namespace
