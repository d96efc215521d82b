#pragma once

#include <QCoreApplication>
#include <QString>
#include <QVector>

class QByteArray;
class QJsonObject;
class QJsonValue;

namespace vel::host {

// What a review measures the project against: the priority bands with the share
// of enabled alarms each should have, and how far a share may be off.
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
        double target; // percent of the enabled alarms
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
    // The index of the band a priority falls in.
    int bandOf(int priority) const;

private:
    // Each leaves what it reads alone when the value is not there.
    static bool readTolerance(const QJsonValue& value, double* tolerance, QString* error);
    static bool readBands(const QJsonValue& value, QVector<Band>* bands, QString* error);
    // The band at place (as messages name it) of a list, starting at from.
    static bool readBand(const QJsonObject& object, const QString& place, int from, Band* band, QString* error);

    QVector<Band> m_bands;
    double m_tolerance = defaultTolerance;
};

} // namespace vel::host
