/*
 * Presents the alarms of a replay as a flat, read-only table. setAlarms swaps the whole list
 * inside a model reset, and the views then fetch cells through data. The same cell has two forms:
 * DisplayRole gives formatted text, while SortRole gives the number behind it, so that durations
 * and suggestions sort by size and not by spelling. duration and suggestionText are static and can
 * be used without a model.
 */
#include "widgets/ReplayResultModel.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace vel::host {

ReplayResultModel::ReplayResultModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

int ReplayResultModel::rowCount(const QModelIndex& parent) const
{
    // Rows exist only below the invalid root index; a valid parent is a cell, and cells have no
    // children.
    return parent.isValid() ? 0 : m_alarms.size();
}

int ReplayResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Rounded once to whole seconds before it is split, so the parts agree: 119.6 becomes 120 and
// shows as 0:02:00. For 90061 seconds, one day is taken off and 3661 remain, giving "1 d 1:01:01".
QString ReplayResultModel::duration(double seconds)
{
    if (seconds < 60.0)
        return tr("%1 s").arg(QLocale().toString(seconds, 'f', 1));
    const auto whole = qint64(std::llround(seconds));
    const qint64 days = whole / 86400;
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(whole % 86400 / 3600)
                              .arg(whole % 3600 / 60, 2, 10, QLatin1Char('0'))
                              .arg(whole % 60, 2, 10, QLatin1Char('0'));
    return days > 0 ? tr("%1 d %2").arg(days).arg(clock) : clock;
}

QString ReplayResultModel::suggestionText(const ReplayResult::Alarm& alarm)
{
    if (!alarm.suggested)
        return QString();
    if (alarm.suggestion.deadband < 0.0)
        return tr("none");
    return tr("%1 % (%2)").arg(QLocale().toString(alarm.suggestion.deadband, 'g', 3)).arg(alarm.suggestion.activations);
}

QVariant ReplayResultModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which keeps the row lookup below within
    // m_alarms.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const ReplayResult::Alarm& a = m_alarms[index.row()];
    // Relies on the enum's order: PriorityColumn and the columns after it are right-aligned. A new
    // text column belongs before it.
    if (role == Qt::TextAlignmentRole)
        return index.column() >= PriorityColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role == Qt::ToolTipRole && index.column() == AlarmColumn)
        return a.name;
    if (role == Qt::ToolTipRole && index.column() == SuggestionColumn && a.suggested)
        return tr("The smallest deadband, in percent of span, with which this alarm would not chatter, and the "
                  "activations it would then give");
    const bool sorting = role == SortRole;
    if (role != Qt::DisplayRole && !sorting)
        return QVariant();
    switch (index.column()) {
    case VariableColumn:
        return a.variable;
    case AlarmColumn:
        return a.type;
    case AreaColumn:
        return a.area;
    case PriorityColumn:
        return a.priority;
    case ActivationsColumn:
        return a.activations;
    case ChatteringColumn:
        return a.chattering;
    case FleetingColumn:
        return a.fleeting;
    case InAlarmColumn:
        return sorting ? QVariant(a.secondsInAlarm) : QVariant(duration(a.secondsInAlarm));
    case LongestColumn:
        return sorting ? QVariant(a.longestSeconds) : QVariant(duration(a.longestSeconds));
    case StaleColumn:
        return a.stale;
    case SuggestionColumn:
        if (!sorting)
            return suggestionText(a);
        // Nothing to suggest sorts first, no deadband that helps last.
        if (!a.suggested)
            return -1.0;
        // In ascending order this gives -1 for alarms without a suggestion, then real deadbands
        // such as 0.5 and 2, then the largest double for "none".
        return a.suggestion.deadband < 0.0 ? std::numeric_limits<double>::max() : a.suggestion.deadband;
    default:
        break;
    }
    return QVariant();
}

QVariant ReplayResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles are left to the base class, which numbers the rows.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case VariableColumn:
        return tr("Variable");
    case AlarmColumn:
        return tr("Alarm");
    case AreaColumn:
        return tr("Area");
    case PriorityColumn:
        return tr("Priority");
    case ActivationsColumn:
        return tr("Activations");
    case ChatteringColumn:
        return tr("Chattering");
    case FleetingColumn:
        return tr("Fleeting");
    case InAlarmColumn:
        return tr("Time in alarm");
    case LongestColumn:
        return tr("Longest");
    case StaleColumn:
        return tr("Stale");
    case SuggestionColumn:
        return tr("Suggested deadband");
    default:
        break;
    }
    return QVariant();
}

// A reset makes views and proxies drop the indexes they hold, which may point past the end of a
// shorter list.
void ReplayResultModel::setAlarms(const QVector<ReplayResult::Alarm>& alarms)
{
    beginResetModel();
    m_alarms = alarms;
    endResetModel();
}

} // namespace vel::host
