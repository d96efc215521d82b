/*
 * Builds the table of level alarms: setup passes a new model to setupWith, which sets it on the
 * view and then calls the installDelegates override here.
 */
#include "source/dialog/plugins/alarming/AnalogAlarmView.h"

#include "source/dialog/plugins/alarming/_AnalogTableModel.h"
#include "source/dialog/plugins/alarming/_DeadbandItemDelegate.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_LevelItemDelegate.h"

namespace vel::variable::dialog::plugins {

void AnalogAlarmView::setup()
{
    setupWith(new AnalogTableModel(this));
}

void AnalogAlarmView::installDelegates()
{
    setItemDelegateForColumn(firstKindColumn + LevelColumn, new LevelItemDelegate(this));
    setItemDelegateForColumn(firstKindColumn + DeadbandColumn, new DeadbandItemDelegate(this));
    // The base reads the model's column count to place the shared columns' delegates.
    AlarmView::installDelegates();
}

} // namespace vel::variable::dialog::plugins
