#include "source/dialog/plugins/alarming/AlarmView.h"

#include "source/dialog/HostContext.h"
#include "source/dialog/PropertyCategory.h"
#include "source/dialog/PropertyDefinitions.h"
#include "source/dialog/VariablePropertyEnum.h"
#include "source/dialog/plugins/alarming/TableModelBase.h"
#include "source/dialog/plugins/alarming/_AckTypeItemDelegate.h"
#include "source/dialog/plugins/alarming/_EnabledColumnItemDelegate.h"
#include "source/dialog/plugins/alarming/_ModuleState.h"
#include "source/dialog/plugins/alarming/_NarrowText.h"
#include "source/dialog/plugins/alarming/_NarrowTextItemDelegate.h"
#include "source/dialog/plugins/alarming/_PriorityItemDelegate.h"

#include <QHeaderView>

namespace vel::variable::dialog::plugins {

AlarmView::AlarmView(QWidget* parent)
    : QTableView(parent)
{
    verticalHeader()->hide();
}

void AlarmView::setup()
{
    installDelegates();
}

TableModelBase* AlarmView::alarmModel() const
{
    return static_cast<TableModelBase*>(model());
}

void AlarmView::setupWith(TableModelBase* model)
{
    setModel(model);
    installDelegates();
    horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

// The delegates are the view's children: they live as long as the view uses them.
void AlarmView::installDelegates()
{
    const int c = model()->columnCount();
    setItemDelegateForColumn(0, new EnabledColumnItemDelegate(this));
    for (int column : {2, c - 3, c - 2}) // name, area, description
        setItemDelegateForColumn(column, new NarrowTextItemDelegate(this));
    setItemDelegateForColumn(c - 5, new PriorityItemDelegate(this));
    setItemDelegateForColumn(c - 4, new AckTypeItemDelegate(this));
    setItemDelegateForColumn(c - 1, new EnabledColumnItemDelegate(this));
}

QStringList AlarmView::alarmOnChoices(const vel::kor::WideChar* key)
{
    QStringList choices;
    PropertyDefinitions* definitions = currentHostContext->definitions();
    PropertyCategory* category = definitions ? definitions->category(VEL_WIDE("Alarming")) : nullptr;
    auto* property = category ? dynamic_cast<VariablePropertyEnum*>(category->property(key)) : nullptr;
    if (!property)
        return choices;
    const vel::kor::SharedWideStringList& list = property->choices();
    for (std::uint32_t i = 0; i < list.size(); ++i)
        choices.append(fromWide(list[i]));
    return choices;
}

} // namespace vel::variable::dialog::plugins
