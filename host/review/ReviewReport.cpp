/*
 * Writes a ReviewResult out as JSON or as an HTML page, in three steps that must run in this
 * order. ReviewReportWriter::begin buffers what comes ahead of the findings and keeps the closing
 * text in m_tail, add appends one finding, and end puts the kept tail behind them. The buffer goes
 * to the device in blocks, and a refused block is remembered until end answers.
 * ReviewReport::toJson and toHtml run the same writer over an array in memory, so a streamed
 * report and a whole one come from the same code.
 */
#include "review/ReviewReport.h"

#include "projectfile/JsonWriter.h"
#include "review/ReviewResult.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>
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

// A full bar gets what the label and value columns leave of the chart: 720 - 220 - 150 = 350
// units.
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

// For reading, so the default locale picks the decimal sign. Bar widths go through QString::number
// instead, because SVG needs a point in any locale.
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

// The content goes in with the last arg call, together with the anchor. That overload fills its
// markers in one pass, so an area named "%1" is drawn as it stands.
QString text(int x, int y, const QString& content, const char* anchor = "start")
{
    return QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\">%4</text>")
        .arg(x)
        .arg(y)
        .arg(QLatin1String(anchor), escaped(content));
}

// The label serves as both aria-label and title. It shares one arg call with the body, so percent
// signs in the drawn texts are not taken for markers. The body must already be markup, as it is
// not escaped here.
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
        // The share is a percentage of a full bar: 80 gives 350 * 80 / 100 = 280.0 units.
        body += bar(labelWidth, y + 6, barSpace * count.share / 100.0, ReviewReport::measuredColour);
        body += text(chartWidth - valueWidth + 8, y + 18, ReviewReport::tr("%1 %").arg(percent(count.share)));
        body += text(chartWidth - valueWidth + 8, y + 32, ReviewReport::tr("%n alarm(s)", nullptr, count.alarms));
        y += bandRowHeight;
    }
    return svg(y, ReviewReport::tr("Enabled alarms per priority band"), body);
}

// Draws the areas with the largest first and folds those past chartedAreas into one last row. With
// 30 areas, 24 are named and the other 6 are summed, which makes 25 rows.
QString areaChart(const ReviewResult& result)
{
    std::vector<std::pair<QString, int>> areas;
    for (auto it = result.byArea.cbegin(); it != result.byArea.cend(); ++it)
        areas.emplace_back(ReviewReport::areaLabel(it.key()), it.value());
    // The map hands the areas over in key order and a stable sort keeps that order among equal
    // counts, so the same result gives the same chart.
    std::stable_sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (int(areas.size()) > ReviewReport::chartedAreas) {
        int rest = 0;
        // The sum has to be taken before the resize below drops these entries.
        for (std::size_t i = ReviewReport::chartedAreas; i < areas.size(); ++i)
            rest += areas[i].second;
        const int others = int(areas.size()) - ReviewReport::chartedAreas;
        areas.resize(ReviewReport::chartedAreas);
        areas.emplace_back(ReviewReport::tr("%n other area(s)", nullptr, others), rest);
    }
    // Starting at 1 keeps the division below from dividing by zero. The largest count is searched
    // for, not taken from the first row, because the folded row is added after the sort and may
    // exceed the others.
    int most = 1;
    for (const auto& area : areas)
        most = std::max(most, area.second);
    const int barSpace = chartWidth - labelWidth - valueWidth;
    QString body;
    int y = 0;
    for (const auto& [label, alarms] : areas) {
        body += text(0, y + 15, label);
        // The longest row fills the space and the rest scale to it: 10 alarms where the most is 40
        // give 350 * 10 / 40 = 87.5 units. The cast keeps this from being an integer division.
        body += bar(labelWidth, y + 4, double(barSpace) * alarms / most, ReviewReport::measuredColour);
        body += text(chartWidth - valueWidth + 8, y + 15, QString::number(alarms));
        y += areaRowHeight;
    }
    // Without a row y is still 0, and the chart would have no height to show the message in.
    if (areas.empty()) {
        body += text(0, 15, ReviewReport::tr("No enabled alarms."));
        y = areaRowHeight;
    }
    return svg(y, ReviewReport::tr("Enabled alarms per area"), body);
}

