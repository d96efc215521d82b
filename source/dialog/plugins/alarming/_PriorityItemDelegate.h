/*
 * Declares the priority cell's editor: createEditor sets up the spin box, and the other two
 * methods cast the editor back to it to load and to commit the value.
 */
#pragma once

#include <QItemDelegate>

namespace vel::variable::dialog::plugins {

// Edits a priority, 0 to 1000.
class PriorityItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace vel::variable::dialog::plugins
