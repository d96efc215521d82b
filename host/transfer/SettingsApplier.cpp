#include "transfer/SettingsApplier.h"

#include "source/dialog/AlarmingDefinitions.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ProjectStore.h"
#include "project/NameIndex.h"
#include "project/Project.h"
#include "transfer/AlarmRecord.h"
#include "transfer/TransferLayout.h"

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

AlarmTransfer::Applied SettingsApplier::apply(Project& project, const QString& sourceName, const QStringList& targets,
                                              const AlarmTransfer::Progress& progress)
{
    AlarmTransfer::Applied result;
    const Variable* found = project.find(sourceName);
    if (!found)
        return result;
    const Variable source = *found;
    const NameIndex byName(project.variables());
    Variable view;
    std::optional<ProjectStore> viewStore; // what the page shows, of view
    bool viewNamesTarget = false;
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
        // target of one type: loaded again only when the type changes (a load
        // per target was a third of the page's share of an apply).
        if (!viewStore || viewNamesTarget || view.type != target->type) {
            viewStore.reset();
            view = viewOf(source, target->type);
            viewNamesTarget = fillPlaceholder(view, name);
            viewStore.emplace(&view, m_page.services()->alarmingCategory());
            m_page.load(&*viewStore);
        }
        const PropertyMap before = target->properties; // shared, not copied, until the save changes it
        const bool wasAlarming = target->alarming;
        ProjectStore targetStore(target, m_page.services()->alarmingCategory());
        targetStore.keepOriginalsOf(*viewStore);
        m_page.save(&targetStore, true);
        result.changed << name;
        if (target->properties == before && target->alarming == wasAlarming)
            ++result.leftAsTheyWere;
    }
    if (progress)
        progress(targets.size(), targets.size());
    return result;
}

} // namespace vel::host
