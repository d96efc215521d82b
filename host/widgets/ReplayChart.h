#pragma once

#include "replay/ReplayResult.h"

#include <QWidget>

namespace vel::host {

// A variable's trace as a replay drew it: the lowest and highest value of each
// step, the level alarms' limits with their deadband bands, and the times an
// alarm was active shaded.
class ReplayChart : public QWidget
{
    Q_OBJECT

public:
    explicit ReplayChart(QWidget* parent = nullptr);

    // alarms: the variable's alarms, as chart.alarms indexes them into.
    void setChart(const ReplayResult::Chart& chart, const QVector<ReplayResult::Alarm>& alarms, double start,
                  double end);
    void clear();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ReplayResult::Chart m_chart;
    QVector<ReplayResult::Alarm> m_alarms;
    double m_start = 0.0;
    double m_end = 0.0;
};

} // namespace vel::host
