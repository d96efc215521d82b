#pragma once

#include "transfer/AlarmTransfer.h"

namespace vel::host {

// Gives other variables one variable's alarm settings, through the page.
class SettingsApplier
{
public:
    explicit SettingsApplier(HeadlessPage& page);

    // See AlarmTransfer::apply.
    AlarmTransfer::Applied apply(Project& project, const QString& source, const QStringList& targets,
                                 const AlarmTransfer::Progress& progress);

private:
    // A variable's properties as the page reads them, under the type of another.
    static Variable viewOf(const Variable& properties, const QString& type);
    // The texts of every alarm that may name its variable, with target's name
    // for the placeholder; whether any held it.
    static bool fillPlaceholder(Variable& view, const QString& target);

    HeadlessPage& m_page;
};

} // namespace vel::host
