#pragma once

#include "replay/ReplayResult.h"

#include <QWidget>

class QLabel;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;

namespace vel::host {

class ReplayResultModel;

// The content of the main window's replay dock: what a replay of a trace
// counted per alarm (sortable by any column) and the figures of each area and
// of the project. Double-clicking an alarm asks for its variable.
class ReplayDock : public QWidget
{
    Q_OBJECT

public:
    // The columns of the figures' table before those of the priority bands.
    enum FigureColumn {
        AreaFigure,
        AlarmsFigure,
        ActivationsFigure,
        AverageFigure,
        PeakFigure,
        FloodsFigure,
        FloodShareFigure,
        TopShareFigure,
        FirstBandFigure
    };

    explicit ReplayDock(QWidget* parent = nullptr);

    void setResult(const ReplayResult& result);
    void setError(const QString& error);
    // No replay yet: the counts of another project must not stand.
    void clear();

    QTableView* view() const { return m_view; }
    // The project in the first row, then the areas.
    QTableWidget* figures() const { return m_figures; }
    QLabel* summary() const { return m_summary; }

signals:
    void variableActivated(const QString& name);

private slots:
    void onActivated(const QModelIndex& index);

private:
    void addFigures(const QString& area, const ReplayResult::Figures& figures, const ReplaySettings& settings);

    ReplayResultModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_view;
    QTableWidget* m_figures;
    QLabel* m_summary;
};

} // namespace vel::host
