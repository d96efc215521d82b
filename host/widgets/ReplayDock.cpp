/*
 * Shows a replay's outcome as a summary text, a table of figures and a table of alarms that is
 * sorted through a proxy model. setResult fills all three. setError empties both tables and puts
 * its text in the summary, and clear is setError with a fixed text, which also gives the dock its
 * first state. A double click on an alarm is mapped back through the proxy and leaves as the
 * variableActivated signal.
 */
#include "widgets/ReplayDock.h"

#include "widgets/ReplayResultModel.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vel::host {
namespace {

// The value is a percentage already, not a fraction: 12.34 becomes "12.3 %", with the decimal sign
// of the user's locale.
QString percent(double value)
{
    return ReplayDock::tr("%1 %").arg(QLocale().toString(value, 'f', 1));
}

QString number(double value)
{
    return QLocale().toString(value, 'f', 2);
}

} // namespace

ReplayDock::ReplayDock(QWidget* parent)
    : QWidget(parent)
    , m_model(new ReplayResultModel(this))
    , m_sorted(new QSortFilterProxyModel(this))
    , m_view(new QTableView)
    , m_figures(new QTableWidget)
    , m_summary(new QLabel)
{
    m_sorted->setSourceModel(m_model);
    // Sorting compares what the model gives for SortRole and not the displayed text, in which "10"
    // would come before "9".
    m_sorted->setSortRole(ReplayResultModel::SortRole);
    m_view->setModel(m_sorted);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(ReplayResultModel::ActivationsColumn, Qt::DescendingOrder);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    connect(m_view, &QTableView::doubleClicked, this, &ReplayDock::onActivated);

    m_figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_figures->verticalHeader()->hide();
    m_figures->horizontalHeader()->setStretchLastSection(true);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(m_figures);
    split->addWidget(m_view);
    // Index 1 is the alarm table; its higher stretch factor gives it the extra height when the
    // dock grows.
    split->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summary);
    layout->addWidget(split, 1);
    clear();
}

void ReplayDock::setResult(const ReplayResult& result)
{
    m_model->setAlarms(result.alarms);
    m_view->resizeColumnsToContents();

    const ReplaySettings& settings = result.settings;
    // The order must match FigureColumn, because addFigures places its cells by that enum. The
    // period is kept in seconds and shown in minutes, so 600 reads as 10.
    QStringList headers{tr("Area"), tr("Alarms"), tr("Activations"),
                        tr("Per %1 min, average (target %2)")
                            .arg(QLocale().toString(settings.period / 60.0, 'g', 4),
                                 QLocale().toString(settings.targetPerPeriod, 'g', 4)),
                        tr("Peak"), tr("Floods (over %1)").arg(settings.floodPerPeriod), tr("Time in flood"),
                        tr("Top %1's share").arg(settings.topAlarms)};
    // The band headers come from the project's total, while each row fills its own byBand by
    // position; an area's bands must be in the same order for its shares to stand under the right
    // header.
    for (const ReplayResult::BandShare& b : result.total.byBand)
        headers << tr("%1 (target %2)").arg(b.band.label, percent(b.band.target));
    // QTableWidget's clear keeps the table's dimensions, so the rows are removed separately;
    // otherwise addFigures would append below the blank rows of the last result.
    m_figures->clear();
    m_figures->setRowCount(0);
    m_figures->setColumnCount(headers.size());
    m_figures->setHorizontalHeaderLabels(headers);
    addFigures(tr("Project"), result.total, settings);
    for (const ReplayResult::Figures& f : result.areas)
        addFigures(f.area.isEmpty() ? tr("(no area)") : f.area, f, settings);
    m_figures->resizeColumnsToContents();

    // The plural form takes an int, so the sample count is capped at 1 << 30: anything above
    // 1073741824 is shown as that number. An end before the start gives a duration of 0.
    QString text = tr("%1: %n sample(s) over %2.", nullptr, int(std::min<qint64>(result.samples, 1 << 30)))
                       .arg(QDir::toNativeSeparators(result.trace),
                            ReplayResultModel::duration(std::max(0.0, result.end - result.start)));
    if (!result.unknownVariables.isEmpty())
        text += QLatin1Char(' ')
            + tr("The project has no variable %1; its samples were skipped.")
                  .arg(result.unknownVariables.join(QLatin1String(", ")));
    for (const QString& warning : result.warnings)
        text += QLatin1Char(' ') + warning;
    m_summary->setText(text);
}

void ReplayDock::addFigures(const QString& area, const ReplayResult::Figures& f, const ReplaySettings& settings)
{
    // Rows are appended, so the order of the calls in setResult is the order on screen.
    const int row = m_figures->rowCount();
    m_figures->insertRow(row);
    const auto put = [this, row](int column, const QString& text, bool alarming = false) {
        auto* item = new QTableWidgetItem(text);
        if (column != AreaFigure)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (alarming)
            item->setForeground(Qt::red);
        // The table takes ownership of the item and deletes it when the table is cleared.
        m_figures->setItem(row, column, item);
    };
    put(AreaFigure, area);
    put(AlarmsFigure, QString::number(f.alarms));
    put(ActivationsFigure, QString::number(f.activations));
    // Red means strictly above the limit: with a target of 1, an average of 1.0 stays plain and
    // 1.2 turns red. The peak is compared with the flood limit instead, and for the floods and
    // their share anything above zero is red.
    put(AverageFigure, number(f.averagePerPeriod), f.averagePerPeriod > settings.targetPerPeriod);
    put(PeakFigure, QString::number(f.peakPerPeriod), f.peakPerPeriod > settings.floodPerPeriod);
    put(FloodsFigure, QString::number(f.floodPeriods), f.floodPeriods > 0);
    put(FloodShareFigure, percent(f.floodShare), f.floodShare > 0.0);
    put(TopShareFigure, percent(f.topShare));
    // Bands fill the columns from FirstBandFigure, which is 8, so the third band goes into column
    // 10.
    for (int b = 0; b < f.byBand.size(); ++b)
        put(FirstBandFigure + b, percent(f.byBand[b].share));
}

void ReplayDock::setError(const QString& error)
{
    // Both tables are emptied so that counts of an earlier replay do not stand beside the message.
    m_model->setAlarms({});
    m_figures->clear();
    m_figures->setRowCount(0);
    m_figures->setColumnCount(0);
    m_summary->setText(error);
}

void ReplayDock::clear()
{
    setError(tr("No trace replayed yet."));
}

void ReplayDock::onActivated(const QModelIndex& index)
{
    // The view's index belongs to the sorted proxy: its row 0 may be row 7 of the model, so it is
    // mapped back before alarmAt looks it up.
    if (index.isValid())
        emit variableActivated(m_model->alarmAt(m_sorted->mapToSource(index).row()).variable);
}

} // namespace vel::host
