/*
 * Turns a view's selected cells into tab-separated text and writes such text back through the
 * view's own delegates. Pasting splits the text into rows, settles the target area, and for each
 * editable target cell creates the delegate's editor, enters the field and has the delegate commit
 * it, so the editor's ranges and choices hold for pasted text too. A refusal travels back as a
 * string from enterText through typeInto to paste, which gathers them into one message after the
 * last cell.
 */
#include "source/dialog/plugins/alarming/_CellClipboard.h"

#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_RangeHint.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyleOptionViewItem>

#include <memory>
#include <vector>

namespace vel::variable::dialog::plugins {
namespace {

// An inclusive rectangle of cells: rows 2 to 4 make 3 rows. A top of -1 marks it empty, and
// isEmpty must be asked first, since rows() and columns() would both answer 1 for the empty state.
struct Bounds
{
    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;

    bool isEmpty() const { return top < 0; }
    int rows() const { return bottom - top + 1; }
    int columns() const { return right - left + 1; }
};

// The smallest rectangle around the cells, which may also enclose cells that are not in the list.
Bounds boundsOf(const QModelIndexList& cells)
{
    Bounds b;
    for (const QModelIndex& cell : cells) {
        if (b.isEmpty()) {
            b = {cell.row(), cell.column(), cell.row(), cell.column()};
            continue;
        }
        b.top = qMin(b.top, cell.row());
        b.left = qMin(b.left, cell.column());
        b.bottom = qMax(b.bottom, cell.row());
        b.right = qMax(b.right, cell.column());
    }
    return b;
}

// Rows of fields; a final line break ends the last row rather than adding one.
std::vector<QStringList> parseRows(QString text)
{
    // Line breaks are unified first, so that no field keeps a trailing carriage return:
    // "a\tb\r\nc\r\n" gives the rows {a, b} and {c}.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    std::vector<QStringList> rows;
    for (const QString& line : text.split(QLatin1Char('\n')))
        rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

// Why a spin box refuses text: past one of its bounds, no number, or else what it takes.
QString refusalOf(const QAbstractSpinBox* spin, const QString& text)
{
    double lowest = 0.0;
    double highest = 0.0;
    if (auto* s = qobject_cast<const QSpinBox*>(spin)) {
        lowest = s->minimum();
        highest = s->maximum();
    } else if (auto* s = qobject_cast<const QDoubleSpinBox*>(spin)) {
        lowest = s->minimum();
        highest = s->maximum();
    } else {
        // Another kind of spin box has no bounds readable here, so its hint text stands in for
        // them.
        return CellClipboard::tr("%1 is not taken: %2").arg(text, RangeHint::textFor(spin));
    }
    QLocale locale = spin->locale();
    // Keeps group separators out of the bounds written in the messages.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    bool number = false;
    const double value = locale.toDouble(text.trimmed(), &number);
    if (!number)
        return CellClipboard::tr("%1 is not a number").arg(text);
    if (value > highest)
        return CellClipboard::tr("%1 is above %2").arg(text, locale.toString(highest, 'g', QLocale::FloatingPointShortest));
    if (value < lowest)
        return CellClipboard::tr("%1 is below %2").arg(text, locale.toString(lowest, 'g', QLocale::FloatingPointShortest));
    // A number within the bounds can still be refused, for example one with more decimals than the
    // spin box holds.
    return CellClipboard::tr("%1 is not taken: %2").arg(text, RangeHint::textFor(spin));
}

// Puts text into an editor as typing would leave it; empty when it takes it, else why not.
QString enterText(QWidget* editor, const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Case counts: "on" does not select an item "On", and the refusal then lists the items
        // there are.
        const int item = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (item < 0) {
            QStringList choices;
            for (int i = 0; i < combo->count(); ++i)
                choices << combo->itemText(i);
            return CellClipboard::tr("%1 is not one of %2").arg(text, choices.join(QLatin1String(", ")));
        }
        combo->setCurrentIndex(item);
        return QString();
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor)) {
        // QAbstractSpinBox keeps its lineEdit() protected, so the line edit is found as a child.
        QLineEdit* edit = spin->findChild<QLineEdit*>();
        if (!edit)
            return CellClipboard::tr("%1 cannot be typed here").arg(text);
        edit->setText(text);
        // setText puts in text that the spin box would not accept, so whether it is acceptable has
        // to be asked afterwards.
        return spin->hasAcceptableInput() ? QString() : refusalOf(spin, text);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        // A validator (narrow text) may refuse what it cannot hold.
        return edit->hasAcceptableInput() ? QString() : CellClipboard::tr("%1 cannot be stored").arg(text);
    }
    return CellClipboard::tr("%1 cannot be typed here").arg(text);
}

QAbstractItemDelegate* delegateFor(const QAbstractItemView* view, const QModelIndex& index)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return view->itemDelegateForIndex(index);
#else
    return view->itemDelegate(index);
#endif
}

} // namespace

CellClipboard::CellClipboard(QAbstractItemView* view)
    : m_view(view)
{
}

