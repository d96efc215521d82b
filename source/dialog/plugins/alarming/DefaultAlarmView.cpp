/*
 * Builds the alarm table from a DefaultTableModel that the view owns as parent.
 */
#include "source/dialog/plugins/alarming/DefaultAlarmView.h"

#include "source/dialog/plugins/alarming/_DefaultTableModel.h"

namespace vel::variable::dialog::plugins {

void DefaultAlarmView::setup()
{
    setupWith(new DefaultTableModel(this));
}

} // namespace vel::variable::dialog::plugins
