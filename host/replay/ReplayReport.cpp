/*
 * Turns a finished ReplayResult into JSON or into one HTML page. toJson writes plain numbers for
 * programs, while toHtml appends tables and SVG charts to one string, with table figures in the
 * default locale. periodChart and traceChart each scale their data to pixels with a local y
 * function and collect shapes from line, rect and label, which svg then wraps. Shapes added later
 * are drawn over earlier ones, so the order of the calls matters. The result is only read, and no
 * state is kept between calls.
 */
#include "replay/ReplayReport.h"

#include "replay/ReplayResult.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vel::host {

const char ReplayReport::countColour[] = "#2b6cb0";
const char ReplayReport::targetColour[] = "#38a169";
const char ReplayReport::floodColour[] = "#c53030";
const char ReplayReport::activeColour[] = "#fbd38d";

namespace {

// In pixels. left holds the value labels beside the plot and bottom the text line below it. With 8
// pixels kept free at the top, the plot runs from x 48 to 720 and from y 8 to 160.
constexpr int chartWidth = 720;
constexpr int chartHeight = 180;
constexpr int left = 48;
constexpr int bottom = 20;

// These words are part of the JSON format and therefore not translated.
QString spanSourceName(ReplayResult::SpanSource s)
{
    switch (s) {
    case ReplayResult::SpanSource::Project:
        return QStringLiteral("project");
    case ReplayResult::SpanSource::Trace:
        return QStringLiteral("trace");
    case ReplayResult::SpanSource::None:
        break;
    }
    return QStringLiteral("none");
}

// Used for the areas and the total alike, so the area name is left to the caller. The target comes
// from the settings, as Figures does not hold it. Counts are written as double, which is exact for
// whole numbers up to 2^53.
QJsonObject figuresJson(const ReplayResult::Figures& f, const ReplaySettings& s)
{
    QJsonArray bands;
    for (const ReplayResult::BandShare& b : f.byBand)
        bands.append(QJsonObject{{"band", b.band.name},
                                 {"from", b.band.from},
                                 {"to", b.band.to},
                                 {"activations", double(b.activations)},
                                 {"share", b.share},
                                 {"target", b.band.target},
                                 {"offTarget", b.offTarget}});
    QJsonArray periods;
    for (int c : f.perPeriod)
        periods.append(c);
    return QJsonObject{{"alarms", f.alarms},
                       {"activations", double(f.activations)},
                       {"averagePerPeriod", f.averagePerPeriod},
                       {"peakPerPeriod", f.peakPerPeriod},
                       {"target", s.targetPerPeriod},
                       {"floodPeriods", f.floodPeriods},
                       {"floodShare", f.floodShare},
                       {"topShare", f.topShare},
                       {"byBand", bands},
                       {"perPeriod", periods}};
}

// For table cells: a fixed number of decimals in the default locale, so 2.345 becomes 2.3 in
// English and 2,3 in German.
QString number(double d, int decimals = 1)
{
    return QLocale().toString(d, 'f', decimals);
}

// The shortest text that still gives the same number, such as 0.5 or 3, without padded decimals.
// The deadbands in percent go through it too.
QString seconds(double s)
{
    return QLocale().toString(s, 'g', QLocale::FloatingPointShortest);
}

// The view box equals the size in pixels, so the helpers can use pixel coordinates. The body is
// inserted as markup and must already be escaped; the label is escaped here. Both go into one
// arg() call, so that a percent sign followed by a digit in the label is not taken for a place to
// fill.
QString svg(const QString& label, const QString& body)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\" aria-label=\"%3\"><title>%3</title>%4</svg>\n")
        .arg(chartWidth)
        .arg(chartHeight)
        .arg(label.toHtmlEscaped(), body);
}

