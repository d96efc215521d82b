#pragma once

#include "source/dialog/plugins/alarming/Alarm.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace vel::variable::dialog::plugins {

// The table model of every alarm table: one alarm per row, in a fixed order;
// eight common columns with the kind-specific ones of a derived model after
// "Name". A disabled alarm's cells, but "Enabled" and "Type", are disabled.
class TableModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TableModelBase(QObject* parent, const QStringList& extraTitles = QStringList());
    ~TableModelBase() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Loads every row and announces the whole table as changed.
    virtual void loadAlarms(VariablePropertyStore* store);
    // Loads every row and announces the whole table only when a row shows
    // something else now; answers whether it did.
    bool loadChangedAlarms(VariablePropertyStore* store);
    virtual void saveAlarms(VariablePropertyStore* store);
    // The variable's type changed to one this table also shows: the alarms
    // that depend on the type follow it, keeping what the user typed.
    virtual void followDataType(VariablePropertyStore* store);

    // The first and the last cell of the table; the table has at least one row.
    QModelIndex firstCell() const { return createIndex(0, 0); }
    QModelIndex lastCell() const { return createIndex(rowCount() - 1, columnCount() - 1); }

    // The alarm of a row, owned by the model, valid as long as the model.
    Alarm* alarmAt(int row) const;
    // The alarm of an index's row when its model is an alarm table, else null.
    static Alarm* alarmOf(const QModelIndex& index);

signals:
    void alarmEnabled(const vel::variable::dialog::plugins::Alarm* alarm, bool enabled);

protected:
    // The bad-status row every table ends with, as it is before a load.
    static std::unique_ptr<Alarm> makeBadStatusAlarm();
    // Replaces all rows; the model owns the alarms.
    void setAlarms(std::vector<std::unique_ptr<Alarm>> alarms);
    // The kind-specific column of an index (0 to extra - 1), or -1 for a common one.
    int kindColumn(const QModelIndex& index) const;
    // Posts "Alarms should have unique names." while two enabled alarms share a name.
    void checkUniqueNames();

private:
    bool isCell(const QModelIndex& index) const;
    // Loads every row; true when one shows something else now.
    bool loadRows(VariablePropertyStore* store);
    void announceAllChanged();
    // Stores value in common setting k; false when it is no value of that setting.
    static bool storeSetting(Alarm& alarm, int k, const QVariant& value);
    // The common column shown at a model column, or -1 for a kind-specific one.
    int commonColumn(int column) const;

    std::vector<std::unique_ptr<Alarm>> m_alarms;
    QStringList m_baseTitles;
    QStringList m_extraTitles;
    std::int32_t m_nameMessageId = -1;
};

} // namespace vel::variable::dialog::plugins

Q_DECLARE_METATYPE(const vel::variable::dialog::plugins::Alarm*)
