#include "review/ReviewReport.h"

#include "review/ReviewResult.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace vel::host {

const char ReviewReport::measuredColour[] = "#2b6cb0";

namespace {

// Every kind, so that a script finds each key also when it counts none.
const char* const kinds[] = {"level", "rateOfChange", "badStatus", "boolean", "bitArray"};

constexpr int chartWidth = 720;
constexpr int labelWidth = 220;
constexpr int valueWidth = 150;
constexpr int barHeight = 14;
constexpr int bandRowHeight = 44;
constexpr int areaRowHeight = 22;

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString percent(double share)
{
    return QLocale().toString(share, 'f', 1);
}

QString bar(int x, int y, double width, const char* colour)
{
    return QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
        .arg(x)
        .arg(y)
        .arg(QString::number(width, 'f', 1))
        .arg(barHeight)
        .arg(QLatin1String(colour));
}

QString text(int x, int y, const QString& content, const char* anchor = "start")
{
    return QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\">%4</text>")
        .arg(x)
        .arg(y)
        .arg(QLatin1String(anchor), escaped(content));
}

QString svg(int height, const QString& label, const QString& body)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"%1\" height=\"%2\" "
                          "viewBox=\"0 0 %1 %2\" aria-label=\"%3\"><title>%3</title>%4</svg>\n")
        .arg(chartWidth)
        .arg(height)
        .arg(escaped(label), body);
}

QString bandChart(const ReviewResult& result)
{
    const int barSpace = chartWidth - labelWidth - valueWidth;
    QString body;
    int y = 0;
    for (const ReviewResult::BandCount& count : result.byBand) {
        body += text(0, y + 18, count.band.label);
        body += text(0, y + 34, ReviewReport::tr("priority %1 to %2").arg(count.band.from).arg(count.band.to));
        body += bar(labelWidth, y + 6, barSpace * count.share / 100.0, ReviewReport::measuredColour);
        body += text(chartWidth - valueWidth + 8, y + 18, ReviewReport::tr("%1 %").arg(percent(count.share)));
        body += text(chartWidth - valueWidth + 8, y + 32, ReviewReport::tr("%n alarm(s)", nullptr, count.alarms));
        y += bandRowHeight;
    }
    return svg(y, ReviewReport::tr("Enabled alarms per priority band"), body);
}

QString areaChart(const ReviewResult& result)
{
    std::vector<std::pair<QString, int>> areas;
    for (auto it = result.byArea.cbegin(); it != result.byArea.cend(); ++it)
        areas.emplace_back(ReviewReport::areaLabel(it.key()), it.value());
    std::stable_sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (int(areas.size()) > ReviewReport::chartedAreas) {
        int rest = 0;
        for (std::size_t i = ReviewReport::chartedAreas; i < areas.size(); ++i)
            rest += areas[i].second;
        const int others = int(areas.size()) - ReviewReport::chartedAreas;
        areas.resize(ReviewReport::chartedAreas);
        areas.emplace_back(ReviewReport::tr("%n other area(s)", nullptr, others), rest);
    }
    int most = 1;
    for (const auto& area : areas)
        most = std::max(most, area.second);
    const int barSpace = chartWidth - labelWidth - valueWidth;
    QString body;
    int y = 0;
    for (const auto& [label, alarms] : areas) {
        body += text(0, y + 15, label);
        body += bar(labelWidth, y + 4, double(barSpace) * alarms / most, ReviewReport::measuredColour);
        body += text(chartWidth - valueWidth + 8, y + 15, QString::number(alarms));
        y += areaRowHeight;
    }
    if (areas.empty()) {
        body += text(0, 15, ReviewReport::tr("No enabled alarms."));
        y = areaRowHeight;
    }
    return svg(y, ReviewReport::tr("Enabled alarms per area"), body);
}

const char style[] = "body{font-family:sans-serif;margin:24px;color:#1a202c}"
                     "table{border-collapse:collapse;margin-bottom:16px}"
                     "th,td{border:1px solid #cbd5e0;padding:3px 8px;text-align:left;vertical-align:top}"
                     "th{background:#edf2f7}td.number{text-align:right}code{white-space:nowrap}"
                     "tr.error td:first-child{color:#c53030;font-weight:bold}"
                     "tr.warning td:first-child{color:#b7791f}"
                     "svg text{font-family:sans-serif;font-size:12px;fill:#1a202c}";

} // namespace

QString ReviewReport::title(const ReviewResult& result)
{
    return tr("Alarm review of %1").arg(QFileInfo(result.project).fileName());
}

QString ReviewReport::kindLabel(const QString& kind)
{
    if (kind == QLatin1String("level"))
        return tr("level");
    if (kind == QLatin1String("rateOfChange"))
        return tr("rate of change");
    if (kind == QLatin1String("badStatus"))
        return tr("bad status");
    if (kind == QLatin1String("boolean"))
        return tr("boolean");
    return tr("bit array");
}

QString ReviewReport::areaLabel(const QString& area)
{
    return area.isEmpty() ? tr("(no area)") : area;
}

