#pragma once

#include <QWidget>

class QLabel;
class QSortFilterProxyModel;
class QTableView;

namespace vel::host {

class ReviewFindingModel;
struct ReviewResult;

// "Review alarms": the findings of the last review, sortable by any column, and
// its figures in one line. Double-clicking a finding asks for its variable.
class ReviewPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ReviewPanel(QWidget* parent = nullptr);

    void setResult(const ReviewResult& result);
    void setError(const QString& error);
    // No review yet: the findings of another project must not stand.
    void clear();
    QTableView* view() const { return m_view; }
    QLabel* summary() const { return m_summary; }

signals:
    void reviewRequested();
    void variableActivated(const QString& name);

private slots:
    void onActivated(const QModelIndex& index);

private:
    ReviewFindingModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_view;
    QLabel* m_summary;
};

} // namespace vel::host
