#pragma once

#include "source/dialog/HostContext.h"
#include "source/dialog/HostEnvironment.h"
#include "source/dialog/ListenerRegistry.h"
#include "source/dialog/MessageService.h"
#include "source/dialog/PropertyCategory.h"
#include "source/dialog/PropertyDefinitions.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace vel::variable::dialog {
class EventListener;
class VariableEvent;
class VariableProperty;
}

namespace vel::host {

class EnumProperty;
class Project;

// What the host gives its pages: the property definitions of the project, the
// type classification, messages, listeners and help. One for the application;
// it outlives every page.
class HostServices : public QObject,
                     public variable::dialog::HostContext,
                     public variable::dialog::PropertyDefinitions,
                     public variable::dialog::PropertyCategory,
                     public variable::dialog::HostEnvironment,
                     public variable::dialog::MessageService,
                     public variable::dialog::ListenerRegistry
{
    Q_OBJECT

public:
    struct Message
    {
        variable::dialog::QtPage* page;
        QString text;
    };

    explicit HostServices(const Project* project, QObject* parent = nullptr);
    ~HostServices() override;

    // The property definitions now come from this project.
    void setProject(const Project* project);
    // The "Alarming" category, as the pages enable and disable it.
    variable::dialog::PropertyCategory* alarmingCategory() { return this; }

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

    // Listeners registered from index first on: those of the page built last.
    std::vector<variable::dialog::EventListener*> listenersFrom(std::size_t first) const;
    std::size_t listenerCount() const { return m_listeners.size(); }
    void removeListeners(const std::vector<variable::dialog::EventListener*>& listeners);
    // The messages shown for a page (and those posted for none), oldest first.
    QStringList messagesFor(variable::dialog::QtPage* page) const;
    void dropMessagesOf(variable::dialog::QtPage* page);

    static QString fromWide(const kor::WideChar* text);

signals:
    void messagesChanged();
    void helpRequested(const QString& topic, const QString& helpFile);

private:
    const Project* m_project;
    std::map<QString, std::unique_ptr<EnumProperty>> m_properties;
    std::vector<variable::dialog::EventListener*> m_listeners;
    QMap<std::int32_t, Message> m_messages;
    std::int32_t m_nextMessageId = 1;
};

} // namespace vel::host
