#pragma once

#include "source/dialog/VariablePropertyStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace example {

// One variable's properties, in memory: typed values by key. A getter finds a
// value only under the type it was stored with, as the SDK asks.
class MemoryStore : public vel::variable::dialog::VariablePropertyStore
{
public:
    using Value = std::variant<std::string, double, std::uint32_t, std::int32_t, bool>;

    MemoryStore(vel::variable::dialog::DataTypeHandle type, vel::variable::dialog::PropertyCategory* alarming);

    vel::variable::dialog::DataTypeHandle dataType() override;
    bool getString(Key key, vel::kor::SharedString* value) override;
    bool getDouble(Key key, double* value) override;
    bool getUInt32(Key key, std::uint32_t* value) override;
    bool getInt32(Key key, std::int32_t* value) override;
    bool getBool(Key key, bool* value) override;
    bool isCategoryEnabled(const vel::kor::SharedString& name) override;
    void enableCategory(vel::variable::dialog::PropertyCategory* category) override;
    void disableCategory(vel::variable::dialog::PropertyCategory* category) override;
    void setString(Key key, const vel::kor::SharedString* value) override;
    void setDouble(Key key, const double* value) override;
    void setUInt32(Key key, const std::uint32_t* value) override;
    void setInt32(Key key, const std::int32_t* value) override;
    void setBool(Key key, const bool* value) override;

    void put(const std::string& key, const Value& value) { m_values[key] = value; }
    bool alarmingEnabled() const { return m_alarmingEnabled; }
    // Every property as a "key=value" line, by key; the category first.
    std::string describe() const;

private:
    template <typename T>
    bool get(Key key, T* value) const;

    vel::variable::dialog::DataTypeHandle m_type;
    vel::variable::dialog::PropertyCategory* m_alarming;
    bool m_alarmingEnabled = false;
    std::map<std::string, Value> m_values;
};

} // namespace example
