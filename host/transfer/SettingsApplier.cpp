/*
 * Copies one variable's alarm settings to many by showing them on a page and saving that page into
 * each target. Targets are looked up in an index of names built once, before the loop. A source
 * that is not in the project gives an empty result without a call of progress.
 */
#include "transfer/SettingsApplier.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ProjectStore.h"
#include "project/NameIndex.h"
#include "project/Project.h"
#include "transfer/AlarmRecord.h"
#include "transfer/SourcePages.h"
#include "transfer/TransferLayout.h"

namespace vel::host {

SettingsApplier::SettingsApplier(HeadlessPage& page)
    : m_page(page)
{
}

AlarmTransfer::Applied SettingsApplier::apply(Project& project, const QString& sourceName, const QStringList& targets,
                                              const AlarmTransfer::Progress& progress)
{
    AlarmTransfer::Applied result;
    const Variable* found = project.find(sourceName);
    if (!found)
        return result;
    // A copy, so that what the pages are built on does not depend on the project's list while
    // targets in it are changed.
    const Variable source = *found;
    const NameIndex byName(project.variables());
    SourcePages pages(m_page, source);
    for (int i = 0; i < targets.size(); ++i) {
        // Asked before target 0 and then once every progressStep targets. A cancelled result names
        // no targets, though earlier ones are saved already.
        if (progress && i % TransferLayout::progressStep == 0 && !progress(i, targets.size()))
            return AlarmTransfer::Applied{{}, {}, true};
        const QString& name = targets[i];
        const std::int64_t at = byName.find(name);
        // An unknown name and the source itself end up in neither list.
        if (at < 0 || name == sourceName)
            continue;
        Variable* target = &project.variables()[std::size_t(at)];
        if (AlarmRecord::tableOfVariable(*target) != AlarmRecord::tableOfVariable(source)) {
            result.skipped << name;
            continue;
        }
        const SourcePages::Shown on = pages.showing(*target, name);
        const PropertyMap before = target->properties; // shared, not copied, until the save changes it
        const bool wasAlarming = target->alarming;
        ProjectStore targetStore(target, m_page.services()->alarmingCategory());
        // Has to come before the save, which writes through this store.
        targetStore.keepOriginalsOf(on.store);
        on.page.save(&targetStore, true);
        result.changed << name;
        // The switch is compared too, because the save is told to turn alarming on: a target with
        // equal properties that was off still counts as altered.
        if (target->properties == before && target->alarming == wasAlarming)
            ++result.leftAsTheyWere;
    }
    // The loop tells only multiples of progressStep, so the end is told here. The answer no longer
    // matters, as nothing is left to cancel.
    if (progress)
        progress(targets.size(), targets.size());
    return result;
}

} // namespace vel::host
