/*
 * Holds named values in a vector sorted by key, with a parallel vector of key hashes; both sit in
 * one Data block that maps can share, and a map without one is empty. Lookups scan the hashes and
 * confirm a hit by comparing keys, while a new key finds its place by binary search. Booleans,
 * texts and doubles are kept as plain variants and other JSON as wrapped QJsonValues, with valueOf
 * and jsonOf converting between the two forms. Whatever adds or removes a property must do the
 * same to its hash at the same index.
 */
#include "host/PropertyMap.h"

#include <QJsonArray>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdint>

namespace vel::host {
namespace {

// Gives maps without data a vector to point into, so that their begin() and end() belong to one
// container and compare equal.
const std::vector<PropertyMap::Property>& noProperties()
{
    static const std::vector<PropertyMap::Property> none;
    return none;
}

// As QString's operator< orders them, by UTF-16 code units: where a new key goes.
bool less(const QString& key, QLatin1String other)
{
    const QChar* a = key.constData();
    const char* b = other.data();
    const int n = std::min(key.size(), other.size());
    for (int i = 0; i < n; ++i)
        if (a[i].unicode() != static_cast<unsigned char>(b[i]))
            return a[i].unicode() < static_cast<unsigned char>(b[i]);
    // No unit differed within the common length, so the shorter key goes first: "Ack" comes before
    // "AckType".
    return key.size() < other.size();
}

bool less(const QString& key, const QString& other)
{
    return key < other;
}

// FNV-1a over the UTF-16 code units, which for Latin-1 are its bytes.
std::uint32_t hashOf(QLatin1String key)
{
    std::uint32_t h = 2166136261u;
    for (const char c : key)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Must agree with the Latin-1 overload on equal text: stored hashes come from this one, while a
// QLatin1String lookup computes its hash with the other.
std::uint32_t hashOf(const QString& key)
{
    std::uint32_t h = 2166136261u;
    for (const QChar c : key)
        h = (h ^ c.unicode()) * 16777619u;
    return h;
}

template <typename Key>
std::vector<PropertyMap::Property>::const_iterator lowerBound(const std::vector<PropertyMap::Property>& properties,
                                                               Key key)
{
    return std::lower_bound(properties.begin(), properties.end(), key,
                            [](const PropertyMap::Property& p, Key k) { return less(p.key, k); });
}

} // namespace

PropertyMap::Value PropertyMap::valueOf(const QJsonValue& json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Double: {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // Qt 6 keeps whole numbers as 64-bit integers, past what a double holds exactly.
        const QVariant number = json.toVariant();
        // The round trip through double shows whether the integer survives. 9007199254740993 comes
        // back as 9007199254740992, so it stays wrapped as JSON and keeps its last digit.
        if (number.metaType().id() == QMetaType::LongLong && qint64(number.toDouble()) != number.toLongLong())
            return QVariant::fromValue(json);
#endif
        return json.toDouble();
    }
    case QJsonValue::Object: // a copy of its own, not a part of the document
        return QVariant::fromValue(QJsonValue(QJsonObject::fromVariantMap(json.toObject().toVariantMap())));
    case QJsonValue::Array:
        return QVariant::fromValue(QJsonValue(QJsonArray::fromVariantList(json.toArray().toVariantList())));
    // Null stays a wrapped QJsonValue, which keeps it distinct from an invalid variant; jsonOf
    // turns the latter into Undefined.
    default:
        return QVariant::fromValue(json);
    }
}

QJsonValue PropertyMap::jsonOf(const Value& value)
{
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return value.toString();
    case QMetaType::UnknownType:
        return QJsonValue(QJsonValue::Undefined);
    default:
        return value.value<QJsonValue>();
    }
}