// arg() writes these numbers in the C locale whatever the default is. SVG needs the decimal point,
// so QLocale must not be used for coordinates.
QString line(double x1, double y1, double x2, double y2, const char* colour, const char* dash = nullptr)
{
    return QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" stroke-width=\"1.5\"%6/>")
        .arg(x1, 0, 'f', 1)
        .arg(y1, 0, 'f', 1)
        .arg(x2, 0, 'f', 1)
        .arg(y2, 0, 'f', 1)
        .arg(QLatin1String(colour))
        .arg(dash ? QStringLiteral(" stroke-dasharray=\"%1\"").arg(QLatin1String(dash)) : QString());
}

// A width below half a pixel is raised to 0.5, so that a very short period stays visible on a long
// time axis.
QString rect(double x, double y, double w, double h, const char* colour, const char* opacity = "1")
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" fill-opacity=\"%6\"/>")
        .arg(x, 0, 'f', 1)
        .arg(y, 0, 'f', 1)
        .arg(std::max(w, 0.5), 0, 'f', 1)
        .arg(h, 0, 'f', 1)
        .arg(QLatin1String(colour), QLatin1String(opacity));
}

// y is the baseline of the text, and the anchor "end" makes it stop at x, as the labels left of
// the axis need. Text is escaped here, so callers pass it plain.
QString label(double x, double y, const QString& text, const char* anchor = "start")
{
    return QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\">%4</text>")
        .arg(x, 0, 'f', 1)
        .arg(y, 0, 'f', 1)
        .arg(QLatin1String(anchor), text.toHtmlEscaped());
}

// The counts per period as bars, with the target and the flood line.
QString periodChart(const ReplayResult::Figures& f, const ReplaySettings& s, const QString& title)
{
    const int plotHeight = chartHeight - bottom - 8;
    // Two above the flood line at least, so that this line stays below the upper edge: a flood
    // limit of 10 gives 12, and a peak of 30 raises it to 30. The lower bound of 1 keeps the
    // division in y from meeting zero.
    int top = std::max(s.floodPerPeriod + 2, 1);
    for (int c : f.perPeriod)
        top = std::max(top, c);
    // SVG counts y downwards, so 0 lies at 160 and top at 8. With top 12, a count of 10 lands at 8
    // + 152 * (1 - 10/12), about 33.3.
    const auto y = [&](double v) { return 8 + plotHeight * (1.0 - v / top); };
    // The 672 pixels are shared evenly. A day of 600 second periods has 144 bars of about 4.7
    // pixels; an empty list counts as one to avoid dividing by zero.
    const double width = double(chartWidth - left) / std::max(1, int(f.perPeriod.size()));
    QString body;
    // Empty periods get no bar, as rect would still draw their width with no height. Bars are half
    // a pixel narrower than their slot to leave a gap.
    for (int i = 0; i < f.perPeriod.size(); ++i)
        if (f.perPeriod[i] > 0)
            body += rect(left + i * width, y(f.perPeriod[i]), std::max(width - 0.5, 0.5), y(0) - y(f.perPeriod[i]),
                         ReplayReport::countColour);
    // Added after the bars, so the target and flood lines remain visible across them.
    body += line(left, y(s.targetPerPeriod), chartWidth, y(s.targetPerPeriod), ReplayReport::targetColour, "6 3");
    body += line(left, y(s.floodPerPeriod), chartWidth, y(s.floodPerPeriod), ReplayReport::floodColour, "6 3");
    body += line(left, y(0), chartWidth, y(0), "#4a5568");
    body += label(left - 4, y(0) + 4, QStringLiteral("0"), "end");
    body += label(left - 4, y(top) + 8, QString::number(top), "end");
    body += label(left - 4, y(s.floodPerPeriod) + 4, QString::number(s.floodPerPeriod), "end");
    body += label(left, chartHeight - 4, ReplayReport::tr("%n period(s) of %1 s", nullptr, f.perPeriod.size())
                                             .arg(seconds(s.period)));
    return svg(title, body);
}

