/*
 * The declared methods form one edit: createEditor makes the spin box, setEditorData fills it from
 * the index, and setModelData writes its value back, each counting on that same editor type.
 */
#pragma once

#include <QItemDelegate>

namespace vel::variable::dialog::plugins {

// Edits a 32-bit mask with a HexSpinBox.
class HexItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace vel::variable::dialog::plugins