bool PropertyMap::same(const Value& a, const Value& b)
{
    // Types are compared first, so true and 1.0 differ, and so do a plain double and a number kept
    // as wrapped JSON.
    if (a.userType() != b.userType())
        return false;
    switch (a.userType()) {
    case QMetaType::Bool:
        return a.toBool() == b.toBool();
    case QMetaType::Double:
        return a.toDouble() == b.toDouble();
    case QMetaType::QString:
        return textOf(a) == textOf(b);
    default:
        return jsonOf(a) == jsonOf(b);
    }
}

PropertyMap PropertyMap::fromObject(const QJsonObject& object)
{
    PropertyMap map;
    if (object.isEmpty())
        return map;
    map.d = new Data;
    std::vector<Property>& properties = map.d->properties;
    properties.reserve(std::size_t(object.size()));
    for (auto it = object.begin(); it != object.end(); ++it)
        properties.push_back(Property{sharedKey(it.key()), valueOf(it.value())});
    // Sorting is skipped when the keys already arrive in operator< order, the order that
    // lowerBound's binary search depends on.
    const auto byKey = [](const Property& a, const Property& b) { return a.key < b.key; };
    if (!std::is_sorted(properties.begin(), properties.end(), byKey))
        std::sort(properties.begin(), properties.end(), byKey);
    // Has to follow the sort, because hashes[i] belongs to properties[i].
    map.d->hashKeys();
    return map;
}

void PropertyMap::Data::hashKeys()
{
    hashes.resize(properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i)
        hashes[i] = hashOf(properties[i].key);
}

template <typename Key>
PropertyMap::const_iterator PropertyMap::findByHash(Key key) const
{
    if (!d)
        return end();
    // The hashes side by side are a few cache lines, where a binary search
    // would touch a line far apart at each step: a large project's properties
    // are seldom in the cache.
    const std::uint32_t h = hashOf(key);
    const std::vector<std::uint32_t>& hashes = d->hashes;
    // Different keys can share a hash, so a match is only a candidate: the key comparison decides,
    // and a mismatch resumes the search one past it.
    for (auto it = std::find(hashes.begin(), hashes.end(), h); it != hashes.end();
         it = std::find(it + 1, hashes.end(), h)) {
        const auto at = d->properties.cbegin() + (it - hashes.begin());
        if (at->key == key)
            return const_iterator(at);
    }
    return end();
}

// Every variable has the same few keys.
QString PropertyMap::sharedKey(const QString& key)
{
    // One set per thread needs no lock. Inserting a text that is already there returns the
    // existing entry, so equal keys share one string buffer; entries stay until the thread ends.
    static thread_local QSet<QString> keys;
    return *keys.insert(key);
}

QString PropertyMap::sharedKey(QLatin1String key)
{
    static thread_local QHash<QByteArray, QString> keys;
    // Wraps the caller's bytes without copying, for the lookup alone. The insertion below makes a
    // deep copy, since the table outlives those bytes.
    const QByteArray bytes = QByteArray::fromRawData(key.data(), key.size());
    auto it = keys.constFind(bytes);
    if (it == keys.constEnd())
        it = keys.insert(QByteArray(key.data(), key.size()), QString(key));
    return *it;
}

// The caller must pass keys in ascending operator< order without duplicates; neither is checked
// here. An empty vector gives a map without data.
PropertyMap PropertyMap::fromSorted(std::vector<Property>&& properties)
{
    PropertyMap map;
    if (!properties.empty()) {
        map.d = new Data;
        map.d->properties = std::move(properties);
        map.d->hashKeys();
    }
    return map;
}

QJsonObject PropertyMap::toObject() const
{
    QJsonObject object;
    // An invalid variant becomes Undefined, and inserting that into a QJsonObject leaves the key
    // out.
    for (const Property& p : *this)
        object.insert(p.key, jsonOf(p.value));
    return object;
}

PropertyMap::const_iterator PropertyMap::begin() const
{
    return const_iterator(d ? d->properties.cbegin() : noProperties().cbegin());
}

PropertyMap::const_iterator PropertyMap::end() const
{
    return const_iterator(d ? d->properties.cend() : noProperties().cend());
}

