/*
 * Writes the thresholds of a replay as a JSON object, so a report carries the rules its counts
 * rest on; times get their unit in the key, as staleTime does in staleSeconds, and the candidate
 * deadbands keep their order.
 */
#include "replay/ReplaySettings.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vel::host {

QJsonObject ReplaySettings::toJson() const
{
    QJsonArray candidates;
    for (double d : candidateDeadbands)
        candidates.append(d);
    return QJsonObject{{"chatterCount", chatterCount},
                       {"chatterWindowSeconds", chatterWindow},
                       {"fleetingSeconds", fleetingTime},
                       {"staleSeconds", staleTime},
                       {"periodSeconds", period},
                       {"targetPerPeriod", targetPerPeriod},
                       {"floodPerPeriod", floodPerPeriod},
                       {"topAlarms", topAlarms},
                       {"candidateDeadbands", candidates}};
}

} // namespace vel::host
