#pragma once

#include <QAbstractTableModel>

namespace vel::host {

class Project;

// The variables of a project: name, data type, whether alarming is on, and
// how many alarms are enabled. A name's tooltip holds it whole, for a column
// too narrow for it.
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

    // A tooltip is one line unless broken: a long text in lines of this many
    // characters, and one longer than this many lines only begun.
    static constexpr int tooltipLineLength = 100;
    static constexpr int tooltipLines = 40;
    static QString tooltipOf(const QString& text);

private:
    const Project* m_project;
};

} // namespace vel::host
