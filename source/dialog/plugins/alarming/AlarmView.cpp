#include "source/dialog/plugins/alarming/AlarmView.h"

#include "source/dialog/plugins/alarming/TableModelBase.h"
#include "source/dialog/plugins/alarming/_AckTypeItemDelegate.h"
#include "source/dialog/plugins/alarming/_CellClipboard.h"
#include "source/dialog/plugins/alarming/_EnabledColumnItemDelegate.h"
#include "source/dialog/plugins/alarming/_ModuleState.h"
#include "source/dialog/plugins/alarming/_NarrowText.h"
#include "source/dialog/plugins/alarming/_NarrowTextItemDelegate.h"
#include "source/dialog/plugins/alarming/_PriorityItemDelegate.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolTip>

namespace vel::variable::dialog::plugins {

AlarmView::AlarmView(QWidget* parent)
    : QTableView(parent)
{
    verticalHeader()->hide();
    // Tab leaves the table for the next control, as everywhere else in a dialog.
    setTabKeyNavigation(false);
}

// The base view is never shown by itself and has no model: each kind's view
// creates its own in its setup.
void AlarmView::setup()
{
    installDelegates();
}

TableModelBase* AlarmView::alarmModel() const
{
    return static_cast<TableModelBase*>(model());
}

void AlarmView::loadAlarms(VariablePropertyStore* store)
{
    TableModelBase* m = alarmModel();
    if (m->loadChangedAlarms(store) || m->rowCount() == 0)
        return;
    dataChanged(m->firstCell(), m->lastCell());
}

void AlarmView::setupWith(TableModelBase* model)
{
    setModel(model);
    // A header shows no cell: with sections the user sizes (the mode the page
    // keeps) it does nothing with a change of cells, and every load announces one.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        QObject::disconnect(model, &QAbstractItemModel::dataChanged, header, nullptr);
    installDelegates();
    horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
}

// A load changes every cell at once; an edit changes one.
void AlarmView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    const QAbstractItemModel* m = model();
    if (topLeft.row() != 0 || topLeft.column() != 0 || bottomRight.row() != m->rowCount() - 1
        || bottomRight.column() != m->columnCount() - 1)
        return;
    m_fitPending = true;
    // A view that is not shown (the host's bulk work loads thousands) fits when it is.
    if (isVisible())
        fitColumns();
}

void AlarmView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    if (m_fitPending)
        fitColumns();
}

void AlarmView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    spreadSpareWidth();
}

bool AlarmView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (!index.isValid() || !isTextCut(index))
        return QTableView::viewportEvent(event);
    QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), viewport(), visualRect(index));
    return true;
}

void AlarmView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        CellClipboard(this).copyToClipboard();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        CellClipboard(this).pasteFromClipboard();
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState) {
        // Enter belongs to the table, not to the dialog's default button.
        if (currentIndex().isValid())
            edit(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void AlarmView::fitColumns()
{
    m_fitPending = false;
    const int columns = model()->columnCount();
    m_fittedWidths.resize(columns);
    for (int column = 0; column < columns; ++column) {
        resizeColumnToContents(column);
        if (columnWidth(column) > maximumFittedWidth)
            setColumnWidth(column, maximumFittedWidth);
        m_fittedWidths[column] = columnWidth(column);
    }
    spreadSpareWidth();
}

// The two free-text columns take what the view has to spare.
void AlarmView::spreadSpareWidth()
{
    const int columns = model() ? model()->columnCount() : 0;
    if (m_fittedWidths.size() != columns || columns < CommonColumnCount)
        return;
    const int area = modelColumnOf(AreaColumn, columns);
    const int description = modelColumnOf(DescriptionColumn, columns);
    int used = 0;
    for (int column = 0; column < columns; ++column)
        if (column != area && column != description)
            used += columnWidth(column);
    const int spare = qMax(0, viewport()->width() - used - m_fittedWidths[area] - m_fittedWidths[description]);
    setColumnWidth(area, m_fittedWidths[area] + spare / 2);
    setColumnWidth(description, m_fittedWidths[description] + spare - spare / 2);
}

bool AlarmView::isTextCut(const QModelIndex& index) const
{
    if (index.data(Qt::DisplayRole).toString().isEmpty())
        return false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
#else
    QStyleOptionViewItem option = viewOptions();
    const QAbstractItemDelegate* delegate = itemDelegate(index);
#endif
    // As painted: on one line. Wrapped, words fit any width the longest does,
    // and a cut text of several words would seem to fit.
    option.features &= ~QStyleOptionViewItem::WrapText;
    const int width = visualRect(index).width();
    return delegate->sizeHint(option, index).width() > width;
}

// The delegates are the view's children: they live as long as the view uses them.
void AlarmView::installDelegates()
{
    const int c = model()->columnCount();
    setItemDelegateForColumn(modelColumnOf(EnabledColumn, c), new EnabledColumnItemDelegate(this));
    for (CommonColumn text : {NameColumn, AreaColumn, DescriptionColumn})
        setItemDelegateForColumn(modelColumnOf(text, c), new NarrowTextItemDelegate(this));
    setItemDelegateForColumn(modelColumnOf(PriorityColumn, c), new PriorityItemDelegate(this));
    setItemDelegateForColumn(modelColumnOf(AckTypeColumn, c), new AckTypeItemDelegate(this));
    setItemDelegateForColumn(modelColumnOf(LogColumn, c), new EnabledColumnItemDelegate(this));
}

QStringList AlarmView::alarmOnChoices(const vel::kor::WideChar* key)
{
    return hostEnumChoices(key);
}

} // namespace vel::variable::dialog::plugins
