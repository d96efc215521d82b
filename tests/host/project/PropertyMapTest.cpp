#include "project/PropertyMap.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using vel::host::PropertyMap;

namespace {

QStringList keysOf(const PropertyMap& map)
{
    QStringList keys;
    for (const PropertyMap::Property& p : map)
        keys << p.key;
    return keys;
}

// Copies share their properties: a change to one must not show in another,
// whichever way it is made.
TEST(PropertyMap, ACopyKeepsWhatItHadWhenTheOtherChanges)
{
    const PropertyMap original = PropertyMap::fromObject(
        QJsonDocument::fromJson(R"({"a": 1, "b": "two", "c": true, "d": null})").object());
    const QJsonObject was = original.toObject();
    const struct
    {
        const char* change;
        void (*apply)(PropertyMap&);
    } cases[] = {
        {"insert a new key", [](PropertyMap& m) { m.insert("aa", 5); }},
        {"insert over a key", [](PropertyMap& m) { m.insert("b", "three"); }},
        {"replace", [](PropertyMap& m) { m.replace(m.find(QLatin1String("c")), false); }},
        {"remove", [](PropertyMap& m) { m.remove("a"); }},
        {"squeeze", [](PropertyMap& m) { m.squeeze(); }},
    };
    for (const auto& c : cases) {
        PropertyMap copy = original;
        c.apply(copy);
        EXPECT_EQ(original.toObject(), was) << c.change;
        EXPECT_EQ(original.size(), 4) << c.change;
    }
    PropertyMap copy = original;
    copy.insert("b", "three");
    EXPECT_EQ(copy.value(QLatin1String("b")), QJsonValue("three"));
    EXPECT_NE(copy, original);
}

// The file writes members by their UTF-16 text, and the map is written in its
// own order; keys past Latin-1 and past the BMP must be found all the same.
TEST(PropertyMap, KeysAreInTheOrderTheFileHasThem)
{
    const QStringList keys = {QStringLiteral("z"), QString::fromUtf8("\xc3\xa4"), QString::fromUtf8("\xef\xbc\xa1"),
                              QString::fromUtf8("\xf0\x9d\x84\x9e"), QStringLiteral("A"), QStringLiteral("a:b"),
                              QStringLiteral("a"), QString()};
    PropertyMap map;
    for (const QString& key : keys)
        map.insert(key, key);
    QStringList sorted = keys;
    std::sort(sorted.begin(), sorted.end()); // QString's operator<: UTF-16 code units
    EXPECT_EQ(keysOf(map), sorted);
    for (const QString& key : keys)
        EXPECT_EQ(map.value(key), QJsonValue(key)) << key.toStdString();
    EXPECT_EQ(map.value(QLatin1String("\xe4")), QJsonValue(QString::fromUtf8("\xc3\xa4")));
    EXPECT_TRUE(map.contains(QLatin1String("a:b")));
    EXPECT_FALSE(map.contains(QLatin1String("a:")));
    EXPECT_FALSE(map.contains(QLatin1String("a:bc")));
}

// A value reads back as the JSON it was, and two values are the same only with
// the same JSON type (QVariant's own == takes true for 1).
TEST(PropertyMap, ValuesKeepTheirJsonType)
{
    const QJsonValue values[] = {true, false, 1.0, 0.0, -0.0, 1e300, QStringLiteral("1"), QString(),
                                 QJsonValue(QJsonValue::Null), QJsonArray{1, "x"}, QJsonObject{{"a", 1}}};
    for (const QJsonValue& a : values) {
        EXPECT_EQ(PropertyMap::jsonOf(PropertyMap::valueOf(a)), a) << a.toVariant().toString().toStdString();
        for (const QJsonValue& b : values) {
            const bool sameJson = a.type() == b.type() && a == b;
            EXPECT_EQ(PropertyMap::same(PropertyMap::valueOf(a), PropertyMap::valueOf(b)), sameJson)
                << a.toVariant().toString().toStdString() << " " << b.toVariant().toString().toStdString();
        }
    }
}

// Keys are hashed a word at a time: a key must be found by its Latin-1 form
// and by its text whatever its length, and a text past Latin-1 whose low
// bytes spell another key is not that key.
TEST(PropertyMap, KeysOfEveryLengthAreFoundInBothForms)
{
    PropertyMap map;
    std::vector<QByteArray> keys;
    for (int length = 0; length <= 40; ++length) {
        QByteArray key(length, 'k');
        if (length > 0)
            key[length - 1] = char('a' + length % 26); // differs from the next key in its last byte
        keys.push_back(key);
        map.insert(PropertyMap::sharedKey(QString::fromLatin1(key)), length);
    }
    for (std::size_t length = 0; length < keys.size(); ++length) {
        const QByteArray& key = keys[length];
        const QLatin1String latin1(key.constData(), key.size());
        EXPECT_EQ(map.value(latin1), QJsonValue(int(length))) << key.constData();
        EXPECT_EQ(map.value(QString::fromLatin1(key)), QJsonValue(int(length))) << key.constData();
        bool found = false;
        EXPECT_EQ(map.lowerBound(latin1, &found)->key, QString::fromLatin1(key));
        EXPECT_TRUE(found);
        EXPECT_EQ(PropertyMap::sharedKey(latin1), PropertyMap::sharedKey(QString::fromLatin1(key)));
    }
    const QString pastLatin1 = QStringLiteral("Alarm.HiHi:Name") + QChar(0x0161); // low byte 'a'
    map.insert(pastLatin1, "text");
    EXPECT_FALSE(map.contains(QLatin1String("Alarm.HiHi:Namea")));
    EXPECT_EQ(map.value(pastLatin1), QJsonValue("text"));
}

// A new key goes where QString's order has it, however long the beginning it
// shares with the keys there, also beside keys past Latin-1.
TEST(PropertyMap, NewKeysGoWhereTheTextOrderHasThem)
{
    const QString past = QString(QChar(0x0100));
    const QStringList texts = {
        QStringLiteral("Alarm.HiHi:Enabled"), QStringLiteral("Alarm.HiHi:Name"), QStringLiteral("Alarm.HiHi:"),
        QStringLiteral("Alarm.HiHi:Enabled2"), QStringLiteral("Alarm.Hi:Enabled"), QStringLiteral("Alarm.HiHiHiHi:A"),
        QStringLiteral("Alarm.LoLo:Deadband"), QStringLiteral("Alarm.Lo"), QStringLiteral("alarm.HiHi:Enabled"),
        QString::fromLatin1("Alarm.HiHi:\xe4rger"), QString::fromLatin1("Alarm.\xe4iHi:Name"),
        QString::fromLatin1("A\xec" "arm.HiHi:Name"), // differs from 'l' in the top bit only
        QStringLiteral("Alarm.HiHi:") + past, QStringLiteral("Al") + past + QStringLiteral("rm.HiHi:Name"),
        QStringLiteral("Alarm.HiHi:Na") + past, QStringLiteral("Alarm.HiHi:Name") + past};
    // Each order of insertion a step apart, the texts past Latin-1 as texts.
    for (int start = 0; start < texts.size(); ++start) {
        PropertyMap map;
        for (int i = 0; i < texts.size(); ++i) {
            const QString& text = texts[(start + i * 7) % texts.size()];
            const QByteArray latin1 = text.toLatin1();
            const bool added = text.contains(past) ? map.set(text, double(i))
                                                   : map.set(QLatin1String(latin1.constData(), latin1.size()), double(i));
            EXPECT_TRUE(added) << text.toStdString();
        }
        QStringList sorted = texts;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(keysOf(map), sorted) << start;
        EXPECT_FALSE(map.set(QLatin1String("Alarm.Lo"), 1.0)); // there already
    }
}

// The pool that gives every map one text per key grows as keys come: with
// many keys at once (a plant's own property names, one per variable), each
// comes back as itself, in both forms, and twice as the same text.
TEST(PropertyMap, ManyDistinctKeysComeBackAsThemselves)
{
    constexpr int count = 50000;
    std::vector<QString> shared;
    shared.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString key = QStringLiteral("Pool.%1:%2").arg(i % 7).arg(i);
        shared.push_back(PropertyMap::sharedKey(key));
        ASSERT_EQ(shared.back(), key) << i;
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray latin1 = QStringLiteral("Pool.%1:%2").arg(i % 7).arg(i).toLatin1();
        const QString again = PropertyMap::sharedKey(QLatin1String(latin1.constData(), latin1.size()));
        ASSERT_EQ(again, QLatin1String(latin1)) << i;
        ASSERT_EQ(again.constData(), shared[std::size_t(i)].constData()) << i; // one text, not a copy
    }
}

