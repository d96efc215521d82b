/*
 * Plays the host's side towards the pages: one object answers as property definitions,
 * environment, message service and listener registry, which is why the accessors return this.
 * Property lookups go to the current project and are cached until setProject() replaces it.
 * Messages are kept by id with the page they were posted for, and a message without a page counts
 * for every page. Listeners stay in order of registration, so a caller can note the count, create
 * a page and then fetch what was added.
 */
#include "pagehost/HostServices.h"

#include "project/DataTypes.h"
#include "pagehost/EnumProperty.h"
#include "project/Project.h"
#include "source/dialog/AlarmingDefinitions.h"

#include <QFile>

#include <algorithm>

// The host's resources live in a static library: they must be registered by hand.
static void initHostResources()
{
    // Called from a function outside the namespace, because Q_INIT_RESOURCE declares a global
    // function and does not work inside one.
    Q_INIT_RESOURCE(host);
}

namespace vel::host {

HostServices::HostServices(const Project* project, QObject* parent)
    : QObject(parent)
    , m_project(project)
{
    initHostResources();
}

HostServices::~HostServices() = default;

void HostServices::setProject(const Project* project)
{
    // The cached definitions hold the former project's choices, so they go with it; pointers that
    // property() returned earlier are invalid from here on.
    m_project = project;
    m_properties.clear();
}

QString HostServices::fromWide(const kor::WideChar* text)
{
#if defined(_WIN32)
    // wchar_t is a 16-bit unit on Windows, so the text is read as wide characters there and as
    // UTF-16 elsewhere.
    return QString::fromWCharArray(text);
#else
    return QString::fromUtf16(text);
#endif
}

variable::dialog::PropertyDefinitions* HostServices::definitions()
{
    return this;
}

variable::dialog::HostEnvironment* HostServices::environment()
{
    return this;
}

variable::dialog::MessageService* HostServices::messages()
{
    return this;
}

variable::dialog::ListenerRegistry* HostServices::listeners()
{
    return this;
}

std::int32_t HostServices::openHelp(const char* topic, const char* helpFile)
{
    const QString page = QString::fromUtf8(topic);
    // Only what the host bundles; a topic name never reaches the file system.
    if (page.contains(QLatin1Char('/')) || !QFile::exists(QStringLiteral(":/help/") + page))
        return 1;
    emit helpRequested(page, QString::fromUtf8(helpFile));
    return 0;
}

variable::dialog::PropertyCategory* HostServices::category(const kor::WideChar* name)
{
    return fromWide(name) == QLatin1String(variable::dialog::plugins::categoryName) ? this : nullptr;
}

variable::dialog::VariableProperty* HostServices::property(const kor::WideChar* key)
{
    // The definition returned belongs to the cache, not to the caller. A key without choices gives
    // null and is not cached, so the project is asked again the next time.
    const QString name = fromWide(key);
    auto it = m_properties.find(name);
    if (it == m_properties.end()) {
        const QStringList choices = m_project ? m_project->choices(name) : QStringList();
        if (choices.isEmpty())
            return nullptr;
        it = m_properties.emplace(name, std::make_unique<EnumProperty>(choices)).first;
    }
    return it->second.get();
}

bool HostServices::hostModeFlag()
{
    return m_project && m_project->hostMode();
}

std::int32_t HostServices::classifyType(variable::dialog::DataTypeHandle handle, std::int32_t* code, bool* flag, void*)
{
    // An unknown handle or a missing code pointer answers 1 and leaves the outputs untouched; flag
    // is optional and may be null.
    const std::optional<DataType> type = typeOfHandle(handle);
    if (!type || !code)
        return 1;
    *code = type->code;
    if (flag)
        *flag = type->flag;
    return 0;
}

std::int32_t HostServices::postMessage(variable::dialog::QtPage* page, const kor::SharedWideString* text)
{
    const std::int32_t id = m_nextMessageId++;
    m_messages.insert(id, Message{page, text ? fromWide(text->c_str()) : QString()});
    emit messagesChanged();
    return id;
}

void HostServices::clearMessage(variable::dialog::QtPage*, std::int32_t id)
{
    // Only the id decides, whichever page asks; an id already gone changes nothing and sends no
    // signal.
    if (m_messages.remove(id))
        emit messagesChanged();
}

void HostServices::addListener(variable::dialog::EventListener* listener)
{
    m_listeners.push_back(listener);
}

std::vector<variable::dialog::EventListener*> HostServices::listenersFrom(std::size_t first) const
{
    // Nothing was registered since the count was taken when first equals the size, which gives an
    // empty list.
    if (first >= m_listeners.size())
        return {};
    return std::vector<variable::dialog::EventListener*>(m_listeners.begin() + std::ptrdiff_t(first), m_listeners.end());
}

void HostServices::removeListeners(const std::vector<variable::dialog::EventListener*>& listeners)
{
    // Removes every registration of the listener; one that is not registered leaves the list as it
    // was.
    for (variable::dialog::EventListener* listener : listeners)
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

QStringList HostServices::messagesFor(variable::dialog::QtPage* page) const
{
    QStringList texts;
    for (const Message& message : m_messages)
        if (!message.page || message.page == page)
            texts << message.text;
    return texts;
}

void HostServices::dropMessagesOf(variable::dialog::QtPage* page)
{
    // Messages without a page go too, as messagesFor() shows them for this page as well. The
    // signal follows even when nothing was dropped, so HeadlessPage::type() compares the texts
    // before calling.
    for (auto it = m_messages.begin(); it != m_messages.end();)
        it = (it->page == page || !it->page) ? m_messages.erase(it) : std::next(it);
    emit messagesChanged();
}

} // namespace vel::host
