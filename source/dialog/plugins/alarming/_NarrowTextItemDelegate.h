#pragma once

#include <QStyledItemDelegate>

namespace vel::variable::dialog::plugins {

// The text cells (name, area, description): the view's own line editor, which
// takes only characters the host's narrow text can hold.
class NarrowTextItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit NarrowTextItemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace vel::variable::dialog::plugins
