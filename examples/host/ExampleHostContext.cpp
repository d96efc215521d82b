/*
 * Plays the whole host from one object: the accessors for definitions, environment, messages and
 * listeners return the object itself under another interface, and so does the category lookup when
 * the name fits. The constructor fills the property map, and later lookups only read it. Messages
 * live in a second map, which posting and clearing change before they emit messagesChanged, so a
 * connected slot already reads the new state through messageText.
 */
#include "ExampleHostContext.h"

#include "source/dialog/AlarmingDefinitions.h"
#include "vel/kor/SharedWideString.h"

#include <QStringList>

namespace example {
namespace {

using Text = std::basic_string<vel::kor::WideChar>;

QString qtText(const vel::kor::WideChar* text)
{
    // With no length given, fromUtf16 reads up to the terminating zero, so the text must have one.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
}

} // namespace

ExampleHostContext::ExampleHostContext()
{
    using namespace vel::variable::dialog::plugins;
    // The alarms' acknowledge types and the two alarm-on lists: what the page asks for.
    for (const vel::kor::WideChar* alarm : {VEL_WIDE("HiHi"), VEL_WIDE("Hi"), VEL_WIDE("Lo"), VEL_WIDE("LoLo"),
                                            VEL_WIDE("ROC"), VEL_WIDE("Status"), VEL_WIDE("Boolean"),
                                            VEL_WIDE("BitArray")})
        m_properties[Text(wideCategoryName) + VEL_WIDE(":") + alarm + VEL_WIDE(":AckType")] =
            std::make_unique<ChoiceList>(
                std::initializer_list<const vel::kor::WideChar*>{VEL_WIDE("Auto"), VEL_WIDE("Manual"), VEL_WIDE("None")});
    m_properties[booleanAlarmOnKey] =
        std::make_unique<ChoiceList>(std::initializer_list<const vel::kor::WideChar*>{VEL_WIDE("High"), VEL_WIDE("Low")});
    m_properties[bitArrayAlarmOnKey] =
        std::make_unique<ChoiceList>(std::initializer_list<const vel::kor::WideChar*>{VEL_WIDE("Any"), VEL_WIDE("All")});
}

ExampleHostContext::~ExampleHostContext() = default;

QString ExampleHostContext::messageText() const
{
    QStringList texts;
    // The map is ordered by id and ids rise with each post, which gives oldest first.
    for (const auto& [id, text] : m_messages)
        texts << text;
    return texts.join(QLatin1Char('\n'));
}

vel::variable::dialog::PropertyDefinitions* ExampleHostContext::definitions()
{
    return this;
}

vel::variable::dialog::HostEnvironment* ExampleHostContext::environment()
{
    return this;
}

vel::variable::dialog::MessageService* ExampleHostContext::messages()
{
    return this;
}

vel::variable::dialog::ListenerRegistry* ExampleHostContext::listeners()
{
    return this;
}

// This host has no help to show.
std::int32_t ExampleHostContext::openHelp(const char*, const char*)
{
    return 1;
}

vel::variable::dialog::PropertyCategory* ExampleHostContext::category(const vel::kor::WideChar* name)
{
    return Text(name) == vel::variable::dialog::plugins::wideCategoryName ? this : nullptr;
}

vel::variable::dialog::VariableProperty* ExampleHostContext::property(const vel::kor::WideChar* key)
{
    // Only a whole key that the constructor stored matches, such as the category name followed by
    // :HiHi:AckType. The map keeps ownership of the property returned.
    const auto it = m_properties.find(key);
    return it == m_properties.end() ? nullptr : it->second.get();
}

bool ExampleHostContext::hostModeFlag()
{
    return false;
}

std::int32_t ExampleHostContext::classifyType(vel::variable::dialog::DataTypeHandle type, std::int32_t* code,
                                              bool* flag, void*)
{
    // A code above the structure type is refused with 1, and neither output is written.
    if (type > vel::variable::dialog::plugins::StructureTypeCode)
        return 1;
    *code = std::int32_t(type);
    if (flag)
        *flag = false; // no arrays here
    return 0;
}

std::int32_t ExampleHostContext::postMessage(vel::variable::dialog::QtPage*, const vel::kor::SharedWideString* text)
{
    // A cleared id is not given out again: after posting 1 and 2 and clearing 1, the next is 3. A
    // null text still takes an id and shows as an empty line.
    const std::int32_t id = m_nextMessageId++;
    m_messages[id] = text ? qtText(text->c_str()) : QString();
    emit messagesChanged();
    return id;
}

void ExampleHostContext::clearMessage(vel::variable::dialog::QtPage*, std::int32_t id)
{
    // erase returns the number of entries removed, so an unknown or already cleared id emits
    // nothing.
    if (m_messages.erase(id))
        emit messagesChanged();
}

void ExampleHostContext::addListener(vel::variable::dialog::EventListener* listener)
{
    m_listeners.push_back(listener);
}

} // namespace example