// Two keys the map's hash does not tell apart today (found by trying keys of
// this form): the text a thread found last for that hash, or the pool's, must
// not stand for the other key, one after the other, in either form.
TEST(PropertyMap, KeysOfTheSameHashAreTwoKeys)
{
    const QByteArray a = "Alarming:Custom3018:Name";
    const QByteArray b = "Alarming:Custom72408:Name";
    const auto latin1 = [](const QByteArray& key) { return QLatin1String(key.constData(), key.size()); };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(PropertyMap::sharedKey(QString::fromLatin1(a)), latin1(a)) << round;
        EXPECT_EQ(PropertyMap::sharedKey(QString::fromLatin1(b)), latin1(b)) << round;
        EXPECT_EQ(PropertyMap::sharedKey(latin1(a)), latin1(a)) << round;
        EXPECT_EQ(PropertyMap::sharedKey(latin1(b)), latin1(b)) << round;
    }
    PropertyMap map;
    EXPECT_TRUE(map.set(latin1(b), 2.0));
    EXPECT_TRUE(map.set(latin1(a), 1.0));
    EXPECT_EQ(keysOf(map), QStringList({QString::fromLatin1(a), QString::fromLatin1(b)}));
    EXPECT_EQ(map.value(latin1(a)), QJsonValue(1.0));
    EXPECT_EQ(map.value(QString::fromLatin1(b)), QJsonValue(2.0));
}