// The trace's low and high per step, the limits, the deadband bands and the active periods.
QString traceChart(const ReplayResult& r, const ReplayResult::Chart& c)
{
    const int plotHeight = chartHeight - bottom - 8;
    // Starts the wrong way round, so the first value sets both ends. If nothing sets them, lo
    // stays above hi, which the test further down detects.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (const auto& b : c.buckets)
        if (b.hasValue) {
            lo = std::min(lo, b.low);
            hi = std::max(hi, b.high);
        }
    // Without a usable span the deadband in percent has no size in the variable's unit; 0 then
    // makes each band empty and only the limit is drawn.
    const double span = c.spanHigh > c.spanLow ? c.spanHigh - c.spanLow : 0.0;
    // Widens the scale to the limits and to the values where the alarms clear, so a limit the
    // trace never came near is still shown.
    for (int a : c.alarms)
        if (r.alarms[a].kind == QLatin1String("level")) {
            // Percent of span to the variable's unit: a deadband of 2 on a span of 200 is 4, so a
            // rising alarm with limit 150 has its band from 146 to 150.
            const double band = r.alarms[a].deadband / 100.0 * span;
            const double limit = r.alarms[a].limit;
            lo = std::min({lo, limit, r.alarms[a].rising ? limit - band : limit});
            hi = std::max({hi, limit, r.alarms[a].rising ? limit : limit + band});
        }
    // No bucket has a value and no level alarm gave a limit: a scale from 0 to 1 lets the empty
    // chart be drawn.
    if (!(lo <= hi)) {
        lo = 0.0;
        hi = 1.0;
    }
    // A single flat value would make y divide by zero. A constant 7 gets the scale 7 to 8, and
    // 6.95 to 8.05 after the padding.
    if (hi == lo)
        hi = lo + 1.0;
    const double pad = (hi - lo) * 0.05;
    lo -= pad;
    hi += pad;
    // Keeps x from dividing by zero when the trace starts and ends at the same time.
    const double duration = std::max(r.end - r.start, 1e-9);
    const auto x = [&](double t) { return left + (chartWidth - left) * (t - r.start) / duration; };
    // Values are clamped to the scale, so no shape leaves the plot.
    const auto y = [&](double v) { return 8 + plotHeight * (1.0 - (std::clamp(v, lo, hi) - lo) / (hi - lo)); };
    QString body;
    // Bit i stands for c.alarms[i], the same numbering as in Bucket::active; three alarms give the
    // mask 7.
    quint32 all = 0;
    for (int i = 0; i < c.alarms.size(); ++i)
        all |= 1u << i;
    // Comes first, so that bands, limits and trace are drawn over the shading. One active alarm is
    // enough to shade the whole bucket, even if it was active for only part of it.
    for (const auto& b : c.buckets)
        if (b.active & all)
            body += rect(x(b.from), 8, x(b.from + c.bucketSeconds) - x(b.from), plotHeight,
                         ReplayReport::activeColour, "0.7");
    for (int i = 0; i < c.alarms.size(); ++i) {
        const ReplayResult::Alarm& a = r.alarms[c.alarms[i]];
        if (a.kind != QLatin1String("level"))
            continue;
        // The limit, and the band below (above) it that the value must leave to clear.
        const double band = a.deadband / 100.0 * span;
        // The sign follows the direction: a rising alarm clears below its limit, the others above
        // it. The rectangle below takes the smaller y of the two edges, since either may be the
        // upper one on screen.
        const double edge = a.rising ? a.limit - band : a.limit + band;
        if (band > 0.0)
            body += rect(left, std::min(y(a.limit), y(edge)), chartWidth - left, std::abs(y(a.limit) - y(edge)),
                         ReplayReport::targetColour, "0.25");
        body += line(left, y(a.limit), chartWidth, y(a.limit), ReplayReport::floodColour, "4 2");
        body += label(left - 4, y(a.limit) + 4, a.type, "end");
    }
    QString path;
    for (const auto& b : c.buckets) {
        // A bucket without samples adds no point, so the line runs straight from the last value
        // before a gap to the first one after it.
        if (!b.hasValue)
            continue;
        const double bx = x(b.from + c.bucketSeconds / 2);
        // Each bucket gives a vertical stroke from high to low at its middle, so short peaks
        // survive the reduction to buckets. The first point moves the pen and the rest draw to it,
        // as in "M60.0,20.0 L60.0,35.0 L61.0,22.0 L61.0,30.0".
        path += QStringLiteral("%1%2,%3 L%2,%4 ").arg(path.isEmpty() ? QLatin1String("M") : QLatin1String("L"))
                    .arg(bx, 0, 'f', 1)
                    .arg(y(b.high), 0, 'f', 1)
                    .arg(y(b.low), 0, 'f', 1);
    }
    body += QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"1\"/>")
                .arg(path.trimmed(), QLatin1String(ReplayReport::countColour));
    return svg(ReplayReport::tr("%1: the trace with its limits and the active periods").arg(c.variable), body);
}

