/*
 * Builds the alarm table of a boolean variable: setup hands a BooleanTableModel to the base view,
 * and installDelegates gives the alarm-on column its choice editor before AlarmView installs its
 * own delegates.
 */
#include "source/dialog/plugins/alarming/BooleanAlarmView.h"

#include "source/dialog/plugins/alarming/_BooleanTableModel.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_EnumItemDelegate.h"

namespace vel::variable::dialog::plugins {

void BooleanAlarmView::setup()
{
    setupWith(new BooleanTableModel(this));
}

void BooleanAlarmView::installDelegates()
{
    setItemDelegateForColumn(firstKindColumn + BooleanAlarmOnColumn,
                             new EnumItemDelegate(alarmOnChoices(booleanAlarmOnKey), this));
    AlarmView::installDelegates();
}

} // namespace vel::variable::dialog::plugins
