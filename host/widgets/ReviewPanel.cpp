/*
 * Shows the findings of a review in a sortable table under a summary line. ReviewFindingModel
 * holds the rows and a proxy sorts them for the view, so a row on screen is generally not the row
 * in the model. The panel runs no review itself: the button and a double-click only emit signals.
 */
#include "widgets/ReviewPanel.h"

#include "widgets/ReviewFindingModel.h"
#include "review/ReviewReport.h"
#include "review/ReviewResult.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vel::host {

ReviewPanel::ReviewPanel(QWidget* parent)
    : QWidget(parent)
    , m_model(new ReviewFindingModel(this))
    , m_sorted(new QSortFilterProxyModel(this))
    , m_view(new QTableView)
    , m_summary(new QLabel)
{
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(ReviewFindingModel::SortRole);
    m_view->setModel(m_sorted);
    m_view->setSortingEnabled(true);
    // Descending, so that the findings with the highest level value come first.
    m_view->sortByColumn(ReviewFindingModel::LevelColumn, Qt::DescendingOrder);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_summary->setWordWrap(true);
    connect(m_view, &QTableView::doubleClicked, this, &ReviewPanel::onActivated);

    auto* again = new QPushButton(tr("&Review again"));
    connect(again, &QPushButton::clicked, this, &ReviewPanel::reviewRequested);
    auto* top = new QHBoxLayout;
    top->addWidget(m_summary, 1);
    top->addWidget(again);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_view);
}

void ReviewPanel::setResult(const ReviewResult& result)
{
    m_model->setFindings(result.findings);
    m_view->resizeColumnsToContents();
    QStringList bands;
    // Each band gives its actual share beside its target, both with one decimal in the locale's
    // format.
    for (const ReviewResult::BandCount& count : result.byBand)
        bands << tr("%1 %2 % (target %3 %)")
                     .arg(count.band.label, QLocale().toString(count.share, 'f', 1),
                          QLocale().toString(count.band.target, 'f', 1));
    m_summary->setText(tr("%n finding(s) in %1 variables; %2 enabled alarms: %3", nullptr, result.findings.size())
                           .arg(QString::number(result.variables), QString::number(result.enabledAlarms),
                                bands.join(QLatin1String(", "))));
}

void ReviewPanel::setError(const QString& error)
{
    // Emptied so that findings of an earlier review do not stand beside the error.
    m_model->setFindings({});
    m_summary->setText(error);
}

void ReviewPanel::clear()
{
    setError(tr("Not reviewed yet."));
}

void ReviewPanel::onActivated(const QModelIndex& index)
{
    // The index comes from the sorted view and has to be mapped back: the top row on screen may be
    // row 7 of the model. A finding without a variable name emits nothing.
    const QString name = m_model->findingAt(m_sorted->mapToSource(index).row()).variable;
    if (!name.isEmpty())
        emit variableActivated(name);
}

} // namespace vel::host
