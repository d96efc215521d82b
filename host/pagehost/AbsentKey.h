#pragma once

#include "project/PropertyMap.h"

#include <string_view>

namespace vel::host {

// What the page reads a key as that the store does not have, where that is a
// fixed value (AlarmingDefinitions.h): an alarm that is off, the id as its
// name, the boolean alarm's "High". A level's limit is the module's own and
// not among them.
class AbsentKey
{
public:
    // Whether the page reads key, absent, as value.
    static bool readsAs(std::string_view key, const PropertyMap::Value& value);
};

} // namespace vel::host
