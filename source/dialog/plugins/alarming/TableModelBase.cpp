/*
 * Presents a list of owned alarms as a Qt table and passes edits, loads and saves on to them.
 * commonColumn first translates a model column into the number of a common setting, or -1 for a
 * column that a derived model must serve itself. A derived model fills the rows through setAlarms.
 * Editing a name or the enabled state checks the names again, while a load only refreshes the
 * view.
 */
#include "source/dialog/plugins/alarming/TableModelBase.h"

#include "source/dialog/plugins/alarming/Alarm.h"
#include "source/dialog/plugins/alarming/BadStatusAlarm.h"
#include "source/dialog/plugins/alarming/_ModuleState.h"
#include "source/dialog/plugins/alarming/_NarrowText.h"

namespace vel::variable::dialog::plugins {

// The order of the base titles must match the common column numbers, since headerData uses such a
// number as the index into them.
TableModelBase::TableModelBase(QObject* parent, const QStringList& extraTitles)
    : QAbstractTableModel(parent)
    , m_baseTitles{QObject::tr("Enabled"), QObject::tr("Type"),        QObject::tr("Name"),
                   QObject::tr("Priority"), QObject::tr("Ack Type"),   QObject::tr("Area"),
                   QObject::tr("Description"), QObject::tr("Log?")}
    , m_extraTitles(extraTitles)
{
    // Needed for the pointer in alarmEnabled to pass through queued connections.
    qRegisterMetaType<const Alarm*>();
}

TableModelBase::~TableModelBase() = default;

// A cell has no children: Qt's rule for table models. The views only ask the root.
int TableModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_alarms.size());
}

int TableModelBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_baseTitles.size() + m_extraTitles.size());
}

// The row must lie within 0 to rowCount() - 1; callers check the index with isCell or kindColumn,
// or use a row they know exists.
Alarm* TableModelBase::alarmAt(int row) const
{
    return m_alarms[std::size_t(row)].get();
}

// An invalid index has a null model, which the cast passes on as null, so delegates can call this
// with whatever index they get.
Alarm* TableModelBase::alarmOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const TableModelBase*>(index.model());
    return model && model->isCell(index) ? model->alarmAt(index.row()) : nullptr;
}

std::unique_ptr<Alarm> TableModelBase::makeBadStatusAlarm()
{
    return std::make_unique<BadStatusAlarm>(false, "Status", defaultPriority, defaultAckType, "", "", defaultAllowLog);
}

// Removal and insertion are announced apart, and an empty range is never announced because Qt
// wants last not below first. Clearing destroys the old alarms, so pointers to them end here.
void TableModelBase::setAlarms(std::vector<std::unique_ptr<Alarm>> alarms)
{
    if (!m_alarms.empty()) {
        beginRemoveRows(QModelIndex(), 0, rowCount() - 1);
        m_alarms.clear();
        endRemoveRows();
    }
    if (alarms.empty())
        return;
    beginInsertRows(QModelIndex(), 0, int(alarms.size()) - 1);
    m_alarms = std::move(alarms);
    endInsertRows();
}

// With firstKindColumn 3 and two extra titles, columns 0 to 2 stay as they are, 3 and 4 give -1,
// and 5 becomes 3.
int TableModelBase::commonColumn(int column) const
{
    const int extra = int(m_extraTitles.size());
    if (column < firstKindColumn)
        return column;
    if (column < firstKindColumn + extra)
        return -1;
    return column - extra;
}

bool TableModelBase::isCell(const QModelIndex& index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
}

int TableModelBase::kindColumn(const QModelIndex& index) const
{
    const int j = index.column() - firstKindColumn;
    return j >= 0 && j < int(m_extraTitles.size()) ? j : -1;
}

QVariant TableModelBase::data(const QModelIndex& index, int role) const
{
    if (!isCell(index))
        return QVariant();
    // -1 for a kind-specific column, which matches no case below and so yields an empty value.
    const int k = commonColumn(index.column());
    const Alarm& alarm = *alarmAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (k) {
        case TypeColumn:
            return alarm.typeText();
        case NameColumn:
            return alarm.name();
        case PriorityColumn:
            return alarm.priority();
        case AckTypeColumn:
            return alarm.ackType();
        case AreaColumn:
            return alarm.area();
        case DescriptionColumn:
            return alarm.description();
        default: // the check-box cells have no text
            return QVariant();
        }
    }
    if (role == Qt::CheckStateRole) {
        if (k == EnabledColumn)
            return int(alarm.isEnabled() ? Qt::Checked : Qt::Unchecked);
        if (k == LogColumn)
            return int(alarm.allowLog() ? Qt::Checked : Qt::Unchecked);
    }
    return QVariant();
}

