/*
 * Lets the dialog code run against a host that does almost nothing, so little of its cost is the
 * host's. One object implements the context and the services the context hands out, so the getters
 * return this and a call ends here with a fixed or echoed answer. The widget only passes that
 * context on. The store keeps its values in one map shared by setters and getters, and a read
 * succeeds only when the value last stored under the key has the type asked for.
 */
#pragma once

#include "source/dialog/HostContext.h"
#include "source/dialog/HostEnvironment.h"
#include "source/dialog/HostWidget.h"
#include "source/dialog/ListenerRegistry.h"
#include "source/dialog/MessageService.h"
#include "source/dialog/PropertyCategory.h"
#include "source/dialog/PropertyDefinitions.h"
#include "source/dialog/VariablePropertyEnum.h"
#include "source/dialog/VariablePropertyStore.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

namespace vel::bench {

// A lean host as a real one would be: services that answer at once.
class BenchHost : public variable::dialog::HostContext,
                  public variable::dialog::PropertyDefinitions,
                  public variable::dialog::PropertyCategory,
                  public variable::dialog::HostEnvironment,
                  public variable::dialog::MessageService,
                  public variable::dialog::ListenerRegistry
{
public:
    BenchHost();

    variable::dialog::PropertyDefinitions* definitions() override { return this; }
    variable::dialog::HostEnvironment* environment() override { return this; }
    variable::dialog::MessageService* messages() override { return this; }
    variable::dialog::ListenerRegistry* listeners() override { return this; }
    std::int32_t openHelp(const char*, const char*) override { return 0; }
    // The argument is ignored, so each name leads back to this object, whose property() then
    // returns the one choice list.
    variable::dialog::PropertyCategory* category(const kor::WideChar*) override { return this; }
    variable::dialog::VariableProperty* property(const kor::WideChar* key) override;
    bool hostModeFlag() override { return false; }
    // The handle itself becomes the code, so a store with type 3 is classified as 3. The flag
    // pointer may be null, the code pointer may not.
    std::int32_t classifyType(variable::dialog::DataTypeHandle type, std::int32_t* code, bool* flag, void*) override
    {
        *code = std::int32_t(type);
        if (flag)
            *flag = false;
        return 0;
    }
    std::int32_t postMessage(variable::dialog::QtPage*, const kor::SharedWideString*) override { return 1; }
    void clearMessage(variable::dialog::QtPage*, std::int32_t) override {}
    // Listeners are not kept, so this host never calls them back.
    void addListener(variable::dialog::EventListener*) override {}

private:
    class Choices : public variable::dialog::VariablePropertyEnum
    {
    public:
        Choices();
        const kor::SharedWideStringList& choices() override { return m_choices; }

    private:
        kor::SharedWideStringList m_choices;
    };
    // Shared by all properties. The pointer from property() is into this member and is valid only
    // while the host lives.
    Choices m_choices;
};

class BenchHostWidget : public variable::dialog::HostWidget
{
public:
    explicit BenchHostWidget(variable::dialog::HostContext* context) : m_context(context) {}
    variable::dialog::HostContext* hostContext() override { return m_context; }

private:
    // Not owned: the context has to live as long as the widget hands it out.
    variable::dialog::HostContext* m_context;
};

// A property store over a hash map, keyed by the key's text.
class BenchStore : public variable::dialog::VariablePropertyStore
{
public:
    using Value = std::variant<std::string, double, std::uint32_t, std::int32_t, bool>;

    variable::dialog::DataTypeHandle dataType() override { return type; }
    bool getString(Key key, kor::SharedString* value) override;
    bool getDouble(Key key, double* value) override { return get(key, value); }
    bool getUInt32(Key key, std::uint32_t* value) override { return get(key, value); }
    bool getInt32(Key key, std::int32_t* value) override { return get(key, value); }
    bool getBool(Key key, bool* value) override { return get(key, value); }
    // One flag serves all categories: enabling one of them makes this true for each name.
    bool isCategoryEnabled(const kor::SharedString&) override { return alarming; }
    void enableCategory(variable::dialog::PropertyCategory*) override { alarming = true; }
    void disableCategory(variable::dialog::PropertyCategory*) override { alarming = false; }
    void setString(Key key, const kor::SharedString* value) override
    {
        values[std::string(key.begin, key.end)] = std::string(value->begin, value->end);
    }
    void setDouble(Key key, const double* value) override { values[std::string(key.begin, key.end)] = *value; }
    // The argument's exact type picks the alternative, so a value set here is found by getUInt32
    // but not by getInt32 or getDouble. Setting a key again replaces the old type too.
    void setUInt32(Key key, const std::uint32_t* value) override { values[std::string(key.begin, key.end)] = *value; }
    void setInt32(Key key, const std::int32_t* value) override { values[std::string(key.begin, key.end)] = *value; }
    void setBool(Key key, const bool* value) override { values[std::string(key.begin, key.end)] = *value; }

    variable::dialog::DataTypeHandle type = 0;
    bool alarming = false;
    // One entry per key whatever its type, so a key cannot hold a string and a number at once.
    std::unordered_map<std::string, Value> values;

private:
    template <typename T>
    bool get(Key key, T* value)
    {
        const auto it = values.find(std::string(key.begin, key.end));
        if (it == values.end() || !std::holds_alternative<T>(it->second))
            return false;
        *value = std::get<T>(it->second);
        return true;
    }
};

} // namespace vel::bench
