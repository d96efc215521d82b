#pragma once

#include "source/dialog/AlarmingDefinitions.h"

// The facts only the page's own classes share; those a host needs too are in
// the SDK header above.

namespace vel::variable::dialog::plugins {

// The level alarms that lead the analog table, and their limits before a load.
struct LevelDefault
{
    const char* typeText;
    const char* id;
    double limit;
};
constexpr LevelDefault levelDefaults[] = {
    {"HI_HI", "HiHi", 90.0},
    {"HI", "Hi", 75.0},
    {"LO", "Lo", 25.0},
    {"LO_LO", "LoLo", 10.0},
};
static_assert(sizeof levelDefaults / sizeof levelDefaults[0] == levelCount);

} // namespace vel::variable::dialog::plugins
