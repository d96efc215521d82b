#pragma once

#include <QComboBox>
#include <QStringList>

namespace vel::variable::dialog::plugins {

// The combo-box editing the acknowledge-type and enumeration delegates share.
QComboBox* createChoiceEditor(QWidget* parent, const QStringList& choices);
// The item whose text equals the cell's text, case-sensitively; none when none does.
void setChoiceEditorData(QWidget* editor, const QModelIndex& index);
void setChoiceModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);

} // namespace vel::variable::dialog::plugins
