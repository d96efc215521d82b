#pragma once

#include "diff/AlarmDiffResult.h"

namespace vel::host {

class AlarmSnapshot;

// Compares the alarms of two projects setting by setting. A variable of the
// base missing from the project whose settings another new variable has
// exactly was renamed, not removed and added.
class AlarmDiff
{
public:
    static AlarmDiffResult compare(const AlarmSnapshot& base, const AlarmSnapshot& project);
};

} // namespace vel::host
