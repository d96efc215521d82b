#pragma once

#include <QItemDelegate>

namespace vel::variable::dialog::plugins {

// Edits "Level/Change": a level limit within its variable's type (8 decimals on
// floating-point variables, none on integer ones) or the change of the
// rate-of-change alarm (8 decimals, unbounded). An unchanged value is not written.
class LevelItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace vel::variable::dialog::plugins
