/*
 * Works out a variable's alarm count from its property keys at each call.
 */
#include "project/Variable.h"

#include "source/dialog/AlarmingDefinitions.h"

namespace vel::host {

int Variable::enabledAlarmCount() const
{
    int count = 0;
    // The type check keeps out a text "true", which toBool() would accept.
    for (const PropertyMap::Property& p : properties)
        if (p.key.startsWith(QLatin1String(variable::dialog::plugins::alarmKeyPrefix))
            && p.key.endsWith(QLatin1String(":Enabled")) && p.value.userType() == QMetaType::Bool && p.value.toBool())
            ++count;
    return count;
}

} // namespace vel::host
