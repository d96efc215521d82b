/*
 * Fills a combo box with given texts, selects the one a cell shows, and writes the chosen text,
 * not its index, back to the model.
 */
#include "source/dialog/plugins/alarming/_ChoiceEditor.h"

#include <QAbstractItemModel>

namespace vel::variable::dialog::plugins {

QComboBox* createChoiceEditor(QWidget* parent, const QStringList& choices)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(choices);
    return combo;
}

void setChoiceEditorData(QWidget* editor, const QModelIndex& index)
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::DisplayRole).toString();
    // findText gives -1 for a text that is not among the items, which leaves the combo box without
    // a current item.
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void setChoiceModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

} // namespace vel::variable::dialog::plugins
