#pragma once

#include "source/dialog/plugins/alarming/TableModelBase.h"

namespace vel::variable::dialog::plugins {

// The alarms of any other variable: bad status only, common columns only.
class DefaultTableModel : public TableModelBase
{
    Q_OBJECT

public:
    explicit DefaultTableModel(QObject* parent);
};

} // namespace vel::variable::dialog::plugins
