#pragma once

#include <QCoreApplication>
#include <QByteArray>
#include <QString>

#include <array>

class QIODevice;

namespace vel::host {

struct ReviewFinding;
struct ReviewResult;

// A report written as the findings come, so that it never holds them: the head
// once the figures and the count of each level are known, then each finding,
// then the end. The bytes are those of ReviewReport::toJson and toHtml.
class ReviewReportWriter
{
public:
    enum class Format { Json, Html };
    // The findings' count of each level: info, warning, error.
    using Counts = std::array<int, 3>;

    // language goes into the HTML page's lang attribute.
    ReviewReportWriter(QIODevice* device, Format format, const QString& language = QString());

    void begin(const ReviewResult& result, const Counts& counts);
    void add(const ReviewFinding& finding);
    // Writes out the rest; false when the device refused any of it.
    bool end();

private:
    void put(const QString& text);
    void flush(int atLeast);

    QIODevice* m_device;
    Format m_format;
    QString m_language;
    std::array<QString, 3> m_levelLabels; // translated once, not on every row
    QByteArray m_buffer;
    QByteArray m_tail;
    int m_written = 0;
    bool m_failed = false;
};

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
