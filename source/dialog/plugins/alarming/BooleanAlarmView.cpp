#include "source/dialog/plugins/alarming/BooleanAlarmView.h"

#include "source/dialog/plugins/alarming/_BooleanTableModel.h"
#include "source/dialog/plugins/alarming/_EnumItemDelegate.h"

namespace vel::variable::dialog::plugins {

void BooleanAlarmView::setup()
{
    setupWith(new BooleanTableModel(this));
}

void BooleanAlarmView::installDelegates()
{
    setItemDelegateForColumn(3, new EnumItemDelegate(alarmOnChoices(VEL_WIDE("Alarming:Boolean:AlarmOn")), this));
    AlarmView::installDelegates();
}

} // namespace vel::variable::dialog::plugins
