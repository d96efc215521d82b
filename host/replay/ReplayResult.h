#pragma once

#include "review/ReviewSettings.h"
#include "replay/ReplaySettings.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace vel::host {

// What a replay of a trace gives: per alarm, per area and for the project.
struct ReplayResult
{
    enum class SpanSource { Project, Trace, None };

    struct Suggestion
    {
        double deadband = -1.0; // percent of span; below 0 when no candidate ends the chattering
        qint64 activations = 0; // with that deadband
    };

    struct Alarm
    {
        QString variable;
        QString id;
        QString type;
        QString name;
        QString area;
        int priority = 0;
        QString kind; // the review's stable kind id ("level", ...)
        qint64 activations = 0;
        qint64 chattering = 0;
        qint64 fleeting = 0;
        qint64 stale = 0;
        double secondsInAlarm = 0.0;
        double longestSeconds = 0.0;
        bool rising = true;    // level alarms: HI_HI and HI
        double limit = 0.0;    // level and rate of change
        double deadband = 0.0; // level alarms: percent of span as set
        SpanSource spanSource = SpanSource::None;
        double spanLow = 0.0;
        double spanHigh = 0.0;
        bool suggested = false; // a level alarm that chatters
        Suggestion suggestion;
    };

    struct BandShare
    {
        ReviewSettings::Band band;
        qint64 activations = 0;
        double share = 0.0; // percent of the activations
        bool offTarget = false; // further from the band's target than the review's tolerance
    };

    struct Figures
    {
        QString area; // "" for alarms without an area; unused for the project
        int alarms = 0; // replayed alarms
        qint64 activations = 0;
        double averagePerPeriod = 0.0;
        int peakPerPeriod = 0;
        int floodPeriods = 0;
        double floodShare = 0.0;  // percent of the trace's time
        double topShare = 0.0;    // percent of the activations by the top alarms
        QVector<BandShare> byBand;
        QVector<int> perPeriod;   // activations per period from the trace's start
    };

    // A variable whose trace is drawn.
    struct Chart
    {
        struct Bucket
        {
            double from;
            double low;
            double high;
            bool hasValue;
            quint32 active; // a bit per alarm of the variable: active some time in the bucket
        };
        QString variable;
        double bucketSeconds = 0.0;
        QVector<Bucket> buckets;
        QVector<int> alarms; // indexes into ReplayResult::alarms, one per bit
        double spanLow = 0.0;
        double spanHigh = 0.0;
    };

    QString project;
    QString trace;
    ReplaySettings settings;
    double start = 0.0; // seconds since 1970 UTC, or as the trace counts them
    double end = 0.0;
    qint64 samples = 0;
    int variables = 0; // of the trace that the project has
    QStringList unknownVariables;
    QStringList warnings;
    QVector<Alarm> alarms;
    QVector<Figures> areas;
    Figures total;
    QVector<Chart> charts;
};

} // namespace vel::host
