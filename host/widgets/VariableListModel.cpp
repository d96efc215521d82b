#include "widgets/VariableListModel.h"

#include "project/Project.h"

namespace vel::host {

VariableListModel::VariableListModel(const Project* project, QObject* parent)
    : QAbstractTableModel(parent)
    , m_project(project)
{
}

int VariableListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_project ? 0 : int(m_project->variables().size());
}

int VariableListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant VariableListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Variable& v = m_project->variables()[std::size_t(index.row())];
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return v.name;
        case 1:
            return v.type;
        case 2:
            return v.alarming ? tr("on") : tr("off");
        case 3:
            return v.enabledAlarmCount();
        }
    }
    if (role == Qt::ToolTipRole && index.column() == 0)
        return tooltipOf(v.name);
    if (role == Qt::TextAlignmentRole && index.column() == 3)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant VariableListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case 0:
        return tr("Variable");
    case 1:
        return tr("Data type");
    case 2:
        return tr("Alarming");
    case 3:
        return tr("Enabled alarms");
    }
    return QVariant();
}

QString VariableListModel::tooltipOf(const QString& text)
{
    if (text.size() <= tooltipLineLength)
        return text;
    QStringList lines;
    for (int at = 0; at < text.size() && lines.size() < tooltipLines; at += tooltipLineLength)
        lines << text.mid(at, tooltipLineLength);
    if (text.size() > tooltipLineLength * tooltipLines)
        lines.last() += tr("... (%n characters in all)", nullptr, int(text.size()));
    return lines.join(QLatin1Char('\n'));
}

void VariableListModel::reset(const Project* project)
{
    beginResetModel();
    m_project = project;
    endResetModel();
}

} // namespace vel::host