QString CellClipboard::cellText(int row, int column) const
{
    const QVariant value = m_view->model()->index(row, column).data(Qt::DisplayRole);
    // A number whole, not rounded as the cell paints it.
    if (value.userType() == QMetaType::Double)
        return m_view->locale().toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

QString CellClipboard::selectedText() const
{
    // selectedIndexes comes in no particular order, so the text is built by walking the bounding
    // rectangle instead. An unselected cell inside it gives an empty field, which keeps the
    // columns aligned: a at the top left and b at the bottom right give "a\t\n\tb\n".
    const QModelIndexList cells = m_view->selectionModel()->selectedIndexes();
    const Bounds b = boundsOf(cells);
    if (b.isEmpty())
        return QString();
    QStringList lines;
    for (int row = b.top; row <= b.bottom; ++row) {
        QStringList fields;
        for (int column = b.left; column <= b.right; ++column)
            fields << (m_view->selectionModel()->isSelected(m_view->model()->index(row, column))
                           ? cellText(row, column)
                           : QString());
        lines << fields.join(QLatin1Char('\t'));
    }
    // parseRows drops this last line break again, so copied rows come back in the same number.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString CellClipboard::typeInto(int row, int column, const QString& text)
{
    QAbstractItemModel* model = m_view->model();
    const QModelIndex index = model->index(row, column);
    const Qt::ItemFlags flags = model->flags(index);
    // A cell that cannot be edited counts as skipped, not refused, so it does not appear in the
    // message.
    if (!index.isValid() || !(flags & Qt::ItemIsEnabled) || !(flags & Qt::ItemIsEditable))
        return QString();
    QAbstractItemDelegate* delegate = delegateFor(m_view, index);
    QStyleOptionViewItem option;
    option.rect = m_view->visualRect(index);
    // The view does not know this editor, so it is owned here and destroyed on every return path.
    const std::unique_ptr<QWidget> editor(delegate->createEditor(m_view->viewport(), option, index));
    if (!editor)
        return QString();
    editor->hide();
    // Must come before the text is entered: a delegate such as DeadbandItemDelegate records the
    // shown value here, and its setModelData compares against it to skip an unchanged one.
    delegate->setEditorData(editor.get(), index);
    const QString refusal = enterText(editor.get(), text);
    // Returning before setModelData is what leaves a refused cell with its old value.
    if (!refusal.isEmpty())
        return refusal;
    delegate->setModelData(editor.get(), model, index);
    // Painted again here: a kind-specific cell's model announces no change,
    // and no editor of the view closes over it.
    m_view->update(index);
    return QString();
}

void CellClipboard::tellRefused(const QStringList& refused) const
{
    const QString list = refused.join(QLatin1String("; "));
    const QString text = refused.size() == 1 ? tr("1 cell was not pasted: %1").arg(list)
                                             : tr("%1 cells were not pasted: %2").arg(refused.size()).arg(list);
    auto* box = new QMessageBox(QMessageBox::Information, tr("Paste"), text, QMessageBox::Close, m_view);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("pasteRefusals"));
    box->open(); // the user reads it and closes it; the paste is done
}

void CellClipboard::paste(const QString& text)
{
    // There is at least one row, and each row has at least one field, even for empty text, so
    // height and width are never zero in the remainders below.
    const std::vector<QStringList> rows = parseRows(text);
    int width = 0;
    for (const QStringList& fields : rows)
        width = qMax(width, int(fields.size()));
    const int height = int(rows.size());
    QItemSelectionModel* selection = m_view->selectionModel();
    Bounds target = boundsOf(selection->selectedIndexes());
    const bool selected = !target.isEmpty();
    // Without a selection the current cell serves as a target of one cell.
    if (!selected) {
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return;
        target = {current.row(), current.column(), current.row(), current.column()};
    }
    // Two rows by one column tile a selection of 4 by 2 (4 % 2 and 2 % 1 are 0). A selection of 3
    // by 2 leaves a remainder, so the block goes in once from the top left, over 2 rows and 1
    // column.
    const bool tiled = target.rows() % height == 0 && target.columns() % width == 0;
    const int bottom = tiled ? target.bottom : target.top + height - 1;
    const int right = tiled ? target.right : target.left + width - 1;
    const QAbstractItemModel* model = m_view->model();
    QStringList refused;
    // What would reach past the table's last row or column is dropped without a message.
    for (int row = target.top; row <= bottom && row < model->rowCount(); ++row) {
        // Counted from the target's top: with top 2 and height 2, row 5 takes row (5 - 2) % 2 = 1
        // of the text.
        const QStringList& fields = rows[std::size_t((row - target.top) % height)];
        for (int column = target.left; column <= right && column < model->columnCount(); ++column) {
            const int field = (column - target.left) % width;
            // A row shorter than the widest leaves the cells beyond its end alone. An empty field
            // that is present is still entered, as empty text.
            if (field >= fields.size())
                continue;
            // A tiled paste spares the gaps of a scattered selection. A block pasted once may
            // cover unselected cells, and a current cell used as target need not be selected.
            if (tiled && selected && !selection->isSelected(model->index(row, column)))
                continue;
            const QString refusal = typeInto(row, column, fields.at(field));
            if (!refusal.isEmpty())
                refused << tr("row %1, %2: %3")
                               .arg(model->index(row, TypeColumn).data().toString(),
                                    model->headerData(column, Qt::Horizontal).toString(), refusal);
        }
    }
    if (!refused.isEmpty())
        tellRefused(refused);
}

void CellClipboard::copyToClipboard() const
{
    const QString text = selectedText();
    // With nothing selected the clipboard keeps what it holds.
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void CellClipboard::pasteFromClipboard()
{
    const QString text = QApplication::clipboard()->text();
    // One copied blank cell is "\n", which is not empty, so it does paste an empty field.
    if (!text.isEmpty())
        paste(text);
}

} // namespace vel::variable::dialog::plugins
