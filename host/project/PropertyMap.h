#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vel::host {

// A variable's properties by key, kept in the order the project file has them
// (a new key goes where the order of UTF-16 texts puts it or, when the file's
// keys are in another order, after the last that begins most like it). Leaner than a
// QJsonObject: a text is one QString, not a document of its own, and the page's
// ASCII keys are found without a QString made for each; copies share the
// properties until one of them changes.
class PropertyMap
{
public:
    // A JSON value as the map keeps it: a bool, a double or a QString, and a
    // QJsonValue for the rest (null, objects, arrays).
    using Value = QVariant;
    static Value valueOf(const QJsonValue& json);
    static QJsonValue jsonOf(const Value& value);
    // Of the same JSON type and equal (QVariant's own == converts between types).
    static bool same(const Value& a, const Value& b);
    // The text a value of type QString holds, without the copy toString() makes.
    static const QString& textOf(const Value& value)
    {
        Q_ASSERT(value.userType() == QMetaType::QString);
        return *static_cast<const QString*>(value.constData());
    }

    struct Property
    {
        QString key;
        Value value;
    };

    class const_iterator
    {
    public:
        using Base = std::vector<Property>::const_iterator;
        explicit const_iterator(Base at)
            : m_at(at)
        {
        }
        const QString& key() const { return m_at->key; }
        QJsonValue value() const { return jsonOf(m_at->value); }
        const Property& operator*() const { return *m_at; }
        const Property* operator->() const { return &*m_at; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }
        Base base() const { return m_at; }

    private:
        Base m_at;
    };

    // An object's members, with data of their own: nothing keeps the document
    // they came from alive.
    static PropertyMap fromObject(const QJsonObject& object);
    // Properties in the file's order; false (and key set to the first key there
    // twice) when a key is there twice.
    static bool fromFile(std::vector<Property>&& properties, PropertyMap* out, QString* twice);
    // The same with each key's keyHash beside it, known to a reader that shares its keys.
    static bool fromFile(std::vector<Property>&& properties, std::vector<std::uint32_t>&& hashes, PropertyMap* out,
                         QString* twice);
    // The hash a map keeps of a key: the same for its text as a QString.
    static std::uint32_t keyHash(QLatin1String key);
    static std::uint32_t keyHash(const QString& key);

    // The text a file had for a property where the host would write another
    // (an escape, a number's form, a nested value): written back as long as
    // the value is the one read. Empty texts are the host's own form.
    struct KeptText
    {
        QString key;
        QByteArray keyText;
        QByteArray valueText;
        Value read;
    };
    void keepText(KeptText&& kept);
    // What was kept for a property of this map, or null.
    const KeptText* keptText(const QString& key) const;
    bool hasKeptText() const { return d && !d->kept.empty(); }
    QJsonObject toObject() const;

    int size() const { return d ? int(d->properties.size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    const_iterator begin() const;
    const_iterator end() const;

    QJsonValue value(QLatin1String key) const;
    QJsonValue value(const QString& key) const;
    bool contains(QLatin1String key) const { return find(key) != end(); }
    bool contains(const QString& key) const { return find(key) != end(); }
    const_iterator find(QLatin1String key) const;
    // Keys asked for in the map's own order are found at once: next, where
    // the one after the last found is, is tried first (and moved on).
    const_iterator find(QLatin1String key, std::size_t* next) const;
    // Where key is or would go; found tells which.
    const_iterator lowerBound(QLatin1String key, bool* found) const;
    const_iterator lowerBound(const QString& key, bool* found) const;
    const_iterator find(const QString& key) const;

    // One text for a key however many maps, in whichever thread, have it.
    static QString sharedKey(const QString& key);
    static QString sharedKey(QLatin1String key);
    // The texts the pool holds. A key no map has any more is dropped as maps
    // go (those of a closed project), or at once by releaseSharedKeys().
    static std::size_t sharedKeyCount();
    static void releaseSharedKeys();

    void insert(const QString& key, const QJsonValue& value) { set(key, valueOf(value)); }
    // Sets a property under the text every map shares for its key, leaving
    // the map alone (and shared) when the value is the same; true when the key is new.
    bool set(QLatin1String key, const Value& value);
    bool set(const QString& key, const Value& value);
    // Replaces the value of a property found before this map changed.
    void replace(const_iterator at, const Value& value);
    void remove(const QString& key);
    // Gives back what growing one property at a time left unused.
    void squeeze();

    friend bool operator==(const PropertyMap& a, const PropertyMap& b);
    friend bool operator!=(const PropertyMap& a, const PropertyMap& b) { return !(a == b); }

private:
    struct Data : QSharedData
    {
        std::vector<Property> properties;
        std::vector<std::uint32_t> hashes; // of the keys, in the same order
        std::vector<KeptText> kept;
        bool sorted = true; // by key: a new key is then placed by a binary search
        Data() = default;
        Data(const Data&) = default;
        ~Data(); // tells the key pool of keys no other map has
        void hashKeys();
    };
    // Detaches: a caller that inserts or erases keeps the hashes in step.
    std::vector<Property>& properties();
    template <typename Key>
    const_iterator findByHash(Key key) const;
    template <typename Key>
    const_iterator findByHash(Key key, std::uint32_t hash, std::size_t* next = nullptr) const;
    template <typename Key>
    bool setShared(Key key, const Value& value);
    template <typename Key>
    const_iterator placeOf(Key key, std::uint32_t hash, bool* found) const;

    QSharedDataPointer<Data> d;
};

} // namespace vel::host