// Keys read in an order of their own: a new one goes after the last of the
// keys that begin most like it (its alarm's), not where a sorted map has it.
TEST(PropertyMap, NewKeysOfAMapInTheFilesOwnOrderGoBesideTheirKin)
{
    const struct
    {
        const char* key;
        const char* after;
    } cases[] = {
        // Name and Limit begin as much like it: the last of them; HiHi's key after
        // them shares one unit less, which ends a word of four units before.
        {"Alarming:Hi:Area", "Alarming:Hi:Limit"},
        {"Alarming:HiHi:Area", "Alarming:HiHi:Name"},
        {"Alarming:Lo:Name", "Alarming:Lo:Enabled"},
        {"Zeta", "Z"},
        {"B", "Alarming:HiHi:Name"}, // begins like none: at the end
    };
    for (const auto& c : cases) {
        std::vector<PropertyMap::Property> read;
        for (const char* key :
             {"Z", "Alarming:Hi:Name", "Alarming:Hi:Limit", "Alarming:Lo:Enabled", "Alarming:HiHi:Name"})
            read.push_back({PropertyMap::sharedKey(QLatin1String(key)), 1.0});
        PropertyMap map;
        QString twice;
        ASSERT_TRUE(PropertyMap::fromFile(std::move(read), &map, &twice));
        EXPECT_TRUE(map.set(QLatin1String(c.key), 2.0));
        const QStringList keys = keysOf(map);
        const int at = int(keys.indexOf(QLatin1String(c.key)));
        ASSERT_GT(at, 0) << c.key;
        EXPECT_EQ(keys[at - 1], QLatin1String(c.after)) << c.key << ": " << keys.join(' ').toStdString();
    }
}

} // namespace
