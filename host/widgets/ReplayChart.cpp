/*
 * Paints one variable's replayed trace. setChart stores what to draw and asks for a repaint, and
 * paintEvent works everything out again from those members each time. It first finds the range of
 * values, then sets up the mappings from time and value to pixels, and then paints in layers: the
 * active times, the level alarms' bands and limits over them, and the trace on top.
 */
#include "widgets/ReplayChart.h"

#include "replay/ReplayReport.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vel::host {
namespace {

constexpr int margin = 6;

// The band's other edge: where the alarm clears.
double clearingAt(const ReplayResult::Alarm& a, const ReplayResult::Chart& chart)
{
    // The deadband is a percentage of the span: with a span of 0 to 200, a deadband of 2 is 4
    // units, so a rising alarm at 150 clears at 146 and one that is not rising at 154. An empty or
    // reversed span counts as 0, which puts the edge on the limit.
    const double span = chart.spanHigh > chart.spanLow ? chart.spanHigh - chart.spanLow : 0.0;
    const double band = a.deadband / 100.0 * span;
    return a.rising ? a.limit - band : a.limit + band;
}

} // namespace

ReplayChart::ReplayChart(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the background, so paintEvent has to fill the whole widget before its
    // first early return.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReplayChart::setChart(const ReplayResult::Chart& chart, const QVector<ReplayResult::Alarm>& alarms,
                           double start, double end)
{
    m_chart = chart;
    m_alarms = alarms;
    m_start = start;
    m_end = end;
    update();
}

void ReplayChart::clear()
{
    setChart({}, {}, 0.0, 0.0);
}

QSize ReplayChart::sizeHint() const
{
    return {420, 180};
}

QSize ReplayChart::minimumSizeHint() const
{
    return {160, 90};
}

void ReplayChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    const QRectF area = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    if (m_chart.buckets.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return;

    // The values and every limit and band edge fit.
    double low = std::numeric_limits<double>::infinity();
    // The range starts reversed, so the first value found replaces both ends.
    double high = -low;
    for (const ReplayResult::Chart::Bucket& b : m_chart.buckets)
        if (b.hasValue) {
            low = std::min(low, b.low);
            high = std::max(high, b.high);
        }
    // Alarms of other kinds are left out of the range just as they are left out of the drawing
    // below.
    for (const ReplayResult::Alarm& a : m_alarms)
        if (a.kind == QLatin1String("level")) {
            low = std::min({low, a.limit, clearingAt(a, m_chart)});
            high = std::max({high, a.limit, clearingAt(a, m_chart)});
        }
    // The range is still reversed when no bucket has a value and there is no level alarm; only the
    // background is shown then.
    if (!(low <= high))
        return;
    // A flat trace would make y divide by zero, so a constant 50 gets the range 49 to 51, and 48.9
    // to 51.1 after the padding.
    if (high - low < 1e-12) {
        low -= 1.0;
        high += 1.0;
    }
    const double pad = (high - low) * 0.05;
    low -= pad;
    high += pad;
    // Equal start and end would make x divide by zero; one bucket's length is the least duration
    // used.
    const double duration = std::max(m_end - m_start, m_chart.bucketSeconds);
    const auto x = [&](double time) { return area.left() + (time - m_start) / duration * area.width(); };
    // Pixels count downwards, so values are taken off the bottom: with the bottom at 200, a height
    // of 180 and a range of 0 to 100, the value 25 lands at 155.
    const auto y = [&](double value) { return area.bottom() - (value - low) / (high - low) * area.height(); };

    const QColor active{QLatin1String(ReplayReport::activeColour)};
    for (const ReplayResult::Chart::Bucket& b : m_chart.buckets)
        if (b.active != 0) {
            const double left = x(b.from);
            // At least one pixel wide, so that a short active time in a long trace still shows.
            const double right = std::max(left + 1.0, x(b.from + m_chart.bucketSeconds));
            p.fillRect(QRectF(left, area.top(), right - left, area.height()), active);
        }

    const QColor flood{QLatin1String(ReplayReport::floodColour)};
    // Mostly transparent, so the active times painted before stay visible through the band.
    QColor bandColour = flood;
    bandColour.setAlpha(40);
    for (const ReplayResult::Alarm& a : m_alarms) {
        if (a.kind != QLatin1String("level"))
            continue;
        const double edge = clearingAt(a, m_chart);
        // The larger value lies higher on the screen and gives the top corner, whichever side of
        // the limit the clearing edge is on.
        p.fillRect(QRectF(QPointF(area.left(), y(std::max(a.limit, edge))), QPointF(area.right(), y(std::min(a.limit, edge)))),
                   bandColour);
        p.setPen(QPen(flood, 1, Qt::DashLine));
        p.drawLine(QPointF(area.left(), y(a.limit)), QPointF(area.right(), y(a.limit)));
        p.setPen(flood);
        p.drawText(QPointF(area.left() + 2, y(a.limit) - 2), a.type);
    }

    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath trace;
    bool drawing = false;
    // Each bucket with a value adds a stroke from its low to its high at the middle of its time,
    // joined to the high of the one before. Buckets without a value are skipped, so the line runs
    // straight across a gap.
    for (const ReplayResult::Chart::Bucket& b : m_chart.buckets) {
        if (!b.hasValue)
            continue;
        const double at = x(b.from + m_chart.bucketSeconds / 2);
        if (!drawing)
            trace.moveTo(at, y(b.low));
        else
            trace.lineTo(at, y(b.low));
        trace.lineTo(at, y(b.high));
        drawing = true;
    }
    p.setPen(QPen(QColor(QLatin1String(ReplayReport::countColour)), 1.5));
    p.drawPath(trace);
}

} // namespace vel::host
