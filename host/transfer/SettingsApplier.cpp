#include "transfer/SettingsApplier.h"

#include "source/dialog/AlarmingDefinitions.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ProjectStore.h"
#include "project/NameIndex.h"
#include "project/Project.h"
#include "transfer/AlarmRecord.h"
#include "transfer/TransferLayout.h"

#include <memory>
#include <optional>
#include <vector>

namespace vel::host {

SettingsApplier::SettingsApplier(HeadlessPage& page)
    : m_page(page)
{
}

Variable SettingsApplier::viewOf(const Variable& properties, const QString& type)
{
    Variable view = properties;
    view.type = type;
    return view;
}

bool SettingsApplier::fillPlaceholder(Variable& view, const QString& target)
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

namespace {

// A page with the source's settings loaded under one type.
struct Shown
{
    HeadlessPage* page = nullptr;
    std::unique_ptr<HeadlessPage> own; // a page besides the one given
    Variable view;
    std::optional<ProjectStore> store; // what the page shows, of view
    bool namesTarget = false;
};

// Pages kept loaded side by side at most, one per type of target: a project's
// types alternate from one variable to the next, and a load per target was a
// third of the page's share of an apply.
constexpr std::size_t mostPages = 16;

} // namespace

AlarmTransfer::Applied SettingsApplier::apply(Project& project, const QString& sourceName, const QStringList& targets,
                                              const AlarmTransfer::Progress& progress)
{
    AlarmTransfer::Applied result;
    const Variable* found = project.find(sourceName);
    if (!found)
        return result;
    const Variable source = *found;
    const NameIndex byName(project.variables());
    // The first on the page given; stable in memory, as each store points at its view.
    std::vector<std::unique_ptr<Shown>> shown;
    bool morePages = true;
    for (int i = 0; i < targets.size(); ++i) {
        if (progress && i % TransferLayout::progressStep == 0 && !progress(i, targets.size()))
            return AlarmTransfer::Applied{{}, {}, true};
        const QString& name = targets[i];
        const std::int64_t at = byName.find(name);
        if (at < 0 || name == sourceName)
            continue;
        Variable* target = &project.variables()[std::size_t(at)];
        if (AlarmRecord::tableOfVariable(*target) != AlarmRecord::tableOfVariable(source)) {
            result.skipped << name;
            continue;
        }
        // Where no text names its variable, the page shows the same for every
        // target of one type: loaded once for the type, on a page of its own.
        Shown* on = nullptr;
        for (const auto& s : shown)
            if (!s->namesTarget && s->view.type == target->type)
                on = s.get();
        if (!on) {
            std::unique_ptr<Shown> made;
            if (shown.empty()) {
                made = std::make_unique<Shown>();
                made->page = &m_page;
            } else if (morePages && !shown.front()->namesTarget && shown.size() < mostPages) {
                if (std::unique_ptr<HeadlessPage> other = m_page.another()) {
                    made = std::make_unique<Shown>();
                    made->own = std::move(other);
                    made->page = made->own.get();
                } else {
                    morePages = false;
                }
            }
            if (made)
                shown.push_back(std::move(made));
            // The one just made, else the page given loaded again.
            on = !shown.back()->store ? shown.back().get() : shown.front().get();
            on->store.reset();
            on->view = viewOf(source, target->type);
            on->namesTarget = fillPlaceholder(on->view, name);
            on->store.emplace(&on->view, m_page.services()->alarmingCategory());
            on->page->load(&*on->store);
        }
        const PropertyMap before = target->properties; // shared, not copied, until the save changes it
        const bool wasAlarming = target->alarming;
        ProjectStore targetStore(target, m_page.services()->alarmingCategory());
        targetStore.keepOriginalsOf(*on->store);
        on->page->save(&targetStore, true);
        result.changed << name;
        if (target->properties == before && target->alarming == wasAlarming)
            ++result.leftAsTheyWere;
    }
    if (progress)
        progress(targets.size(), targets.size());
    return result;
}

} // namespace vel::host
