#include "pagehost/HeadlessPage.h"

#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "source/dialog/QtPage.h"

#include <QAbstractItemView>
#include <QStackedWidget>

namespace vel::host {

HeadlessPage::HeadlessPage(const ModuleLoader& module, HostServices* services)
    : m_module(module)
    , m_services(services)
    , m_parent(services)
    , m_page(module.newPage())
{
    if (!m_page)
        return;
    const std::size_t firstListener = services->listenerCount();
    m_page->createWidget(&m_parent);
    m_listeners = services->listenersFrom(firstListener);
    // Never shown, so never painted: a table switch then skips turning every
    // widget's updates off and on again (a tenth of a load).
    m_parent.setUpdatesEnabled(false);
}

HeadlessPage::~HeadlessPage()
{
    m_services->removeListeners(m_listeners);
    if (m_page) {
        m_services->dropMessagesOf(m_page);
        m_page->release();
    }
}

std::unique_ptr<HeadlessPage> HeadlessPage::another() const
{
    auto page = std::make_unique<HeadlessPage>(m_module, m_services);
    if (!page->isValid())
        return nullptr;
    return page;
}

void HeadlessPage::load(variable::dialog::VariablePropertyStore* store)
{
    m_page->load(store);
}

void HeadlessPage::save(variable::dialog::VariablePropertyStore* store, bool alarmingOn)
{
    m_page->save(store, alarmingOn);
}

// The SDK promises no widget tree under the page, only that it builds into the
// parent. This host knows the page it ships with: one stack whose current view
// holds the shown table. Another page, or a change of that layout, gives null.
QAbstractItemModel* HeadlessPage::shownTable() const
{
    if (!m_stack)
        m_stack = m_parent.findChild<QStackedWidget*>();
    auto* view = m_stack ? qobject_cast<QAbstractItemView*>(m_stack->currentWidget()) : nullptr;
    return view ? view->model() : nullptr;
}

bool HeadlessPage::type(const std::function<bool(QAbstractItemModel*)>& edit)
{
    const QStringList before = m_services->messagesFor(m_page);
    const bool typed = edit(shownTable());
    if (m_services->messagesFor(m_page) != before)
        m_services->dropMessagesOf(m_page);
    return typed;
}

} // namespace vel::host
