/*
 * Turns a finding's level into a fixed word or a translated label, and the fixed word back into a
 * level.
 */
#include "review/ReviewFinding.h"

namespace vel::host {

QString ReviewFinding::levelName(Level level)
{
    switch (level) {
    case Level::Info:
        return QStringLiteral("info");
    case Level::Warning:
        return QStringLiteral("warning");
    case Level::Error:
        break;
    }
    return QStringLiteral("error");
}

QString ReviewFinding::levelLabel(Level level)
{
    switch (level) {
    case Level::Info:
        return tr("info");
    case Level::Warning:
        return tr("warning");
    case Level::Error:
        break;
    }
    return tr("error");
}

std::optional<ReviewFinding::Level> ReviewFinding::levelOf(const QString& name)
{
    // Matching against levelName() keeps this independent of the translation; it is exact, so
    // "Warning" with a capital gives nullopt.
    for (Level level : {Level::Info, Level::Warning, Level::Error})
        if (name == levelName(level))
            return level;
    return std::nullopt;
}

} // namespace vel::host
