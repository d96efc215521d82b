#pragma once

#include "review/ReviewFinding.h"
#include "review/ReviewSettings.h"

#include <QMap>
#include <QString>
#include <QVector>

namespace vel::host {

// What a review of a project gives: the findings and the figures of the
// enabled alarms of the variables whose alarming is on.
struct ReviewResult
{
    struct BandCount
    {
        ReviewSettings::Band band;
        int alarms = 0;
        double share = 0.0; // percent of all counted alarms
    };

    QString project;
    QString baseline; // the approved file compared with, if any
    int variables = 0;
    int enabledAlarms = 0;
    QVector<ReviewFinding> findings;
    QMap<QString, int> byKind; // by the kind's stable id ("level", "rateOfChange", ...)
    QMap<QString, int> byArea; // "" for alarms without an area
    QVector<BandCount> byBand;
    double tolerance = 0.0;

    // Whether a finding has the given level or a higher one.
    bool hasFindingsFrom(ReviewFinding::Level level) const
    {
        for (const ReviewFinding& finding : findings)
            if (finding.level >= level)
                return true;
        return false;
    }
};

} // namespace vel::host
