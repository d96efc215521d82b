#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVector>

class QByteArray;
class QJsonObject;
class QJsonValue;

namespace vel::host {

// What a review measures the project against: the priority bands, which the
// configured alarms should fill fewer the higher they are; the share of the
// annunciated alarms (weighted by how often they fire, as a replay counts
// them) each band should have, and how far that share may be off; and the
// approved version of the project, if it names one.
class ReviewSettings
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReviewSettings)

public:
    struct Band
    {
        QString name;  // as the project file gives it, or one of the defaults
        QString label; // as reports show it
        int from;
        int to; // inclusive
        double target; // percent of the activations, for the replay
    };

    static constexpr int lowestPriority = 0;
    static constexpr int highestPriority = 1000;
    static constexpr double defaultTolerance = 5.0;

    // Low 0 to 399 (80 %), medium 400 to 699 (15 %), high 700 to 1000 (5 %).
    ReviewSettings();

    // The "review" object of a project file, or the defaults when it has none.
    // On failure answers false with a message naming the field.
    bool read(const QJsonObject& projectRoot, QString* error);
    bool readProjectFile(const QByteArray& bytes, QString* error);

    const QVector<Band>& bands() const { return m_bands; }
    double tolerance() const { return m_tolerance; }
    // The approved project file as the "review" object names it, relative to
    // the project file's folder; empty when it names none.
    const QString& baseline() const { return m_baseline; }
    // That file's path for a project file's path; empty when none is named.
    QString baselineOf(const QString& projectPath) const;
    // The index of the band a priority falls in.
    int bandOf(int priority) const;

private:
    // Each leaves what it reads alone when the value is not there.
    static bool readTolerance(const QJsonValue& value, double* tolerance, QString* error);
    static bool readBaseline(const QJsonValue& value, QString* baseline, QString* error);
    static bool readBands(const QJsonValue& value, QVector<Band>* bands, QString* error);
    // The band at place (as messages name it) of a list, starting at from.
    static bool readBand(const QJsonObject& object, const QString& place, int from, Band* band, QString* error);

    QVector<Band> m_bands;
    double m_tolerance = defaultTolerance;
    QString m_baseline;
};

} // namespace vel::host