// Kept in the page itself, so the report needs no second file. The class number is what toHtml
// sets on cells with figures.
const char style[] = "body{font-family:sans-serif;margin:24px;color:#1a202c}"
                     "table{border-collapse:collapse;margin-bottom:16px}"
                     "th,td{border:1px solid #cbd5e0;padding:3px 8px;text-align:left;vertical-align:top}"
                     "th{background:#edf2f7}td.number{text-align:right}"
                     "svg text{font-family:sans-serif;font-size:12px;fill:#1a202c}";

} // namespace

QString ReplayReport::timeText(double s)
{
    // Rounded to whole milliseconds, as a product just below a whole number would otherwise lose
    // one. The text always has three decimals: 0.5 gives 1970-01-01T00:00:00.500Z.
    const auto ms = qint64(std::llround(s * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

QString ReplayReport::title(const ReplayResult& result)
{
    return tr("Alarm replay of %1").arg(QFileInfo(result.trace).fileName());
}

QByteArray ReplayReport::toJson(const ReplayResult& r)
{
    QJsonArray alarms;
    for (const ReplayResult::Alarm& a : r.alarms) {
        QJsonObject o{{"variable", a.variable},
                      {"alarm", a.id},
                      {"type", a.type},
                      {"name", a.name},
                      {"area", a.area},
                      {"priority", a.priority},
                      {"kind", a.kind},
                      {"activations", double(a.activations)},
                      {"chattering", double(a.chattering)},
                      {"fleeting", double(a.fleeting)},
                      {"stale", double(a.stale)},
                      {"secondsInAlarm", a.secondsInAlarm},
                      {"longestSeconds", a.longestSeconds}};
        // Deadband and span have a meaning for level alarms only, so other kinds lack these keys
        // instead of carrying zeros.
        if (a.kind == QLatin1String("level")) {
            o.insert("deadband", a.deadband);
            o.insert("span", QJsonObject{{"source", spanSourceName(a.spanSource)},
                                         {"low", a.spanLow},
                                         {"high", a.spanHigh}});
            // Three cases for a reader: no key when there was nothing to suggest, null when no
            // candidate ended the chattering, and an object with the deadband and its activations
            // otherwise.
            if (a.suggested)
                o.insert("suggestion", a.suggestion.deadband >= 0.0
                                           ? QJsonValue(QJsonObject{{"deadband", a.suggestion.deadband},
                                                                    {"activations", double(a.suggestion.activations)}})
                                           : QJsonValue(QJsonValue::Null));
        }
        alarms.append(o);
    }
    QJsonArray areas;
    for (const ReplayResult::Figures& f : r.areas) {
        QJsonObject o = figuresJson(f, r.settings);
        o.insert("area", f.area);
        areas.append(o);
    }
    const QJsonObject root{{"format", "alarming-replay"},
                           {"version", formatVersion},
                           {"project", r.project},
                           {"trace", r.trace},
                           {"start", timeText(r.start)},
                           {"end", timeText(r.end)},
                           {"durationSeconds", r.end - r.start},
                           {"samples", double(r.samples)},
                           {"settings", r.settings.toJson()},
                           {"unknownVariables", QJsonArray::fromStringList(r.unknownVariables)},
                           {"warnings", QJsonArray::fromStringList(r.warnings)},
                           {"alarms", alarms},
                           {"areas", areas},
                           {"total", figuresJson(r.total, r.settings)}};
    // QJsonObject keeps its keys sorted, so the file lists them alphabetically and not in the
    // order above.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray ReplayReport::toHtml(const ReplayResult& r, const QString& language)
{
    QString h;
    // The language only fills the lang attribute, with en when empty. The texts follow the
    // translation and the default locale that the caller has installed beforehand.
    h += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\"><title>%2</title><style>%3</style></head><body>\n")
             .arg(language.isEmpty() ? QStringLiteral("en") : language.toHtmlEscaped(), title(r).toHtmlEscaped(),
                  QLatin1String(style));
    h += QStringLiteral("<h1>%1</h1>\n").arg(title(r).toHtmlEscaped());
    // Escaped after the values are filled in, so the file name is covered along with the sentence.
    h += QStringLiteral("<p>%1</p>\n")
             .arg(tr("%1 samples from %2 to %3, against the alarm settings of %4.")
                      .arg(r.samples)
                      .arg(timeText(r.start), timeText(r.end), QFileInfo(r.project).fileName())
                      .toHtmlEscaped());
    if (!r.unknownVariables.isEmpty())
        h += QStringLiteral("<p>%1</p>\n")
                 .arg(tr("Not in the project, skipped: %1").arg(r.unknownVariables.join(QStringLiteral(", "))).toHtmlEscaped());
    for (const QString& w : r.warnings)
        h += QStringLiteral("<p>%1</p>\n").arg(w.toHtmlEscaped());

    // The name is escaped here, so callers pass it plain. The single percent signs stay in the
    // text, because arg() replaces only those followed by a digit.
    const auto figuresRow = [&](const QString& name, const ReplayResult::Figures& f) {
        return QStringLiteral("<tr><td>%1</td><td class=\"number\">%2</td><td class=\"number\">%3</td>"
                              "<td class=\"number\">%4</td><td class=\"number\">%5</td><td class=\"number\">%6 %</td>"
                              "<td class=\"number\">%7 %</td></tr>\n")
            .arg(name.toHtmlEscaped())
            .arg(f.activations)
            .arg(number(f.averagePerPeriod, 2))
            .arg(f.peakPerPeriod)
            .arg(f.floodPeriods)
            .arg(number(f.floodShare), number(f.topShare));
    };
    // The headings say 10 minutes in words, which fits the default period of 600 seconds. A
    // different period needs new texts here, while the line under each chart takes it from the
    // settings.
    h += QStringLiteral("<h2>%1</h2>\n<table><tr><th>%2</th><th>%3</th><th>%4</th><th>%5</th><th>%6</th><th>%7</th><th>%8</th></tr>\n")
             .arg(tr("Rates"), tr("Area"), tr("Activations"), tr("Average per 10 minutes (target %1)").arg(number(r.settings.targetPerPeriod, 0)),
                  tr("Peak per 10 minutes"), tr("Floods (over %1)").arg(r.settings.floodPerPeriod), tr("Time in flood"),
                  tr("Top %1 alarms' share").arg(r.settings.topAlarms));
    h += figuresRow(tr("Whole project"), r.total);
    for (const ReplayResult::Figures& f : r.areas)
        h += figuresRow(f.area.isEmpty() ? tr("(no area)") : f.area, f);
    h += QStringLiteral("</table>\n");

    h += QStringLiteral("<h2>%1</h2>\n<table><tr><th>%2</th><th>%3</th><th>%4</th><th>%5</th></tr>\n")
             .arg(tr("Priorities by activations"), tr("Band"), tr("Activations"), tr("Share"), tr("Target"));
    // The page shows the bands of the whole project only; those of each area are in the JSON. A
    // share off its target is set in bold and says so, so it does not rest on looks alone.
    for (const ReplayResult::BandShare& b : r.total.byBand)
        h += QStringLiteral("<tr><td>%1</td><td class=\"number\">%2</td><td class=\"number\">%3</td><td class=\"number\">%4 %</td></tr>\n")
                 .arg(b.band.label.toHtmlEscaped())
                 .arg(b.activations)
                 .arg(b.offTarget ? QStringLiteral("<strong>%1</strong>").arg(tr("%1 %, off target").arg(number(b.share)))
                                  : QStringLiteral("%1 %").arg(number(b.share)),
                      number(b.band.target));
    h += QStringLiteral("</table>\n");

    h += QStringLiteral("<h2>%1</h2>\n").arg(tr("Activations per 10 minutes by area"));
    for (const ReplayResult::Figures& f : r.areas) {
        const QString name = f.area.isEmpty() ? tr("(no area)") : f.area;
        h += QStringLiteral("<h3>%1</h3>\n").arg(name.toHtmlEscaped());
        h += periodChart(f, r.settings, tr("%1: activations per period, the target and the flood line").arg(name));
    }

    // arg() reads up to two digits after the percent sign, so %10 is the tenth place and not the
    // first followed by a zero.
    h += QStringLiteral("<h2>%1</h2>\n<table><tr><th>%2</th><th>%3</th><th>%4</th><th>%5</th><th>%6</th><th>%7</th>"
                        "<th>%8</th><th>%9</th><th>%10</th></tr>\n")
             .arg(tr("Alarms"), tr("Variable"), tr("Alarm"), tr("Activations"), tr("Chattering"), tr("Fleeting"),
                  tr("Time in alarm (s)"), tr("Longest (s)"), tr("Stale"), tr("Suggested deadband"));
    for (const ReplayResult::Alarm& a : r.alarms) {
        // Stays empty for an alarm without a suggestion, which keeps it apart from one where the
        // candidates were tried and none helped.
        QString suggestion;
        if (a.suggested)
            suggestion = a.suggestion.deadband >= 0.0
                ? tr("%1 % (%2 activations)").arg(seconds(a.suggestion.deadband)).arg(a.suggestion.activations)
                : tr("none of the candidates");
        // Each arg() call fills the lowest numbers still open, so the calls must stay in the order
        // of the columns.
        h += QStringLiteral("<tr><td>%1</td><td>%2</td><td class=\"number\">%3</td><td class=\"number\">%4</td>"
                            "<td class=\"number\">%5</td><td class=\"number\">%6</td><td class=\"number\">%7</td>"
                            "<td class=\"number\">%8</td><td>%9</td></tr>\n")
                 .arg(a.variable.toHtmlEscaped(), a.type.toHtmlEscaped())
                 .arg(a.activations)
                 .arg(a.chattering)
                 .arg(a.fleeting)
                 .arg(number(a.secondsInAlarm), number(a.longestSeconds))
                 .arg(a.stale)
                 .arg(suggestion.toHtmlEscaped());
    }
    h += QStringLiteral("</table>\n");

    for (const ReplayResult::Chart& c : r.charts) {
        h += QStringLiteral("<h3>%1</h3>\n").arg(c.variable.toHtmlEscaped());
        // The whole result goes along, because the chart holds only indexes into r.alarms and
        // takes its time axis from r.start and r.end.
        h += traceChart(r, c);
    }
    h += QStringLiteral("</body></html>\n");
    // Must match the charset declared in the head.
    return h.toUtf8();
}

} // namespace vel::host
