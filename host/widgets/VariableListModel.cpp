/*
 * Feeds a table view from a vector of variables that the model points to but does not own, so
 * reset(), showArriving() or continueWith() must be called when that vector is replaced.
 * Unfiltered, a row number is the vector index; with a search text, m_rows maps rows to indexes
 * and refilter() rebuilds it through matching(). While variables arrive, the model counts only the
 * first m_scanned of them, and arrived() moves that mark on.
 */
#include "widgets/VariableListModel.h"

#include "project/Project.h"
#include "project/Parallel.h"

#include <QStringMatcher>

#include <algorithm>
#include <thread>

namespace vel::host {
namespace {

// Below this many names a thread costs more than it saves; a million names of
// a plant, spread over the heap, take 0.15 to 0.25 s on one core.
constexpr std::size_t namesPerThread = 32768;
// With 32768 names per thread, this cap is reached at 262144 names.
constexpr unsigned maxThreads = 8;

// QString::contains in any letter case, a third of its time: the text's
// table built once, not per name.
void scan(const std::vector<Variable>& variables, const QString& text, std::size_t from, std::size_t to,
          std::vector<int>* rows)
{
    // Built per call, so each thread searches with a matcher of its own.
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    for (std::size_t i = from; i < to; ++i)
        if (matcher.indexIn(variables[i].name) >= 0)
            rows->push_back(int(i));
}

} // namespace

VariableListModel::VariableListModel(const Project* project, QObject* parent)
    : QAbstractTableModel(parent)
    , m_variables(project ? &project->variables() : nullptr)
{
}

int VariableListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_variables)
        return 0;
    // While arriving, the vector may already be longer than the view has been told, so m_scanned
    // counts rather than its size.
    return filtered() ? int(m_rows.size()) : int(m_arriving ? m_scanned : m_variables->size());
}

int VariableListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

int VariableListModel::sourceRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return filtered() ? m_rows[std::size_t(row)] : row;
}

int VariableListModel::rowOfSource(int sourceRow) const
{
    if (!m_variables || sourceRow < 0 || std::size_t(sourceRow) >= sourceCount())
        return -1;
    if (!filtered())
        return sourceRow;
    // The binary search relies on m_rows being ascending.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), sourceRow);
    return at != m_rows.end() && *at == sourceRow ? int(at - m_rows.begin()) : -1;
}

int VariableListModel::nearestRow(int sourceRow) const
{
    const int rows = rowCount();
    if (rows == 0 || sourceRow < 0)
        return -1;
    if (!filtered())
        return std::min(sourceRow, rows - 1);
    // With m_rows {2, 5, 9}, source 7 gives row 1 (source 5). Source 1 has nothing above it and
    // gives -1, which the next line raises to row 0.
    const int above = int(std::upper_bound(m_rows.begin(), m_rows.end(), sourceRow) - m_rows.begin()) - 1;
    return std::max(above, 0);
}

const Variable& VariableListModel::variableAt(int row) const
{
    // The row must be one that rowCount() counts: for others sourceRow() gives -1, which is no
    // index.
    return (*m_variables)[std::size_t(sourceRow(row))];
}

QVariant VariableListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const Variable& v = variableAt(index.row());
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
    // 250 characters become lines of 100, 100 and 50; from 4001 on, the fortieth line also gets
    // the total.
    for (int at = 0; at < text.size() && lines.size() < tooltipLines; at += tooltipLineLength)
        lines << text.mid(at, tooltipLineLength);
    if (text.size() > tooltipLineLength * tooltipLines)
        lines.last() += tr("... (%n characters in all)", nullptr, int(text.size()));
    return lines.join(QLatin1Char('\n'));
}

void VariableListModel::reset(const Project* project)
{
    beginResetModel();
    m_variables = project ? &project->variables() : nullptr;
    m_arriving = false;
    refilter();
    endResetModel();
}

void VariableListModel::showArriving(const std::vector<Variable>* variables)
{
    beginResetModel();
    m_variables = variables;
    // Set before refilter(), which reads it to choose how far to count and scan.
    m_arriving = true;
    refilter();
    endResetModel();
}

void VariableListModel::arrived()
{
    if (!m_arriving || !m_variables)
        return;
    const std::size_t from = m_scanned;
    const std::size_t to = m_variables->size();
    if (to <= from)
        return;
    if (!filtered()) {
        // The last row is inclusive: growing from 100 to 150 announces rows 100 to 149. m_scanned
        // moves only after this call, because rowCount() reads it.
        beginInsertRows(QModelIndex(), int(from), int(to) - 1);
        m_scanned = to;
        endInsertRows();
        return;
    }
    // Only the new part is scanned. Its indexes are all at or above the old mark, so appending
    // them keeps m_rows ascending.
    std::vector<int> more = matching(*m_variables, m_filter, from, to);
    // Moves on even when nothing matches, so the next call does not scan these names again.
    m_scanned = to;
    if (more.empty())
        return;
    const int first = int(m_rows.size());
    beginInsertRows(QModelIndex(), first, first + int(more.size()) - 1);
    m_rows.insert(m_rows.end(), more.begin(), more.end());
    endInsertRows();
}

void VariableListModel::continueWith(const Project* project)
{
    // No signal is sent and m_rows stays as it is, so arrived() must already have counted the last
    // variable; otherwise the row count would change unannounced.
    m_variables = &project->variables();
    m_arriving = false;
    m_scanned = 0;
}

void VariableListModel::setNameFilter(const QString& text)
{
    if (text == m_filter)
        return;
    beginResetModel();
    m_filter = text;
    refilter();
    endResetModel();
}

void VariableListModel::refilter()
{
    m_rows.clear();
    m_scanned = m_arriving && m_variables ? m_variables->size() : 0;
    // Without a search text the rows need no map, so its memory is given back.
    if (filtered() && m_variables)
        m_rows = matching(*m_variables, m_filter, 0, m_arriving ? m_scanned : m_variables->size());
    else
        m_rows.shrink_to_fit();
}

std::vector<int> VariableListModel::matching(const std::vector<Variable>& variables, const QString& text)
{
    return matching(variables, text, 0, variables.size());
}

std::vector<int> VariableListModel::matching(const std::vector<Variable>& variables, const QString& text,
                                            std::size_t from, std::size_t to)
{
    const std::size_t count = to - from;
    // 100000 names allow at most 3 threads; fewer than 65536 are scanned on the calling thread.
    const std::size_t threads =
        std::min<std::size_t>({count / namesPerThread, usableCores(), maxThreads});
    std::vector<int> rows;
    if (threads <= 1) {
        scan(variables, text, from, to, &rows);
        return rows;
    }
    // Each thread its own slice and its own rows, joined in order.
    std::vector<std::vector<int>> slices(threads);
    std::vector<std::thread> workers;
    // The calling thread takes slice 0 itself. Neighbouring slices share one bound formula, so
    // none overlap or leave a gap: 100000 names over 3 threads split at 33333 and 66666.
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back(scan, std::cref(variables), std::cref(text), from + count * t / threads,
                             from + count * (t + 1) / threads, &slices[t]);
    scan(variables, text, from, from + count / threads, &slices[0]);
    // The workers write into slices and read the caller's arguments by reference, so all must end
    // before the rows are joined.
    for (std::thread& worker : workers)
        worker.join();
    std::size_t total = 0;
    for (const std::vector<int>& slice : slices)
        total += slice.size();
    rows.reserve(total);
    for (const std::vector<int>& slice : slices)
        rows.insert(rows.end(), slice.begin(), slice.end());
    return rows;
}

} // namespace vel::host