// The tr rules match the class that appendHtmlRow takes from ReviewFinding::levelName, so a level
// renamed there must be renamed here too.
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

// The last label is also the fallback for an id that matches none of the tests, so a new kind
// needs a test here as well as its entry in kinds.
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

// For display only: the JSON report keeps the empty string as the area.
QString ReviewReport::areaLabel(const QString& area)
{
    return area.isEmpty() ? tr("(no area)") : area;
}

namespace {

// The findings array of the root as Qt writes it empty, indented.
const char emptyFindings[] = "\n    \"findings\": [\n    ]";
// The length of the head's end, up to and including the line break after the bracket; the - 1
// drops the literal's terminating zero. The text must stay the beginning of emptyFindings, since
// begin cuts at this offset from where it found that.
const int findingsOpen = int(sizeof("\n    \"findings\": [\n") - 1);

// The whole report but its findings, as Qt writes it: the findings go in where
// the empty array opens.
QByteArray jsonWithoutFindings(const ReviewResult& result)
{
    // A kind missing from the map is written as 0, the default that QMap::value gives.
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
    // QJsonObject keeps its keys sorted, so the order here does not show in the output. "findings"
    // ends up between "figures" and "format", which is why text has to follow the findings as well
    // as precede them.
    QJsonObject root{{"format", "alarming-review"},
                     {"version", ReviewReport::formatVersion},
                     {"project", result.project},
                     {"variables", result.variables},
                     {"enabledAlarms", result.enabledAlarms},
                     {"findings", QJsonArray()},
                     {"figures", QJsonObject{{"byKind", byKind},
                                             {"byArea", byArea},
                                             {"byBand", byBand},
                                             {"tolerance", result.tolerance}}}};
    // Without a baseline the key is left out, not written empty.
    if (!result.baseline.isEmpty())
        root.insert(QLatin1String("baseline"), result.baseline);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Writes one member at the depth of an object inside a root array, which is 12 spaces in. The last
// one must be flagged, as JSON allows no comma after it.
void appendJsonField(QByteArray& out, const char* key, const QString& value, bool last = false)
{
    out += "            \"";
    out += key;
    out += "\": ";
    // Byte for byte as Qt's JSON writer has the text, also when it holds a lone surrogate.
    JsonWriter::appendText(&out, value, JsonWriter::LoneSurrogates::Escaped);
    out += last ? "\n" : ",\n";
}

// A text as QString::toHtmlEscaped escapes it, in UTF-8.
void appendHtmlText(QByteArray& out, const QString& text)
{
    // Bytes can be tested one by one because the four escaped characters are ASCII, and UTF-8 uses
    // no ASCII byte inside a longer sequence.
    const QByteArray utf8 = text.toUtf8();
    const int start = out.size();
    out.resize(start + 6 * utf8.size()); // at most &quot; for every byte
    // Taken after the resize, which may move the data.
    char* to = out.data() + start;
    const auto put = [&to](const char* entity, int size) {
        std::copy(entity, entity + size, to);
        to += size;
    };
    for (const char c : utf8) {
        switch (c) {
        case '<':
            put("&lt;", 4);
            break;
        case '>':
            put("&gt;", 4);
            break;
        case '&':
            put("&amp;", 5);
            break;
        case '"':
            put("&quot;", 6);
            break;
        default:
            *to++ = c;
        }
    }
    // Cuts off what the worst case left unused: "a<b" reserves 18 bytes and fills 6 with "a&lt;b".
    out.resize(int(to - out.constData()));
}

// Makes the page up to where the first row goes. The level counts come from the caller, and
// result.findings is not read, so a streaming caller need not have collected the findings.
QString htmlHead(const ReviewResult& result, const ReviewReportWriter::Counts& counts, const QString& language)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n<title>%2</title>\n"
                           "<style>%3</style>\n</head>\n<body>\n<h1>%2</h1>\n")
                .arg(escaped(language.isEmpty() ? QStringLiteral("en") : language), escaped(ReviewReport::title(result)),
                     QLatin1String(style));
    html += QStringLiteral("<p>%1</p>\n").arg(escaped(
        ReviewReport::tr("%1 variables, %2 enabled alarms on variables with alarming on; %3 errors, %4 warnings, %5 info.")
            .arg(result.variables)
            .arg(result.enabledAlarms)
            .arg(counts[int(ReviewFinding::Level::Error)])
            .arg(counts[int(ReviewFinding::Level::Warning)])
            .arg(counts[int(ReviewFinding::Level::Info)])));
    if (!result.baseline.isEmpty())
        html += QStringLiteral("<p>%1</p>\n").arg(
            escaped(ReviewReport::tr("Compared with the approved file %1.").arg(result.baseline)));