QByteArray ReviewReport::toJson(const ReviewResult& result)
{
    QJsonArray findings;
    for (const ReviewFinding& f : result.findings)
        findings.append(QJsonObject{{"id", f.id},
                                    {"level", ReviewFinding::levelName(f.level)},
                                    {"variable", f.variable},
                                    {"alarm", f.alarm},
                                    {"alarmType", f.alarmType},
                                    {"text", f.text}});
    QJsonObject byKind;
    for (const char* kind : kinds)
        byKind.insert(QLatin1String(kind), result.byKind.value(QLatin1String(kind)));
    QJsonArray byArea;
    for (auto it = result.byArea.cbegin(); it != result.byArea.cend(); ++it)
        byArea.append(QJsonObject{{"area", it.key()}, {"alarms", it.value()}});
    QJsonArray byBand;
    for (const ReviewResult::BandCount& count : result.byBand)
        byBand.append(QJsonObject{{"name", count.band.name},
                                  {"from", count.band.from},
                                  {"to", count.band.to},
                                  {"target", count.band.target},
                                  {"alarms", count.alarms},
                                  {"share", count.share}});
    QJsonObject root{{"format", "alarming-review"},
                           {"version", formatVersion},
                           {"project", result.project},
                           {"variables", result.variables},
                           {"enabledAlarms", result.enabledAlarms},
                           {"findings", findings},
                           {"figures", QJsonObject{{"byKind", byKind},
                                                   {"byArea", byArea},
                                                   {"byBand", byBand},
                                                   {"tolerance", result.tolerance}}}};
    if (!result.baseline.isEmpty())
        root.insert(QLatin1String("baseline"), result.baseline);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray ReviewReport::toHtml(const ReviewResult& result, const QString& language)
{
    int counts[3] = {0, 0, 0};
    for (const ReviewFinding& f : result.findings)
        ++counts[int(f.level)];

    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n"
                           "<style>%3</style>\n</head>\n<body>\n<h1>%2</h1>\n")
                .arg(escaped(language.isEmpty() ? QStringLiteral("en") : language), escaped(title(result)),
                     QLatin1String(style));
    html += QStringLiteral("<p>%1</p>\n").arg(escaped(
        tr("%1 variables, %2 enabled alarms on variables with alarming on; %3 errors, %4 warnings, %5 info.")
            .arg(result.variables)
            .arg(result.enabledAlarms)
            .arg(counts[int(ReviewFinding::Level::Error)])
            .arg(counts[int(ReviewFinding::Level::Warning)])
            .arg(counts[int(ReviewFinding::Level::Info)])));
    if (!result.baseline.isEmpty())
        html += QStringLiteral("<p>%1</p>\n").arg(escaped(tr("Compared with the approved file %1.").arg(result.baseline)));

    html += QStringLiteral("<h2>%1</h2>\n<p>%2</p>\n")
                .arg(escaped(tr("Priority bands")),
                     escaped(tr("The share of the enabled alarms in each band. Each band should have fewer alarms "
                                "than the band below it; the target shares are for the alarms as they are "
                                "annunciated, weighted by how often they fire, which a replay of a trace shows.")));
    html += bandChart(result);
    html += QStringLiteral("<h2>%1</h2>\n").arg(escaped(tr("Alarms per area")));
    html += areaChart(result);

    html += QStringLiteral("<h2>%1</h2>\n<table>\n<tr><th>%2</th><th>%3</th></tr>\n")
                .arg(escaped(tr("Alarms per kind")), escaped(tr("Kind")), escaped(tr("Enabled alarms")));
    for (const char* kind : kinds)
        html += QStringLiteral("<tr><td>%1</td><td class=\"number\">%2</td></tr>\n")
                    .arg(escaped(kindLabel(QLatin1String(kind))))
                    .arg(result.byKind.value(QLatin1String(kind)));
    html += QStringLiteral("</table>\n");

    html += QStringLiteral("<h2>%1</h2>\n").arg(escaped(tr("Findings")));
    if (result.findings.isEmpty()) {
        html += QStringLiteral("<p>%1</p>\n").arg(escaped(tr("No findings.")));
    } else {
        html += QStringLiteral("<table>\n<tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th><th>%5</th></tr>\n")
                    .arg(escaped(tr("Level")), escaped(tr("Variable")), escaped(tr("Alarm")), escaped(tr("Finding")),
                         escaped(tr("Reason")));
        for (const ReviewFinding& f : result.findings)
            html += QStringLiteral("<tr class=\"%1\"><td>%2</td><td>%3</td><td>%4</td><td><code>%5</code></td>"
                                   "<td>%6</td></tr>\n")
                        .arg(ReviewFinding::levelName(f.level), escaped(ReviewFinding::levelLabel(f.level)),
                             escaped(f.variable), escaped(f.alarmType), escaped(f.id), escaped(f.text));
        html += QStringLiteral("</table>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html.toUtf8();
}

} // namespace vel::host
