#pragma once

#include <QItemDelegate>
#include <QStringList>

namespace vel::variable::dialog::plugins {

// Edits a text with a combo box of fixed choices (the host's alarm-on states).
class EnumItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit EnumItemDelegate(const QStringList& choices, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList m_choices;
};

} // namespace vel::variable::dialog::plugins
