/*
 * Keeps a variable's properties in one ordered map from key to a variant, beside a flag that tells
 * whether the alarming category is on. The typed setters store their value as the matching
 * alternative, and the typed getters all go through one template that checks key and type
 * together. The flag and the map are independent: switching the category leaves the values as they
 * are.
 */
#include "MemoryStore.h"

#include "source/dialog/AlarmingDefinitions.h"

#include <QByteArray>
#include <QLocale>

namespace example {
namespace {

std::string keyOf(const vel::kor::SharedString& key)
{
    // Built from the two pointers, so the key needs no terminating zero.
    return std::string(key.begin, key.end);
}

std::string text(const MemoryStore::Value& value)
{
    // Each alternative of Value has an overload of exactly its type. A number type added to Value
    // without one could be ambiguous or be converted silently to another.
    struct
    {
        std::string operator()(const std::string& s) const { return s; }
        // The shortest form that reads back as the same double.
        std::string operator()(double d) const
        {
            return QByteArray::number(d, 'g', QLocale::FloatingPointShortest).toStdString();
        }
        std::string operator()(std::uint32_t u) const { return std::to_string(u); }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    } visitor;
    return std::visit(visitor, value);
}

} // namespace

MemoryStore::MemoryStore(vel::variable::dialog::DataTypeHandle type, vel::variable::dialog::PropertyCategory* alarming)
    : m_type(type)
    , m_alarming(alarming)
{
}

template <typename T>
bool MemoryStore::get(Key key, T* value) const
{
    // A missing key and a wrong type both give false and leave the output untouched. After
    // setUInt32 stores 5, getInt32 on that key fails rather than converting.
    const auto it = m_values.find(keyOf(key));
    if (it == m_values.end() || !std::holds_alternative<T>(it->second))
        return false;
    *value = std::get<T>(it->second);
    return true;
}

vel::variable::dialog::DataTypeHandle MemoryStore::dataType()
{
    return m_type;
}

bool MemoryStore::getString(Key key, vel::kor::SharedString* value)
{
    std::string stored;
    if (!get(key, &stored))
        return false;
    value->assign(stored.data(), std::uint32_t(stored.size()));
    return true;
}

bool MemoryStore::getDouble(Key key, double* value) { return get(key, value); }
bool MemoryStore::getUInt32(Key key, std::uint32_t* value) { return get(key, value); }
bool MemoryStore::getInt32(Key key, std::int32_t* value) { return get(key, value); }
bool MemoryStore::getBool(Key key, bool* value) { return get(key, value); }

bool MemoryStore::isCategoryEnabled(const vel::kor::SharedString& name)
{
    // False for any other category name, even while alarming is on.
    return m_alarmingEnabled && keyOf(name) == vel::variable::dialog::plugins::categoryName;
}

// The page hands back the category its host gave it: this host has one.
void MemoryStore::enableCategory(vel::variable::dialog::PropertyCategory* category)
{
    if (category == m_alarming)
        m_alarmingEnabled = true;
}

void MemoryStore::disableCategory(vel::variable::dialog::PropertyCategory* category)
{
    // Compared by address, so another category object changes nothing. The stored values stay
    // readable and come back into use when the category is enabled again.
    if (category == m_alarming)
        m_alarmingEnabled = false;
}

// Narrow text is the system's code page (ANSI on Windows, UTF-8 on Linux): kept as the page gives it.
void MemoryStore::setString(Key key, const vel::kor::SharedString* value)
{
    // Replaces whatever the key held, including its type: a double stored there before can no
    // longer be read with getDouble.
    m_values[keyOf(key)] = std::string(value->begin, value->end);
}

void MemoryStore::setDouble(Key key, const double* value) { m_values[keyOf(key)] = *value; }
void MemoryStore::setUInt32(Key key, const std::uint32_t* value) { m_values[keyOf(key)] = *value; }
void MemoryStore::setInt32(Key key, const std::int32_t* value) { m_values[keyOf(key)] = *value; }
void MemoryStore::setBool(Key key, const bool* value) { m_values[keyOf(key)] = *value; }

std::string MemoryStore::describe() const
{
    std::string lines = std::string(vel::variable::dialog::plugins::categoryName) + "="
                        + (m_alarmingEnabled ? "on" : "off") + "\n";
    // The map's order makes the text the same whatever order the values were set in. A key K
    // holding true gives the line K=true.
    for (const auto& [key, value] : m_values)
        lines += key + "=" + text(value) + "\n";
    return lines;
}

} // namespace example
