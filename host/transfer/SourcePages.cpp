#include "transfer/SourcePages.h"

#include "source/dialog/AlarmingDefinitions.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "transfer/AlarmTransfer.h"

#include <optional>

namespace vel::host {

// A page with the source's settings loaded under one type.
struct SourcePages::Page
{
    HeadlessPage* page = nullptr;
    std::unique_ptr<HeadlessPage> own; // a page besides the one given
    Variable view;
    std::optional<ProjectStore> store; // what the page shows, of view
    bool namesTarget = false;
};

namespace {

// Pages kept loaded side by side at most, one per type of target: a project's
// types alternate from one variable to the next, and a load per target was a
// third of the page's share of an apply.
constexpr std::size_t mostPages = 16;

} // namespace

SourcePages::SourcePages(HeadlessPage& page, const Variable& source)
    : m_given(page)
    , m_source(source)
{
}

SourcePages::~SourcePages() = default;

Variable SourcePages::viewOf(const Variable& properties, const QString& type)
{
    Variable view = properties;
    view.type = type;
    return view;
}

bool SourcePages::fillPlaceholder(Variable& view, const QString& target)
{
    std::vector<PropertyMap::Property> filled;
    for (const PropertyMap::Property& p : view.properties) {
        const bool text = p.key.endsWith(QLatin1String(":Name")) || p.key.endsWith(QLatin1String(":Area"))
            || p.key.endsWith(QLatin1String(":Description"));
        if (!text || !p.key.startsWith(QLatin1String(variable::dialog::plugins::alarmKeyPrefix))
            || p.value.userType() != QMetaType::QString)
            continue;
        const QString value = p.value.toString();
        if (value.contains(AlarmTransfer::placeholder()))
            filled.push_back({p.key, QString(value).replace(AlarmTransfer::placeholder(), target)});
    }
    for (const PropertyMap::Property& p : filled)
        view.properties.set(p.key, p.value);
    return !filled.empty();
}

SourcePages::Page& SourcePages::pageToLoad()
{
    std::unique_ptr<Page> made;
    if (m_pages.empty()) {
        made = std::make_unique<Page>();
        made->page = &m_given;
    } else if (m_morePages && !m_pages.front()->namesTarget && m_pages.size() < mostPages) {
        if (std::unique_ptr<HeadlessPage> other = m_given.another()) {
            made = std::make_unique<Page>();
            made->own = std::move(other);
            made->page = made->own.get();
        } else {
            m_morePages = false;
        }
    }
    if (made)
        m_pages.push_back(std::move(made));
    // The one just made, else the page given loaded again.
    return !m_pages.back()->store ? *m_pages.back() : *m_pages.front();
}

SourcePages::Shown SourcePages::showing(const Variable& target, const QString& name)
{
    Page* on = nullptr;
    for (const auto& s : m_pages)
        if (!s->namesTarget && s->view.type == target.type)
            on = s.get();
    if (!on) {
        on = &pageToLoad();
        on->store.reset();
        on->view = viewOf(m_source, target.type);
        on->namesTarget = fillPlaceholder(on->view, name);
        on->store.emplace(&on->view, m_given.services()->alarmingCategory());
        on->page->load(&*on->store);
    }
    return {*on->page, *on->store};
}

} // namespace vel::host
