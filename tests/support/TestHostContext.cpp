/*
 * Plays the host for dialog code: the service getters return this same object, so calls to the
 * different services land in one ordered log. Property definitions come from a map the constructor
 * fills and setProperty changes. Results such as type classifications, the mode flag and the help
 * result are preset by the test through public fields.
 */
#include "tests/support/TestHostContext.h"

#include "tests/support/TestEnumProperty.h"

#include <QString>

namespace vel::test {

std::string utf8(const kor::WideChar* text)
{
    // Reads up to the terminating NUL, so the text must have one.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text)).toStdString();
}

TestHostContext::TestHostContext()
{
    // Gives each of the eight alarm ids its own definition, for example under
    // "Alarming:HiHi:AckType".
    for (const char16_t* id : {u"HiHi", u"Hi", u"Lo", u"LoLo", u"ROC", u"Status", u"Boolean", u"BitArray"})
        setProperty(u"Alarming:" + std::u16string(id) + u":AckType",
                    std::make_unique<TestEnumProperty>(std::initializer_list<std::u16string>{u"Auto", u"Manual", u"None"}));
    setProperty(u"Alarming:Boolean:AlarmOn", std::make_unique<TestEnumProperty>(std::initializer_list<std::u16string>{u"High", u"Low"}));
    setProperty(u"Alarming:BitArray:AlarmOn",
                std::make_unique<TestEnumProperty>(std::initializer_list<std::u16string>{u"Any", u"All", u"None"}));
}

variable::dialog::PropertyDefinitions* TestHostContext::definitions()
{
    calls.push_back("definitions");
    return this;
}

variable::dialog::HostEnvironment* TestHostContext::environment()
{
    calls.push_back("environment");
    return this;
}

variable::dialog::MessageService* TestHostContext::messages()
{
    calls.push_back("messages");
    return this;
}

variable::dialog::ListenerRegistry* TestHostContext::listeners()
{
    calls.push_back("listeners");
    return this;
}

std::int32_t TestHostContext::openHelp(const char* topic, const char* helpFile)
{
    calls.push_back(std::string("openHelp ") + topic + " " + helpFile);
    return helpResult;
}

variable::dialog::PropertyCategory* TestHostContext::category(const kor::WideChar* name)
{
    calls.push_back("category " + utf8(name));
    // Only the exact name "Alarming" is known; other names get null.
    return utf8(name) == "Alarming" ? this : nullptr;
}

variable::dialog::VariableProperty* TestHostContext::property(const kor::WideChar* key)
{
    calls.push_back("property " + utf8(key));
    const auto it = m_properties.find(reinterpret_cast<const char16_t*>(key));
    // The map keeps ownership, so the pointer is valid only until the definition is replaced or
    // removed.
    return it == m_properties.end() ? nullptr : it->second.get();
}

bool TestHostContext::hostModeFlag()
{
    calls.push_back("hostModeFlag");
    return modeFlag;
}

std::int32_t TestHostContext::classifyType(variable::dialog::DataTypeHandle type, std::int32_t* code, bool* flag,
                                           void*)
{
    calls.push_back("classifyType " + std::to_string(type));
    // Type 5 without an entry yields code 5, flag false and status 0. An entry with a non-zero
    // status returns that status and leaves both outputs untouched.
    Classification c;
    c.code = std::int32_t(type);
    if (const auto it = classifications.find(type); it != classifications.end())
        c = it->second;
    if (c.status != 0)
        return c.status;
    *code = c.code;
    // The flag output is optional, while code must point somewhere on success.
    if (flag)
        *flag = c.flag;
    return 0;
}

std::int32_t TestHostContext::postMessage(variable::dialog::QtPage* page, const kor::SharedWideString* text)
{
    const std::string message = utf8(text->c_str());
    calls.push_back("postMessage " + message);
    // Ids start at 100 and are not reused, so the second message gets 101.
    const std::int32_t id = m_nextMessageId++;
    shownMessages[id] = message;
    messagePages.push_back(page);
    return id;
}

void TestHostContext::clearMessage(variable::dialog::QtPage* page, std::int32_t id)
{
    calls.push_back("clearMessage " + std::to_string(id));
    // Clearing an unknown id changes nothing here, yet the call is still recorded.
    shownMessages.erase(id);
    // Posts and clears share this list, so its entries follow the order of both kinds of call.
    messagePages.push_back(page);
}

void TestHostContext::addListener(variable::dialog::EventListener* listener)
{
    calls.push_back("addListener");
    registered.push_back(listener);
}

void TestHostContext::setProperty(const std::u16string& key, std::unique_ptr<variable::dialog::VariableProperty> property)
{
    // A null property removes the key, after which lookups return null. Replacing one destroys the
    // old definition.
    if (property)
        m_properties[key] = std::move(property);
    else
        m_properties.erase(key);
}

std::vector<std::string> TestHostContext::takeCalls()
{
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

} // namespace vel::test
