#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QAbstractItemView;

namespace vel::variable::dialog::plugins {

// Copies the selected cells of a view as tab-separated text and pastes such
// text back, each cell through its delegate's editor as if it had been typed.
class CellClipboard
{
    Q_DECLARE_TR_FUNCTIONS(vel::variable::dialog::plugins::CellClipboard)

public:
    explicit CellClipboard(QAbstractItemView* view);

    // The selected cells, rows by line and columns by tab, over their bounding rectangle.
    QString selectedText() const;
    // Pastes text into the selection: tiled when the selection is a multiple of
    // its size (one cell fills them all), else once from the selection's top left.
    // Cells that are not editable, or whose editor refuses the text, stay as they
    // are; the refused ones are named, with why, in one message the user closes.
    void paste(const QString& text);

    void copyToClipboard() const;
    void pasteFromClipboard();

private:
    QString cellText(int row, int column) const;
    // Empty when the cell took the text or takes no text at all, else why it refused it.
    QString typeInto(int row, int column, const QString& text);
    void tellRefused(const QStringList& refused) const;

    QAbstractItemView* m_view;
};

} // namespace vel::variable::dialog::plugins
