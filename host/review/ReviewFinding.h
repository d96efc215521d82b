#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace vel::host {

// One thing a review found: where (variable and alarm), what kind (a stable id
// for scripts), how bad, and a translated text saying why.
struct ReviewFinding
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReviewFinding)

public:
    enum class Level { Info, Warning, Error };

    QString id;
    Level level = Level::Warning;
    QString variable;  // empty for a finding about the whole project
    QString alarm;     // the alarm's id ("HiHi", "ROC"), empty for the whole variable
    QString alarmType; // the alarm as the dialog names it ("HI_HI", "Rate of Change")
    QString text;

    static QString levelName(Level level);
    static QString levelLabel(Level level);
    static std::optional<Level> levelOf(const QString& name);
};

} // namespace vel::host
