#pragma once

#include <vector>

class QJsonObject;

namespace vel::host {

// What a replay counts as chattering, fleeting, stale and a flood, and the
// deadbands it tries for a chattering level alarm.
class ReplaySettings
{
public:
    int chatterCount = 3;          // activations ...
    double chatterWindow = 60.0;   // ... within this many seconds
    double fleetingTime = 1.0;     // active shorter than this, in seconds
    double staleTime = 24 * 3600.0; // active this long or longer
    double period = 600.0;         // the rates are counted per period
    double targetPerPeriod = 1.0;
    int floodPerPeriod = 10;       // more than this in a period is a flood
    int topAlarms = 10;
    // Percent of span, smallest first.
    std::vector<double> candidateDeadbands{0.5, 1.0, 2.0, 3.0, 5.0, 10.0};

    QJsonObject toJson() const;
};

} // namespace vel::host
