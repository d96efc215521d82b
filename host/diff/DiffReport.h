#pragma once

#include "diff/AlarmDiffResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QIODevice;

namespace vel::host {

class AlarmSnapshot;

// A diff written out: lines for a terminal, JSON for scripts, one
// self-contained HTML page (no scripts, no links) like the review's; and a
// project's alarms as sorted lines for a version-control system's diff.
class DiffReport
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::DiffReport)

public:
    static constexpr int formatVersion = 1;

    static QString toText(const AlarmDiffResult& result);
    static QByteArray toJson(const AlarmDiffResult& result);
    // language goes into the page's lang attribute; the texts come translated.
    static QByteArray toHtml(const AlarmDiffResult& result, const QString& language);
    static QString title(const AlarmDiffResult& result);
    static QString summary(const AlarmDiffResult& result);
    // A setting's change as the text lines show it, after its alarm: "Deadband/Time: 1 % → 2 %".
    static QString changeText(const AlarmDiffResult::Change& change);
    // What happened to a variable: "changed", "added", "renamed from ...".
    static QString kindText(const AlarmDiffResult::Variable& variable);

    // One line per variable and setting and per alarm and setting, variables
    // by name and each one's settings in the page's order: a line changes
    // exactly when its setting does.
    // Written to out a variable at a time, in UTF-8; false when out refused them.
    static bool textconv(const AlarmSnapshot& snapshot, QIODevice* out);
    static QByteArray textconv(const AlarmSnapshot& snapshot);
};

} // namespace vel::host
