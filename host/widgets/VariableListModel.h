#pragma once

#include <QAbstractTableModel>

namespace vel::host {

class Project;

// The variables of a project: name, data type, whether alarming is on, and
// how many alarms are enabled.
class VariableListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit VariableListModel(const Project* project, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The project changed underneath.
    void reset(const Project* project);

private:
    const Project* m_project;
};

} // namespace vel::host
