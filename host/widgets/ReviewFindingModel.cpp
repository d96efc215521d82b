/*
 * Serves a list of findings as a flat, read-only table, one row per finding. setFindings replaces
 * the list as a whole, and data answers from it by column. Display, tooltip and sort roles share
 * the same text, except that the level sorts by its number.
 */
#include "widgets/ReviewFindingModel.h"

namespace vel::host {

ReviewFindingModel::ReviewFindingModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int ReviewFindingModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_findings.size();
}

int ReviewFindingModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReviewFindingModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const ReviewFinding& finding = m_findings[index.row()];
    // Sorting by the label would order levels by their wording, so the enum's value is returned.
    // The other columns fall through and sort by their text.
    if (role == SortRole && index.column() == LevelColumn)
        return int(finding.level);
    // The tooltip repeats the cell's text, so a reason cut off by the column width can still be
    // read.
    if (role != Qt::DisplayRole && role != SortRole && role != Qt::ToolTipRole)
        return QVariant();
    switch (index.column()) {
    case LevelColumn:
        return ReviewFinding::levelLabel(finding.level);
    case VariableColumn:
        return finding.variable;
    case AlarmColumn:
        return finding.alarmType;
    case IdColumn:
        return finding.id;
    case TextColumn:
        return finding.text;
    default:
        break;
    }
    return QVariant();
}

QVariant ReviewFindingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case LevelColumn:
        return tr("Level");
    case VariableColumn:
        return tr("Variable");
    case AlarmColumn:
        return tr("Alarm");
    case IdColumn:
        return tr("Finding");
    case TextColumn:
        return tr("Reason");
    default:
        break;
    }
    return QVariant();
}

void ReviewFindingModel::setFindings(const QVector<ReviewFinding>& findings)
{
    // Views must not query rows while the list is exchanged; the reset brackets the assignment.
    beginResetModel();
    m_findings = findings;
    endResetModel();
}

} // namespace vel::host