Qt::ItemFlags TableModelBase::flags(const QModelIndex& index) const
{
    if (!isCell(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int k = commonColumn(index.column());
    // The check box is handled before the test for a disabled alarm; otherwise a disabled row
    // could not be switched on again.
    if (k == EnabledColumn)
        return f | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    if (k == TypeColumn)
        return (f & ~Qt::ItemIsEditable) | Qt::ItemIsEnabled;
    if (!alarmAt(index.row())->isEnabled())
        return f & ~Qt::ItemIsEnabled;
    if (k == LogColumn)
        return f | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    // Kind-specific cells also end here, so a derived model must take the edit flag away where a
    // row has no such setting.
    return f | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}


bool TableModelBase::storeSetting(Alarm& alarm, int k, const QVariant& value)
{
    switch (k) {
    case EnabledColumn:
        alarm.setEnabled(value.toBool());
        return true;
    case TypeColumn:
        alarm.setTypeText(value.toString());
        return true;
    case NameColumn:
        alarm.setName(value.toString());
        return true;
    case PriorityColumn: {
        bool ok = false;
        // Text that is no number makes ok false and the edit is refused.
        const int priority = value.toInt(&ok);
        // Out of range is ignored, but the edit still counts as taken.
        if (ok && priority >= lowestPriority && priority <= highestPriority)
            alarm.setPriority(priority);
        return ok;
    }
    case AckTypeColumn:
        alarm.setAckType(value.toString());
        return true;
    case AreaColumn:
        alarm.setArea(value.toString());
        return true;
    case DescriptionColumn:
        alarm.setDescription(value.toString());
        return true;
    case LogColumn:
        alarm.setAllowLog(value.toBool());
        return true;
    default:
        return false;
    }
}

bool TableModelBase::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!isCell(index))
        return false;
    const int k = commonColumn(index.column());
    // Kind-specific cells must be stored by the derived model before it falls back to this method.
    if (k < 0)
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return QAbstractTableModel::setData(index, value, role);
    Alarm& alarm = *alarmAt(index.row());

    if (role == Qt::CheckStateRole) {
        // Qt::Checked is 2, so a partly checked state, 1, is stored as false.
        storeSetting(alarm, k, value.toInt() == Qt::Checked);
        if (k == EnabledColumn) {
            checkUniqueNames();
            // The whole row's cells change state. Qt's rules want the announcement first.
            emit layoutAboutToBeChanged();
            emit layoutChanged();
            // Sent last, so that slots find the new state and the name check already done.
            emit alarmEnabled(&alarm, alarm.isEnabled());
            return true;
        }
        emit dataChanged(index, index);
        return true;
    }

    // Text the host cannot store would come back other than it is shown: refused.
    if ((k == NameColumn || k == AreaColumn || k == DescriptionColumn) && !canNarrow(value.toString()))
        return false;
    if (!storeSetting(alarm, k, value))
        return false;
    // Only after the new name is stored, as the check reads the names from the alarms.
    if (k == NameColumn)
        checkUniqueNames();
    emit dataChanged(index, index);
    return true;
}

QVariant TableModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= columnCount())
        return QVariant();
    // An extra title is counted from the first kind-specific column, a base title by its common
    // number.
    const int k = commonColumn(section);
    return k < 0 ? m_extraTitles.at(section - firstKindColumn) : m_baseTitles.at(k);
}

bool TableModelBase::loadRows(VariablePropertyStore* store)
{
    bool changed = false;
    for (const auto& alarm : m_alarms) {
        alarm->load(store);
        // The load stands on its own line above: placed inside this expression, it would be
        // skipped for the rows after the first change.
        changed = changed || alarm->loadChangedShown();
    }
    return changed;
}

void TableModelBase::announceAllChanged()
{
    // Without rows, lastCell would have row -1 and be no valid index.
    if (!m_alarms.empty())
        emit dataChanged(firstCell(), lastCell());
}

void TableModelBase::loadAlarms(VariablePropertyStore* store)
{
    loadRows(store);
    announceAllChanged();
}

bool TableModelBase::loadChangedAlarms(VariablePropertyStore* store)
{
    if (!loadRows(store))
        return false;
    announceAllChanged();
    return true;
}

void TableModelBase::saveAlarms(VariablePropertyStore* store)
{
    // Disabled alarms are saved too; each class decides which of its fields it then writes.
    for (const auto& alarm : m_alarms)
        alarm->save(store);
}

// Does nothing here; AnalogTableModel overrides it because its limits depend on the type.
void TableModelBase::followDataType(VariablePropertyStore*)
{
}

void TableModelBase::checkUniqueNames()
{
    // The old message goes first, so a clash that has been resolved leaves none behind. One clash
    // is enough: the search stops at the first pair of enabled alarms with equal names.
    clearValidationMessage(m_nameMessageId);
    const std::size_t n = m_alarms.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!m_alarms[i]->isEnabled())
            continue;
        for (std::size_t j = i + 1; j < n; ++j) {
            if (m_alarms[j]->isEnabled() && m_alarms[i]->name() == m_alarms[j]->name()) {
                m_nameMessageId = postValidationMessage(QObject::tr("Alarms should have unique names."));
                return;
            }
        }
    }
}

} // namespace vel::variable::dialog::plugins
