#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace vel::host {

struct ReplayResult;

// A replay written out: JSON for scripts, and one self-contained HTML page with
// the charts as inline SVG (no scripts, no links).
class ReplayReport
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReplayReport)

public:
    static constexpr int formatVersion = 1;
    // The colours of the charts: the counts and the trace, the target, the flood, the active periods.
    static const char countColour[];
    static const char targetColour[];
    static const char floodColour[];
    static const char activeColour[];

    static QByteArray toJson(const ReplayResult& result);
    static QByteArray toHtml(const ReplayResult& result, const QString& language);
    static QString title(const ReplayResult& result);
    // "2024-03-01T12:00:00Z" for seconds since 1970 UTC.
    static QString timeText(double seconds);
};

} // namespace vel::host
