#pragma once

#include "source/dialog/HostContext.h"
#include "source/dialog/HostEnvironment.h"
#include "source/dialog/ListenerRegistry.h"
#include "source/dialog/MessageService.h"
#include "source/dialog/PropertyCategory.h"
#include "source/dialog/PropertyDefinitions.h"
#include "source/dialog/VariableProperty.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vel::test {

// A host for tests: every service in one object, each call recorded in order.
// The type classification answers the handle itself as the code unless a
// classification is set for it.
class TestHostContext : public variable::dialog::HostContext,
                        public variable::dialog::PropertyDefinitions,
                        public variable::dialog::PropertyCategory,
                        public variable::dialog::HostEnvironment,
                        public variable::dialog::MessageService,
                        public variable::dialog::ListenerRegistry
{
public:
    struct Classification
    {
        std::int32_t code = 0;
        bool flag = false;
        std::int32_t status = 0; // non-zero: failed, code not written
    };

    // The acknowledge-type choices of every alarm and both alarm-on lists.
    TestHostContext();

    variable::dialog::PropertyDefinitions* definitions() override;
    variable::dialog::HostEnvironment* environment() override;
    variable::dialog::MessageService* messages() override;
    variable::dialog::ListenerRegistry* listeners() override;
    std::int32_t openHelp(const char* topic, const char* helpFile) override;
    variable::dialog::PropertyCategory* category(const kor::WideChar* name) override;
    variable::dialog::VariableProperty* property(const kor::WideChar* key) override;
    bool hostModeFlag() override;
    std::int32_t classifyType(variable::dialog::DataTypeHandle type, std::int32_t* code, bool* flag,
                              void* reserved) override;
    std::int32_t postMessage(variable::dialog::QtPage* page, const kor::SharedWideString* text) override;
    void clearMessage(variable::dialog::QtPage* page, std::int32_t id) override;
    void addListener(variable::dialog::EventListener* listener) override;

    // Replaces (or with no choices, removes) a property definition.
    void setProperty(const std::u16string& key, std::unique_ptr<variable::dialog::VariableProperty> property);
    std::vector<std::string> takeCalls();

    std::map<variable::dialog::DataTypeHandle, Classification> classifications;
    bool modeFlag = false;
    std::int32_t helpResult = 0;
    // Posted and not cleared, by id.
    std::map<std::int32_t, std::string> shownMessages;
    std::vector<variable::dialog::QtPage*> messagePages;
    std::vector<variable::dialog::EventListener*> registered;
    std::vector<std::string> calls;

private:
    std::map<std::u16string, std::unique_ptr<variable::dialog::VariableProperty>> m_properties;
    std::int32_t m_nextMessageId = 100;
};

// UTF-8 of wide text, for recording and comparing.
std::string utf8(const kor::WideChar* text);

} // namespace vel::test
