#pragma once

#include "pagehost/PageHost.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QStackedWidget;

namespace vel::variable::dialog {
class EventListener;
class QtPage;
class VariablePropertyStore;
}

namespace vel::host {

class HostServices;
class ModuleLoader;

// A page of the module that is never shown: loads and saves variables for the
// host's bulk work exactly as the dialog would.
class HeadlessPage
{
public:
    HeadlessPage(const ModuleLoader& module, HostServices* services);
    ~HeadlessPage();
    HeadlessPage(const HeadlessPage&) = delete;
    HeadlessPage& operator=(const HeadlessPage&) = delete;

    bool isValid() const { return m_page != nullptr; }
    void load(variable::dialog::VariablePropertyStore* store);
    void save(variable::dialog::VariablePropertyStore* store, bool alarmingOn);
    HostServices* services() const { return m_services; }
    // Another page of the same module on the same services, for work that
    // keeps several variables loaded at once; null when the module gives none.
    std::unique_ptr<HeadlessPage> another() const;
    // The table the last load showed, as the dialog would show it.
    QAbstractItemModel* shownTable() const;
    // Cells typed into the shown table by edit, as a user's edits; answers
    // what edit answers. The checks such an edit runs post their messages to
    // the page made last, or to every page once that one is gone: no dialog
    // shows a message of this page's, so they are taken back.
    bool type(const std::function<bool(QAbstractItemModel*)>& edit);

private:
    const ModuleLoader& m_module;
    HostServices* m_services;
    PageHost m_parent;
    variable::dialog::QtPage* m_page = nullptr;
    std::vector<variable::dialog::EventListener*> m_listeners;
    mutable QPointer<QStackedWidget> m_stack; // found once: a bulk import asks for every variable
};

} // namespace vel::host
