#pragma once

#include "replay/ReplayResult.h"

#include <QAbstractTableModel>

namespace vel::host {

// The alarms of a replay as a table, a row per alarm. Sorted through a proxy
// by SortRole, which gives the numbers as numbers.
class ReplayResultModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        VariableColumn,
        AlarmColumn,
        AreaColumn,
        PriorityColumn,
        ActivationsColumn,
        ChatteringColumn,
        FleetingColumn,
        InAlarmColumn,
        LongestColumn,
        StaleColumn,
        SuggestionColumn,
        ColumnCount
    };
    static constexpr int SortRole = Qt::UserRole;

    explicit ReplayResultModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setAlarms(const QVector<ReplayResult::Alarm>& alarms);
    const ReplayResult::Alarm& alarmAt(int row) const { return m_alarms[row]; }

    // "12.5 s" below a minute, else "1:02:03", with days in front from a day on.
    static QString duration(double seconds);
    // "2 % (5)": the deadband and the activations it would give; "none" when no
    // candidate ends the chattering; empty for an alarm that does not chatter.
    static QString suggestionText(const ReplayResult::Alarm& alarm);

private:
    QVector<ReplayResult::Alarm> m_alarms;
};

} // namespace vel::host
