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
    HeadlessPage& m_page;
};

} // namespace vel::host
