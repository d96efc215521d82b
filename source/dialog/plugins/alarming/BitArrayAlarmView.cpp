#include "source/dialog/plugins/alarming/BitArrayAlarmView.h"

#include "source/dialog/plugins/alarming/_BitArrayTableModel.h"
#include "source/dialog/plugins/alarming/_EnumItemDelegate.h"
#include "source/dialog/plugins/alarming/_HexItemDelegate.h"

namespace vel::variable::dialog::plugins {

void BitArrayAlarmView::setup()
{
    setupWith(new BitArrayTableModel(this));
}

void BitArrayAlarmView::installDelegates()
{
    setItemDelegateForColumn(3, new EnumItemDelegate(alarmOnChoices(VEL_WIDE("Alarming:BitArray:AlarmOn")), this));
    setItemDelegateForColumn(4, new HexItemDelegate(this));
    setItemDelegateForColumn(5, new HexItemDelegate(this));
    AlarmView::installDelegates();
}

} // namespace vel::variable::dialog::plugins
