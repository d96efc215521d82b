/*
 * Counts the properties whose key starts with the alarm prefix, ends in ":Enabled" and holds true;
 * a non-boolean value does not count.
 */
#include "host/Variable.h"

#include "source/dialog/plugins/alarming/_AlarmingConstants.h"

namespace vel::host {

int Variable::enabledAlarmCount() const
{
    int count = 0;
    for (auto it = properties.begin(); it != properties.end(); ++it)
        if (it.key().startsWith(QLatin1String(variable::dialog::plugins::alarmKeyPrefix)) && it.key().endsWith(QLatin1String(":Enabled"))
            && it.value().toBool(false))
            ++count;
    return count;
}

} // namespace vel::host
