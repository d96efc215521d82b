/*
 * Builds a table whose single row is the bad-status alarm and leaves all cell handling to
 * TableModelBase.
 */
#include "source/dialog/plugins/alarming/_DefaultTableModel.h"

namespace vel::variable::dialog::plugins {

DefaultTableModel::DefaultTableModel(QObject* parent)
    : TableModelBase(parent)
{
    std::vector<std::unique_ptr<Alarm>> rows;
    rows.push_back(makeBadStatusAlarm());
    setAlarms(std::move(rows));
}

} // namespace vel::variable::dialog::plugins