PropertyMap::const_iterator PropertyMap::find(QLatin1String key) const
{
    return findByHash(key);
}

// Tries the hashes first, so the binary search runs only for a key that is absent. The result is
// then the property to insert before, or the end; found tells the two cases apart.
template <typename Key>
PropertyMap::const_iterator PropertyMap::placeOf(Key key, bool* found) const
{
    const const_iterator at = findByHash<Key>(key);
    *found = at != end();
    if (*found || !d)
        return at;
    return const_iterator(host::lowerBound<Key>(d->properties, key)); // where it would go
}

PropertyMap::const_iterator PropertyMap::lowerBound(QLatin1String key, bool* found) const
{
    return placeOf(key, found);
}

PropertyMap::const_iterator PropertyMap::lowerBound(const QString& key, bool* found) const
{
    return placeOf<const QString&>(key, found);
}

PropertyMap::const_iterator PropertyMap::find(const QString& key) const
{
    return findByHash<const QString&>(key);
}

// A missing key gives Undefined, which a caller can tell from a stored null.
QJsonValue PropertyMap::value(QLatin1String key) const
{
    const auto it = find(key);
    return it == end() ? QJsonValue(QJsonValue::Undefined) : jsonOf(it->value);
}

QJsonValue PropertyMap::value(const QString& key) const
{
    const auto it = find(key);
    return it == end() ? QJsonValue(QJsonValue::Undefined) : jsonOf(it->value);
}

// Creates the data on demand and gives this map its own copy if it was shared, so iterators taken
// earlier may point into the old block. Callers that add or remove an entry must also update
// hashes; changing just a value need not.
std::vector<PropertyMap::Property>& PropertyMap::properties()
{
    if (!d)
        d = new Data;
    return d->properties; // detaches
}

void PropertyMap::store(const QString& key, const Value& value)
{
    bool found = false;
    const const_iterator at = lowerBound(key, &found);
    if (found)
        replace(at, value);
    else
        insertBefore(at, key, value);
}

void PropertyMap::insertBefore(const_iterator at, const QString& key, const Value& value)
{
    // The index is taken before properties(), which may detach and leave at pointing into another
    // copy. Inserting "B" into "A", "C" gives index 1, for the property and its hash alike.
    const std::ptrdiff_t index = at.base() - begin().base();
    std::vector<Property>& all = properties();
    all.insert(all.begin() + index, Property{key, value});
    d->hashes.insert(d->hashes.begin() + index, hashOf(key));
}

void PropertyMap::replace(const_iterator at, const Value& value)
{
    const std::ptrdiff_t index = at.base() - begin().base();
    // The key stays the same, so its hash and the sort order still hold.
    properties()[std::size_t(index)].value = value;
}

void PropertyMap::remove(const QString& key)
{
    const auto it = find(key);
    // Leaving here for an absent key avoids detaching shared data for nothing.
    if (it == end())
        return;
    const std::ptrdiff_t index = it.base() - begin().base();
    std::vector<Property>& all = properties();
    all.erase(all.begin() + index);
    d->hashes.erase(d->hashes.begin() + index);
}

void PropertyMap::squeeze()
{
    if (d && d->properties.capacity() > d->properties.size()) {
        properties().shrink_to_fit();
        d->hashes.shrink_to_fit();
    }
}

bool operator==(const PropertyMap& a, const PropertyMap& b)
{
    // Maps sharing one block are equal without a look at their contents.
    if (a.d == b.d)
        return true;
    // The sizes must match first, because this form of std::equal reads as many entries from b as
    // a has. Both sides are sorted, so comparing position by position is enough.
    return a.size() == b.size()
        && std::equal(a.begin().base(), a.end().base(), b.begin().base(),
                      [](const PropertyMap::Property& x, const PropertyMap::Property& y) {
                          return x.key == y.key && PropertyMap::same(x.value, y.value);
                      });
}

} // namespace vel::host
