#pragma once

#include "source/dialog/VariablePropertyStore.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vel::test {

// A variable's property store that keeps typed values and records every call,
// in order, as text ("getBool Alarming:HiHi:Enabled", "setDouble Alarming:Hi:Limit=75").
// A getter finds a value only under its own type.
class RecordingStore : public variable::dialog::VariablePropertyStore
{
public:
    using Value = std::variant<std::string, double, std::uint32_t, std::int32_t, bool>;

    variable::dialog::DataTypeHandle dataType() override;
    bool getString(Key key, kor::SharedString* value) override;
    bool getDouble(Key key, double* value) override;
    bool getUInt32(Key key, std::uint32_t* value) override;
    bool getInt32(Key key, std::int32_t* value) override;
    bool getBool(Key key, bool* value) override;
    bool isCategoryEnabled(const kor::SharedString& name) override;
    void enableCategory(variable::dialog::PropertyCategory* category) override;
    void disableCategory(variable::dialog::PropertyCategory* category) override;
    void setString(Key key, const kor::SharedString* value) override;
    void setDouble(Key key, const double* value) override;
    void setUInt32(Key key, const std::uint32_t* value) override;
    void setInt32(Key key, const std::int32_t* value) override;
    void setBool(Key key, const bool* value) override;

    // The calls made since the last take, and forgets them.
    std::vector<std::string> takeCalls();
    // Only the calls whose text starts with prefix ("set", "get").
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;

    variable::dialog::DataTypeHandle type = 0;
    bool alarmingEnabled = false;
    std::map<std::string, Value> values;
    std::vector<std::string> calls;

private:
    template <typename T>
    bool get(const char* what, Key key, T* value);
    template <typename T>
    void set(const char* what, Key key, const T& value);
};

// The text a value is recorded with: numbers in their shortest exact form.
std::string describe(const RecordingStore::Value& value);

} // namespace vel::test
