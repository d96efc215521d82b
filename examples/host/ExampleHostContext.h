#pragma once

#include "ChoiceList.h"

#include "source/dialog/HostContext.h"
#include "source/dialog/HostEnvironment.h"
#include "source/dialog/ListenerRegistry.h"
#include "source/dialog/MessageService.h"
#include "source/dialog/PropertyCategory.h"
#include "source/dialog/PropertyDefinitions.h"

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace example {

// Everything a host serves its pages, in one object: the "Alarming" category
// with its choice lists, the type classification (a handle is the type code
// itself here), the page's messages and its listeners. It must outlive the page.
class ExampleHostContext : public QObject,
                           public vel::variable::dialog::HostContext,
                           public vel::variable::dialog::PropertyDefinitions,
                           public vel::variable::dialog::PropertyCategory,
                           public vel::variable::dialog::HostEnvironment,
                           public vel::variable::dialog::MessageService,
                           public vel::variable::dialog::ListenerRegistry
{
    Q_OBJECT

public:
    ExampleHostContext();
    ~ExampleHostContext() override;

    vel::variable::dialog::PropertyCategory* alarmingCategory() { return this; }
    // The texts the page shows now, oldest first.
    QString messageText() const;

    vel::variable::dialog::PropertyDefinitions* definitions() override;
    vel::variable::dialog::HostEnvironment* environment() override;
    vel::variable::dialog::MessageService* messages() override;
    vel::variable::dialog::ListenerRegistry* listeners() override;
    std::int32_t openHelp(const char* topic, const char* helpFile) override;
    vel::variable::dialog::PropertyCategory* category(const vel::kor::WideChar* name) override;
    vel::variable::dialog::VariableProperty* property(const vel::kor::WideChar* key) override;
    bool hostModeFlag() override;
    std::int32_t classifyType(vel::variable::dialog::DataTypeHandle type, std::int32_t* code, bool* flag,
                              void* reserved) override;
    std::int32_t postMessage(vel::variable::dialog::QtPage* page, const vel::kor::SharedWideString* text) override;
    void clearMessage(vel::variable::dialog::QtPage* page, std::int32_t id) override;
    void addListener(vel::variable::dialog::EventListener* listener) override;

signals:
    void messagesChanged();

private:
    std::map<std::basic_string<vel::kor::WideChar>, std::unique_ptr<ChoiceList>> m_properties;
    std::map<std::int32_t, QString> m_messages;
    std::int32_t m_nextMessageId = 1;
    // This host never changes the variable's type, so it sends them no event.
    std::vector<vel::variable::dialog::EventListener*> m_listeners;
};

} // namespace example
