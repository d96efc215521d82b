#pragma once

#include "project/Variable.h"

#include <QAbstractTableModel>

#include <vector>

namespace vel::host {

class Project;

// The variables of a project: name, data type, whether alarming is on, and
// how many alarms are enabled. A name's tooltip holds it whole, for a column
// too narrow for it.
//
// The list filters itself: the rows whose name contains the search text, in
// the project's order, one reset per search. A proxy removing a million rows
// one range at a time froze the window for many seconds.
class VariableListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit VariableListModel(const Project* project, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The project changed underneath; the search stays.
    void reset(const Project* project);
    // While a project is read: shows the variables read so far, which grow at
    // their end (see arrived()); the search stays.
    void showArriving(const std::vector<Variable>* variables);
    // The arriving variables grew: their new rows (those that match) are
    // inserted at the end.
    void arrived();
    bool isShowingArriving() const { return m_arriving; }
    // The project now has the same variables as those shown, in the same
    // order: shown from it on, without a reset (the view's scroll position,
    // selection and current row stay).
    void continueWith(const Project* project);
    // How many variables the list picks its rows from.
    std::size_t sourceCount() const { return !m_variables ? 0 : m_arriving ? m_scanned : m_variables->size(); }

    // Only the variables whose name contains text, in any letter case; all for an empty text.
    void setNameFilter(const QString& text);
    const QString& nameFilter() const { return m_filter; }
    // The project's index of the variable a row shows, and the row showing one (-1: none).
    int sourceRow(int row) const;
    int rowOfSource(int sourceRow) const;
    // The row showing it, else the nearest shown above it, else the first below (-1: no rows).
    int nearestRow(int sourceRow) const;
    const Variable& variableAt(int row) const;

    // The indexes of the variables whose name contains text, in order; the scan
    // split over threads for a large project.
    static std::vector<int> matching(const std::vector<Variable>& variables, const QString& text);
    // The same over [from, to).
    static std::vector<int> matching(const std::vector<Variable>& variables, const QString& text, std::size_t from,
                                     std::size_t to);

    // A tooltip is one line unless broken: a long text in lines of this many
    // characters, and one longer than this many lines only begun.
    static constexpr int tooltipLineLength = 100;
    static constexpr int tooltipLines = 40;
    static QString tooltipOf(const QString& text);

private:
    bool filtered() const { return !m_filter.isEmpty(); }
    void refilter();

    const std::vector<Variable>* m_variables;
    bool m_arriving = false;
    std::size_t m_scanned = 0; // of the arriving variables, those the rows count
    QString m_filter;
    std::vector<int> m_rows; // while filtered: the shown variables' indexes, ascending
};

} // namespace vel::host
