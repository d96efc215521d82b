#pragma once

#include <QCoreApplication>
#include <QByteArray>
#include <QString>

namespace vel::host {

struct ReviewResult;

// A review written out: JSON for scripts, and one self-contained HTML page
// (no scripts, no links) with the findings and the charts drawn as inline SVG.
class ReviewReport
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReviewReport)

public:
    static constexpr int formatVersion = 1;
    // The areas a chart shows by name; the rest share one bar.
    static constexpr int chartedAreas = 24;
    // The colour of the charts' bars.
    static const char measuredColour[];

    static QByteArray toJson(const ReviewResult& result);
    // language goes into the page's lang attribute; the texts come translated.
    static QByteArray toHtml(const ReviewResult& result, const QString& language);
    static QString title(const ReviewResult& result);
    static QString kindLabel(const QString& kind);
    static QString areaLabel(const QString& area);
};

} // namespace vel::host