    html += QStringLiteral("<h2>%1</h2>\n<p>%2</p>\n")
                .arg(escaped(ReviewReport::tr("Priority bands")),
                     escaped(ReviewReport::tr(
                         "The share of the enabled alarms in each band. Each band should have fewer alarms "
                         "than the band below it; the target shares are for the alarms as they are "
                         "annunciated, weighted by how often they fire, which a replay of a trace shows.")));
    html += bandChart(result);
    html += QStringLiteral("<h2>%1</h2>\n").arg(escaped(ReviewReport::tr("Alarms per area")));
    html += areaChart(result);

    html += QStringLiteral("<h2>%1</h2>\n<table>\n<tr><th>%2</th><th>%3</th></tr>\n")
                .arg(escaped(ReviewReport::tr("Alarms per kind")), escaped(ReviewReport::tr("Kind")),
                     escaped(ReviewReport::tr("Enabled alarms")));
    for (const char* kind : kinds)
        html += QStringLiteral("<tr><td>%1</td><td class=\"number\">%2</td></tr>\n")
                    .arg(escaped(ReviewReport::kindLabel(QLatin1String(kind))))
                    .arg(result.byKind.value(QLatin1String(kind)));
    html += QStringLiteral("</table>\n");

    html += QStringLiteral("<h2>%1</h2>\n").arg(escaped(ReviewReport::tr("Findings")));
    // begin makes the same test to decide whether the tail closes a table; the two must agree, or
    // the page's tags do not match up.
    if (counts[0] + counts[1] + counts[2] == 0) {
        html += QStringLiteral("<p>%1</p>\n").arg(escaped(ReviewReport::tr("No findings.")));
    } else {
        html += QStringLiteral("<table>\n<tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th><th>%5</th></tr>\n")
                    .arg(escaped(ReviewReport::tr("Level")), escaped(ReviewReport::tr("Variable")),
                         escaped(ReviewReport::tr("Alarm")), escaped(ReviewReport::tr("Finding")),
                         escaped(ReviewReport::tr("Reason")));
    }
    return html;
}

// A row of the findings' table, as the page once made it with QString::arg.
void appendHtmlRow(QByteArray& out, const ReviewFinding& f, const QString& label)
{
    out += "<tr class=\"";
    out += ReviewFinding::levelName(f.level).toLatin1();
    out += "\"><td>";
    appendHtmlText(out, label);
    out += "</td><td>";
    appendHtmlText(out, f.variable);
    out += "</td><td>";
    appendHtmlText(out, f.alarmType);
    out += "</td><td><code>";
    appendHtmlText(out, f.id);
    out += "</code></td><td>";
    appendHtmlText(out, f.text);
    out += "</td></tr>\n";
}

// Uses the level's value as the index, so Level must stay within 0 to 2 in the order that Counts
// documents.
ReviewReportWriter::Counts countsOf(const ReviewResult& result)
{
    ReviewReportWriter::Counts counts{};
    for (const ReviewFinding& f : result.findings)
        ++counts[std::size_t(f.level)];
    return counts;
}

