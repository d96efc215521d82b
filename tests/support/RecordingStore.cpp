/*
 * Backs the property store interface with a map of variants and a log of calls. The typed getters
 * and setters funnel into the get and set templates, which write the log line first and then touch
 * the map. Tests can fill the public fields directly, run the code under test and compare the log
 * afterwards.
 */
#include "tests/support/RecordingStore.h"

#include <charconv>

namespace vel::test {
namespace {

std::string keyText(const kor::SharedString& key)
{
    return std::string(key.begin, key.end);
}

} // namespace

std::string describe(const RecordingStore::Value& value)
{
    struct
    {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(double d) const
        {
            // to_chars writes no terminator, so the string is built from the end pointer; 75.0
            // becomes "75" and 0.1 stays "0.1".
            char buffer[64];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
            return std::string(buffer, result.ptr);
        }
        std::string operator()(std::uint32_t u) const { return std::to_string(u); }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        // Without this overload a bool would be promoted to int32 and be recorded as 1 or 0.
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    } visitor;
    return std::visit(visitor, value);
}

variable::dialog::DataTypeHandle RecordingStore::dataType()
{
    calls.push_back("dataType");
    return type;
}

template <typename T>
bool RecordingStore::get(const char* what, Key key, T* value)
{
    // Recorded before the lookup, so a read that finds nothing still appears in the log. On a miss
    // *value keeps what the caller had put there.
    calls.push_back(std::string(what) + " " + keyText(key));
    const auto it = values.find(keyText(key));
    if (it == values.end() || !std::holds_alternative<T>(it->second))
        return false;
    *value = std::get<T>(it->second);
    return true;
}

template <typename T>
void RecordingStore::set(const char* what, Key key, const T& value)
{
    calls.push_back(std::string(what) + " " + keyText(key) + "=" + describe(Value(value)));
    // Replaces the type along with the value: after setInt32 on a key that held a double,
    // getDouble misses. The map compares keys exactly, so letter case matters here, unlike in
    // KeyLess.
    values[keyText(key)] = value;
}

bool RecordingStore::getString(Key key, kor::SharedString* value)
{
    // Values are held as std::string, so the lookup uses that type and the result is converted
    // only on a hit.
    std::string stored;
    if (!get("getString", key, &stored))
        return false;
    value->assign(stored.data(), std::uint32_t(stored.size()));
    return true;
}

bool RecordingStore::getDouble(Key key, double* value) { return get("getDouble", key, value); }
bool RecordingStore::getUInt32(Key key, std::uint32_t* value) { return get("getUInt32", key, value); }
bool RecordingStore::getInt32(Key key, std::int32_t* value) { return get("getInt32", key, value); }
bool RecordingStore::getBool(Key key, bool* value) { return get("getBool", key, value); }

bool RecordingStore::isCategoryEnabled(const kor::SharedString& name)
{
    calls.push_back("isCategoryEnabled " + keyText(name));
    // The single flag stands for the "Alarming" category; other names are answered with false
    // whatever its state.
    return alarmingEnabled && keyText(name) == "Alarming";
}

void RecordingStore::enableCategory(variable::dialog::PropertyCategory*)
{
    // The argument is ignored, as there is just one category to switch.
    calls.push_back("enableCategory");
    alarmingEnabled = true;
}

void RecordingStore::disableCategory(variable::dialog::PropertyCategory*)
{
    calls.push_back("disableCategory");
    alarmingEnabled = false;
}

void RecordingStore::setString(Key key, const kor::SharedString* value)
{
    set("setString", key, std::string(value->begin, value->end));
}

void RecordingStore::setDouble(Key key, const double* value) { set("setDouble", key, *value); }
void RecordingStore::setUInt32(Key key, const std::uint32_t* value) { set("setUInt32", key, *value); }
void RecordingStore::setInt32(Key key, const std::int32_t* value) { set("setInt32", key, *value); }
void RecordingStore::setBool(Key key, const bool* value) { set("setBool", key, *value); }

std::vector<std::string> RecordingStore::takeCalls()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector leaves the log ready for the next step of a test.
    taken.swap(calls);
    return taken;
}

std::vector<std::string> RecordingStore::callsStartingWith(const std::string& prefix) const
{
    // Copies matches in call order and leaves the log as it is; calls already taken are gone.
    std::vector<std::string> matching;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(call);
    return matching;
}

} // namespace vel::test
