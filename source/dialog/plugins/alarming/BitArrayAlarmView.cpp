/*
 * Builds the alarm table of a bit-array variable. setup hands a BitArrayTableModel to the base
 * view; installDelegates gives the alarm-on column an editor with fixed choices and both mask
 * columns a hexadecimal one, then lets AlarmView install its own.
 */
#include "source/dialog/plugins/alarming/BitArrayAlarmView.h"

#include "source/dialog/plugins/alarming/_BitArrayTableModel.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_EnumItemDelegate.h"
#include "source/dialog/plugins/alarming/_HexItemDelegate.h"

namespace vel::variable::dialog::plugins {

void BitArrayAlarmView::setup()
{
    setupWith(new BitArrayTableModel(this));
}

void BitArrayAlarmView::installDelegates()
{
    // Parented to the view, because setItemDelegateForColumn takes no ownership.
    setItemDelegateForColumn(firstKindColumn + BitArrayAlarmOnColumn,
                             new EnumItemDelegate(alarmOnChoices(bitArrayAlarmOnKey), this));
    setItemDelegateForColumn(firstKindColumn + InvertColumn, new HexItemDelegate(this));
    setItemDelegateForColumn(firstKindColumn + MaskColumn, new HexItemDelegate(this));
    AlarmView::installDelegates();
}

} // namespace vel::variable::dialog::plugins