QByteArray written(const ReviewResult& result, ReviewReportWriter::Format format, const QString& language)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    ReviewReportWriter writer(&buffer, format, language);
    writer.begin(result, countsOf(result));
    for (const ReviewFinding& f : result.findings)
        writer.add(f);
    writer.end();
    return out;
}

// 64 KiB gathered before a write, so that small findings do not each cost a call to the device.
constexpr int flushSize = 1 << 16;

} // namespace

// The labels must stand in the order of Level's values, since add looks them up by index. The
// device is not owned: it must be open for writing and stay alive until end has returned.
ReviewReportWriter::ReviewReportWriter(QIODevice* device, Format format, const QString& language)
    : m_device(device)
    , m_format(format)
    , m_language(language)
    , m_levelLabels{ReviewFinding::levelLabel(ReviewFinding::Level::Info),
                    ReviewFinding::levelLabel(ReviewFinding::Level::Warning),
                    ReviewFinding::levelLabel(ReviewFinding::Level::Error)}
{
}

void ReviewReportWriter::begin(const ReviewResult& result, const Counts& counts)
{
    if (m_format == Format::Json) {
        const QByteArray whole = jsonWithoutFindings(result);
        // Only the root's own member can match: a line break within a JSON text is written
        // escaped, and deeper members are indented further than four spaces.
        const int at = whole.indexOf(emptyFindings);
        Q_ASSERT(at >= 0);
        m_buffer += whole.left(at + findingsOpen);
        // The tail opens with the array's closing bracket. With no finding added, head and tail
        // join into the text Qt wrote.
        m_tail = whole.mid(at + findingsOpen);
    } else {
        put(htmlHead(result, counts, m_language));
        if (counts[0] + counts[1] + counts[2] > 0)
            m_tail = "</table>\n";
        m_tail += "</body>\n</html>\n";
    }
    flush(flushSize);
}

void ReviewReportWriter::add(const ReviewFinding& f)
{
    if (m_format == Format::Json) {
        // The comma goes ahead of each finding but the first, because add cannot know which one is
        // the last.
        if (m_written > 0)
            m_buffer += ",\n";
        m_buffer += "        {\n";
        // The fields follow in alphabetical order, as QJsonObject would sort them; another order
        // would change the bytes.
        appendJsonField(m_buffer, "alarm", f.alarm);
        appendJsonField(m_buffer, "alarmType", f.alarmType);
        appendJsonField(m_buffer, "id", f.id);
        appendJsonField(m_buffer, "level", ReviewFinding::levelName(f.level));
        appendJsonField(m_buffer, "text", f.text);
        appendJsonField(m_buffer, "variable", f.variable, true);
        m_buffer += "        }";
    } else {
        appendHtmlRow(m_buffer, f, m_levelLabels[std::size_t(f.level)]);
    }
    ++m_written;
    flush(flushSize);
}

bool ReviewReportWriter::end()
{
    // The last finding ends without a line break, which the closing bracket needs. With no
    // findings, the head already ended in one.
    if (m_format == Format::Json && m_written > 0)
        m_buffer += '\n';
    m_buffer += m_tail;
    flush(0);
    return !m_failed;
}

void ReviewReportWriter::put(const QString& text)
{
    m_buffer += text.toUtf8();
}

// Writes the buffer out once it holds atLeast bytes; 0 writes whatever is there, and an empty
// buffer causes no write.
void ReviewReportWriter::flush(int atLeast)
{
    if (m_buffer.size() < atLeast || m_buffer.isEmpty())
        return;
    // A short write counts as a failure and is not retried. The flag is not reset, so a later
    // block that succeeds does not hide it from end.
    if (m_device->write(m_buffer) != m_buffer.size())
        m_failed = true;
    m_buffer.resize(0);
}

QByteArray ReviewReport::toJson(const ReviewResult& result)
{
    return written(result, ReviewReportWriter::Format::Json, QString());
}

QByteArray ReviewReport::toHtml(const ReviewResult& result, const QString& language)
{
    return written(result, ReviewReportWriter::Format::Html, language);
}

} // namespace vel::host
