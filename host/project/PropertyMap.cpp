#include "project/PropertyMap.h"

#include "project/BitScan.h"

#include <QJsonArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

namespace vel::host {
namespace {

const std::vector<PropertyMap::Property>& noProperties()
{
    static const std::vector<PropertyMap::Property> none;
    return none;
}

// Eight characters a step: the page looks up some hundred keys of twenty to
// thirty characters a variable, and a step per character made the hash a
// chain of multiplications as long as the key. Latin-1 text hashes the same
// as a QString and as a QLatin1String.
constexpr std::uint64_t hashSeed = 0x9E3779B97F4A7C15u;

std::uint64_t hashStep(std::uint64_t h, std::uint64_t word)
{
    h = (h ^ word) * 0xFF51AFD7ED558CCDu;
    return h ^ (h >> 32);
}

// Words are read as they lie in memory: eight Latin-1 bytes, four UTF-16 units.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "keys are hashed and compared as little-endian words");

std::uint64_t load8(const void* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint32_t hashOf(QLatin1String key)
{
    const char* c = key.data();
    const std::size_t size = std::size_t(key.size());
    std::uint64_t h = hashSeed ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
        h = hashStep(h, load8(c + i));
    if (i == size)
        return std::uint32_t(h);
    std::uint64_t word = 0;
    if (size >= 8) // the last eight bytes, of which the rest is new
        word = load8(c + size - 8) >> (8 * (8 - (size - i)));
    else
        std::memcpy(&word, c, size);
    return std::uint32_t(hashStep(h, word));
}

// Four UTF-16 code units to their low bytes, and what their high bytes had.
std::uint32_t lowBytes(std::uint64_t units, std::uint64_t* high)
{
    *high |= units & 0xFF00FF00FF00FF00u;
    units &= 0x00FF00FF00FF00FFu;
    units = (units | (units >> 8)) & 0x0000FFFF0000FFFFu;
    return std::uint32_t(units | (units >> 16));
}

// As QString's operator< orders them, by UTF-16 code units: where a new key
// goes. Eight at a time, as the hash takes them: keys share long beginnings.
bool less(const QString& key, QLatin1String other)
{
    const QChar* a = key.constData();
    const char* b = other.data();
    const int n = std::min(key.size(), other.size());
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t high = 0;
        const std::uint64_t low = lowBytes(load8(a + i), &high) | std::uint64_t(lowBytes(load8(a + i + 4), &high)) << 32;
        if (high != 0)
            break; // past Latin-1: unit by unit
        const std::uint64_t differ = low ^ load8(b + i);
        if (differ != 0) {
            const int at = BitScan::trailingZeros(differ) / 8; // the first byte that differs
            return ((low >> (8 * at)) & 0xFF) < ((load8(b + i) >> (8 * at)) & 0xFF);
        }
    }
    for (; i < n; ++i)
        if (a[i].unicode() != static_cast<unsigned char>(b[i]))
            return a[i].unicode() < static_cast<unsigned char>(b[i]);
    return key.size() < other.size();
}

bool less(const QString& key, const QString& other)
{
    return key < other;
}

// How many UTF-16 units two texts begin with alike, of the first n; four at a
// time: a new key is compared with every key of its map, and all of a
// project's keys begin alike.
int sharedBeginning(const QChar* a, const QChar* b, int n)
{
    int i = 0;
    for (; i + 4 <= n; i += 4)
        if (const std::uint64_t differ = load8(a + i) ^ load8(b + i))
            return i + BitScan::trailingZeros(differ) / 16;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::uint32_t hashOf(const QString& key)
{
    const QChar* c = key.constData();
    const std::size_t size = std::size_t(key.size());
    std::uint64_t h = hashSeed ^ size;
    std::uint64_t high = 0; // past Latin-1: such a key equals no QLatin1String
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t low = lowBytes(load8(c + i), &high);
        h = hashStep(h, low | std::uint64_t(lowBytes(load8(c + i + 4), &high)) << 32);
    }
    if (i < size) {
        std::uint64_t word = 0;
        for (std::size_t k = 0; i + k < size; ++k) {
            word |= std::uint64_t(c[i + k].unicode() & 0xFF) << (8 * k);
            high |= c[i + k].unicode() & 0xFF00;
        }
        h = hashStep(h, word);
    }
    return high ? std::uint32_t(hashStep(h, high)) : std::uint32_t(h);
}

bool equal(const QString& key, QLatin1String other)
{
    if (key.size() != other.size())
        return false;
    const QChar* a = key.constData();
    const char* b = other.data();
    const int size = other.size();
    int i = 0;
    for (; i + 8 <= size; i += 8) { // as the hash takes them
        std::uint64_t high = 0;
        const std::uint64_t low = lowBytes(load8(a + i), &high) | std::uint64_t(lowBytes(load8(a + i + 4), &high)) << 32;
        if (high != 0 || low != load8(b + i))
            return false;
    }
    for (; i < size; ++i)
        if (a[i].unicode() != static_cast<unsigned char>(b[i]))
            return false;
    return true;
}

bool equal(const QString& key, const QString& other)
{
    return key == other;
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
    case QJsonValue::Double:
        // A double in both Qt versions, so that both read and write alike: the
        // file's own text of a number a double does not hold is kept beside it.
        return json.toDouble();
    case QJsonValue::Object: // a copy of its own, not a part of the document
        return QVariant::fromValue(QJsonValue(QJsonObject::fromVariantMap(json.toObject().toVariantMap())));
    case QJsonValue::Array:
        return QVariant::fromValue(QJsonValue(QJsonArray::fromVariantList(json.toArray().toVariantList())));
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
    const auto byKey = [](const Property& a, const Property& b) { return a.key < b.key; };
    if (!std::is_sorted(properties.begin(), properties.end(), byKey))
        std::sort(properties.begin(), properties.end(), byKey);
    map.d->hashKeys();
    return map;
}

bool PropertyMap::fromFile(std::vector<Property>&& properties, PropertyMap* out, QString* twice)
{
    std::vector<std::uint32_t> hashes(properties.size());
    for (std::size_t i = 0; i < properties.size(); ++i)
        hashes[i] = hashOf(properties[i].key);
    return fromFile(std::move(properties), std::move(hashes), out, twice);
}

std::uint32_t PropertyMap::keyHash(QLatin1String key)
{
    return hashOf(key);
}

std::uint32_t PropertyMap::keyHash(const QString& key)
{
    return hashOf(key);
}

bool PropertyMap::fromFile(std::vector<Property>&& properties, std::vector<std::uint32_t>&& hashes, PropertyMap* out,
                           QString* twice)
{
    Q_ASSERT(hashes.size() == properties.size());
    PropertyMap map;
    if (!properties.empty()) {
        map.d = new Data;
        map.d->properties = std::move(properties);
        map.d->hashes = std::move(hashes);
        const std::vector<Property>& all = map.d->properties;
        map.d->sorted = std::is_sorted(all.begin(), all.end(),
                                       [](const Property& a, const Property& b) { return a.key < b.key; });
        // A key twice: equal hashes side by side once the hashes are sorted.
        std::vector<std::pair<std::uint32_t, std::size_t>> byHash(all.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            byHash[i] = {map.d->hashes[i], i};
        std::sort(byHash.begin(), byHash.end());
        for (std::size_t i = 1; i < byHash.size(); ++i) {
            for (std::size_t k = i; k-- > 0 && byHash[k].first == byHash[i].first;) {
                if (all[byHash[k].second].key == all[byHash[i].second].key) {
                    *twice = all[std::max(byHash[k].second, byHash[i].second)].key;
                    return false;
                }
            }
        }
    }
    *out = std::move(map);
    return true;
}

void PropertyMap::keepText(KeptText&& kept)
{
    if (!d)
        d = new Data;
    d->kept.push_back(std::move(kept));
}

const PropertyMap::KeptText* PropertyMap::keptText(const QString& key) const
{
    if (!d)
        return nullptr;
    for (const KeptText& kept : d->kept)
        if (kept.key == key)
            return &kept;
    return nullptr;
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
    return findByHash<Key>(key, hashOf(key));
}

template <typename Key>
PropertyMap::const_iterator PropertyMap::findByHash(Key key, std::uint32_t h, std::size_t* next) const
{
    if (!d)
        return end();
    if (next && *next < d->hashes.size() && d->hashes[*next] == h && equal(d->properties[*next].key, key))
        return const_iterator(d->properties.cbegin() + std::ptrdiff_t((*next)++));
    // The hashes side by side are a few cache lines, where a binary search
    // would touch a line far apart at each step: a large project's properties
    // are seldom in the cache.
    const std::vector<std::uint32_t>& hashes = d->hashes;
    for (auto it = std::find(hashes.begin(), hashes.end(), h); it != hashes.end();
         it = std::find(it + 1, hashes.end(), h)) {
        const auto at = d->properties.cbegin() + (it - hashes.begin());
        if (equal(at->key, key)) {
            if (next)
                *next = std::size_t(it - hashes.begin()) + 1;
            return const_iterator(at);
        }
    }
    return end();
}

namespace {

// Every variable has the same few keys: one text for each, found by the
// map's own hash (a save adds some fifteen keys a variable). A text stays
// where it is made until a release, which drops the texts no map holds
// any more (the keys of a closed project).
class KeyPool
{
public:
    // The pool's text for key; made when the pool has none yet.
    template <typename Key>
    const QString* shared(Key key, std::uint32_t h)
    {
        if (2 * (m_texts.size() + 1) > m_slots.size())
            grow(std::max<std::size_t>(64, 2 * m_slots.size()));
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& slot = m_slots[i];
            if (!slot.text) {
                m_texts.push_back(Text{h, QString(key)});
                slot = Slot{h, &m_texts.back().text};
                return slot.text;
            }
            if (slot.hash == h && equal(*slot.text, key))
                return slot.text;
        }
    }

    std::size_t size() const { return m_texts.size(); }

    // Drops the texts only the pool holds; every pointer handed out before is
    // void. Runs while maps are freed, also as an exception unwinds: when it
    // finds no memory it throws with the pool as it was.
    void release()
    {
        std::deque<Text> kept;
        for (const Text& text : m_texts)
            if (!text.text.isDetached())
                kept.push_back(text);
        std::size_t wanted = 64;
        while (2 * (kept.size() + 1) > wanted)
            wanted *= 2;
        std::vector<Slot> table = tableOf(kept, wanted);
        m_texts.swap(kept); // a deque's swap leaves its texts where they are
        m_slots.swap(table);
    }

private:
    struct Slot
    {
        std::uint32_t hash = 0;
        const QString* text = nullptr;
    };
    struct Text
    {
        std::uint32_t hash;
        QString text;
    };

    void grow(std::size_t size) { m_slots = tableOf(m_texts, size); }

    // A table of size slots (a power of two) for texts, which stay where they are.
    static std::vector<Slot> tableOf(const std::deque<Text>& texts, std::size_t size)
    {
        std::vector<Slot> table(size);
        const std::size_t mask = size - 1;
        for (const Text& text : texts) {
            std::size_t i = text.hash & mask;
            while (table[i].text)
                i = (i + 1) & mask;
            table[i] = Slot{text.hash, &text.text};
        }
        return table;
    }

    std::deque<Text> m_texts; // a deque: a text made stays where it is until a release
    std::vector<Slot> m_slots;
};

// One pool for every thread (a project is written in parts side by side), locked
// only when a thread meets a key it has not met lately: each thread keeps the
// texts it found last, by hash. Only plain data there: a thread-local
// object with a destructor of its own is freed too early at a thread's end
// in MinGW's runtime.
//
// A release voids the cached pointers: it counts up the epoch, which each
// entry carries, and waits for the threads that looked at an entry before
// it did (each counts itself in and out of a shard while it reads one) to
// be done, so that no thread follows a pointer into a text that is gone.
constexpr std::size_t recentKeys = 512;
constexpr std::size_t readerShards = 64;

struct RecentKey
{
    std::uint32_t hash;
    std::uint32_t epoch; // 0: never filled
    const QString* text;
};

struct alignas(64) ReaderShard // a cache line each: threads do not share one
{
    std::atomic<std::uint32_t> reading{0};
};

struct Pool
{
    std::mutex lock;
    KeyPool keys;
    std::atomic<std::uint32_t> epoch{1};
    std::atomic<std::size_t> size{0};
    std::atomic<std::size_t> orphans{0}; // texts that maps dropped since the last release, about
    std::array<ReaderShard, readerShards> shards;
};

Pool& commonPool()
{
    static Pool pool;
    return pool;
}

RecentKey& recentKey(std::uint32_t h)
{
    static thread_local std::array<RecentKey, recentKeys> recent{};
    return recent[h % recentKeys];
}

ReaderShard& readerShard()
{
    static std::atomic<std::size_t> next{0};
    static thread_local std::size_t mine = next.fetch_add(1, std::memory_order_relaxed) % readerShards;
    return commonPool().shards[mine];
}

template <typename Key>
QString pooledKey(Key key, std::uint32_t h)
{
    Pool& pool = commonPool();
    RecentKey& last = recentKey(h);
    ReaderShard& shard = readerShard();
    // Counted in before the epoch is read: a release counts it up first and
    // then waits for the shards, so one of the two sees the other.
    shard.reading.fetch_add(1, std::memory_order_seq_cst);
    if (last.epoch == pool.epoch.load(std::memory_order_seq_cst) && last.hash == h && equal(*last.text, key)) {
        QString text = *last.text;
        shard.reading.fetch_sub(1, std::memory_order_release);
        return text;
    }
    shard.reading.fetch_sub(1, std::memory_order_release);
    const std::lock_guard<std::mutex> locked(pool.lock);
    const QString* text = pool.keys.shared<Key>(key, h);
    pool.size.store(pool.keys.size(), std::memory_order_relaxed);
    last = RecentKey{h, pool.epoch.load(std::memory_order_relaxed), text};
    return *text; // copied under the lock: a release cannot take it meanwhile
}

void releaseKeys()
{
    Pool& pool = commonPool();
    const std::lock_guard<std::mutex> locked(pool.lock);
    std::uint32_t epoch = pool.epoch.load(std::memory_order_relaxed) + 1;
    if (epoch == 0) // 0 marks an entry never filled
        epoch = 1;
    pool.epoch.store(epoch, std::memory_order_seq_cst);
    for (ReaderShard& shard : pool.shards)
        while (shard.reading.load(std::memory_order_acquire) != 0)
            std::this_thread::yield();
    try {
        pool.keys.release();
    } catch (const std::bad_alloc&) {
        return; // the texts stay until a release finds the memory
    }
    pool.size.store(pool.keys.size(), std::memory_order_relaxed);
    pool.orphans.store(0, std::memory_order_relaxed);
}

// How many hold a text: a map's key that only the pool holds besides is
// dropped with the map.
int holders(const QString& text)
{
#if QT_VERSION_MAJOR >= 6
    const auto* d = const_cast<QString&>(text).data_ptr().d_ptr();
    return d ? d->ref_.loadRelaxed() : -1;
#else
    return const_cast<QString&>(text).data_ptr()->ref.atomic.loadRelaxed();
#endif
}

// A release walks the whole pool: once an eighth of it is no map's any
// more (and at least a few hundred texts), so that a closed project's keys
// go while the work stays in proportion to the texts that went.
constexpr std::size_t fewestOrphans = 256;

void orphaned(std::size_t count)
{
    Pool& pool = commonPool();
    const std::size_t orphans = pool.orphans.fetch_add(count, std::memory_order_relaxed) + count;
    if (orphans >= std::max(fewestOrphans, pool.size.load(std::memory_order_relaxed) / 8))
        releaseKeys();
}

} // namespace

PropertyMap::Data::~Data()
{
    std::size_t last = 0;
    for (const Property& p : properties)
        last += holders(p.key) == 2; // this map's and the pool's
    properties.clear();
    kept.clear();
    if (last != 0)
        orphaned(last);
}

std::size_t PropertyMap::sharedKeyCount()
{
    Pool& pool = commonPool();
    const std::lock_guard<std::mutex> locked(pool.lock);
    return pool.keys.size();
}

void PropertyMap::releaseSharedKeys()
{
    releaseKeys();
}

QString PropertyMap::sharedKey(const QString& key)
{
    return pooledKey<const QString&>(key, hashOf(key));
}

QString PropertyMap::sharedKey(QLatin1String key)
{
    return pooledKey(key, hashOf(key));
}

QJsonObject PropertyMap::toObject() const
{
    QJsonObject object;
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

PropertyMap::const_iterator PropertyMap::find(QLatin1String key, std::size_t* next) const
{
    return findByHash(key, hashOf(key), next);
}

template <typename Key>
PropertyMap::const_iterator PropertyMap::placeOf(Key key, std::uint32_t hash, bool* found) const
{
    const const_iterator at = findByHash<Key>(key, hash);
    *found = at != end();
    if (*found || !d)
        return at;
    if (d->sorted)
        return const_iterator(host::lowerBound<Key>(d->properties, key)); // where it would go
    // In the file's own order: after the last key that shares the longest
    // beginning with it (the keys of its alarm, most often).
    const std::vector<Property>& all = d->properties;
    const QString wide = key; // once, for every key it is compared with
    std::size_t after = 0;
    int longest = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const QString& other = all[i].key;
        const int shared = sharedBeginning(other.constData(), wide.constData(), std::min(other.size(), wide.size()));
        if (shared >= longest) {
            longest = shared;
            after = i + 1;
        }
    }
    return const_iterator(all.begin() + std::ptrdiff_t(after));
}

PropertyMap::const_iterator PropertyMap::lowerBound(QLatin1String key, bool* found) const
{
    return placeOf(key, hashOf(key), found);
}

PropertyMap::const_iterator PropertyMap::lowerBound(const QString& key, bool* found) const
{
    return placeOf<const QString&>(key, hashOf(key), found);
}

PropertyMap::const_iterator PropertyMap::find(const QString& key) const
{
    return findByHash<const QString&>(key);
}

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

std::vector<PropertyMap::Property>& PropertyMap::properties()
{
    if (!d)
        d = new Data;
    return d->properties; // detaches
}

template <typename Key>
bool PropertyMap::setShared(Key key, const Value& value)
{
    // The key is hashed once, for the search, the shared text and the insert.
    const std::uint32_t h = hashOf(key);
    bool found = false;
    const const_iterator at = placeOf<Key>(key, h, &found);
    if (found) {
        if (!same(at->value, value))
            replace(at, value);
        return false;
    }
    const std::ptrdiff_t index = at.base() - begin().base();
    std::vector<Property>& all = properties();
    all.insert(all.begin() + index, Property{pooledKey<Key>(key, h), value});
    d->hashes.insert(d->hashes.begin() + index, h);
    return true;
}

bool PropertyMap::set(QLatin1String key, const Value& value)
{
    return setShared(key, value);
}

bool PropertyMap::set(const QString& key, const Value& value)
{
    return setShared<const QString&>(key, value);
}

void PropertyMap::replace(const_iterator at, const Value& value)
{
    const std::ptrdiff_t index = at.base() - begin().base();
    properties()[std::size_t(index)].value = value;
}

void PropertyMap::remove(const QString& key)
{
    const auto it = find(key);
    if (it == end())
        return;
    const std::ptrdiff_t index = it.base() - begin().base();
    std::vector<Property>& all = properties();
    all.erase(all.begin() + index);
    d->hashes.erase(d->hashes.begin() + index);
    d->kept.erase(std::remove_if(d->kept.begin(), d->kept.end(), [&key](const KeptText& k) { return k.key == key; }),
                  d->kept.end());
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
    if (a.d == b.d)
        return true;
    return a.size() == b.size()
        && std::equal(a.begin().base(), a.end().base(), b.begin().base(),
                      [](const PropertyMap::Property& x, const PropertyMap::Property& y) {
                          return x.key == y.key && PropertyMap::same(x.value, y.value);
                      });
}

} // namespace vel::host
