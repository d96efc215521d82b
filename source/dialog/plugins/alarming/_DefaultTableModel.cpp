#include "source/dialog/plugins/alarming/_DefaultTableModel.h"

#include "source/dialog/plugins/alarming/BadStatusAlarm.h"

namespace vel::variable::dialog::plugins {

DefaultTableModel::DefaultTableModel(QObject* parent)
    : TableModelBase(parent)
{
    std::vector<std::unique_ptr<Alarm>> rows;
    rows.push_back(std::make_unique<BadStatusAlarm>(false, "Status", 1, "Auto", "", "", true));
    setAlarms(std::move(rows));
}

} // namespace vel::variable::dialog::plugins
