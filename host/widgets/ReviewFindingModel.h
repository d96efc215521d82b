#pragma once

#include "review/ReviewFinding.h"

#include <QAbstractTableModel>
#include <QVector>

namespace vel::host {

// The findings of a review as a table: level, variable, alarm, finding id, reason.
class ReviewFindingModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { LevelColumn, VariableColumn, AlarmColumn, IdColumn, TextColumn, ColumnCount };
    // What the level column sorts by: errors above warnings above notes.
    static constexpr int SortRole = Qt::UserRole;

    explicit ReviewFindingModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setFindings(const QVector<ReviewFinding>& findings);
    const ReviewFinding& findingAt(int row) const { return m_findings[row]; }

private:
    QVector<ReviewFinding> m_findings;
};

} // namespace vel::host
