/*
 * Builds a two-level tree, a checkable row per conflicting variable with its differing settings
 * beneath, and turns the check marks back into a map from variable name to choice. The tree itself
 * holds the state, so choices() gives what is checked at the moment it is called.
 */
#include "widgets/ConflictDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vel::host {

ConflictDialog::ConflictDialog(const QVector<Document::Conflict>& conflicts, QWidget* parent)
    : QDialog(parent)
    , m_list(new QTreeWidget)
{
    setWindowTitle(tr("Changed here and in the file"));
    auto* label = new QLabel(tr("These variables changed both here and in the project file since it was read. "
                                "Checked, a variable keeps your settings; unchecked, it takes the file's."));
    label->setWordWrap(true);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("Variable or setting"), tr("Yours"), tr("The file's")});
    for (const Document::Conflict& conflict : conflicts) {
        auto* variable = new QTreeWidgetItem(m_list, {conflict.variable});
        variable->setFlags(variable->flags() | Qt::ItemIsUserCheckable);
        // Starts checked, so accepting the dialog untouched keeps the user's settings for all the
        // variables listed.
        variable->setCheckState(0, Qt::Checked);
        for (const Document::Difference& difference : conflict.differences)
            new QTreeWidgetItem(variable, {difference.key, difference.mine, difference.file});
        variable->setExpanded(true);
    }
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // Only the text differs: the button keeps its reject role and ends the dialog as rejected.
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Keep unsaved"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(640, 400);
}

Document::Choices ConflictDialog::choices() const
{
    Document::Choices choices;
    // Only the top-level rows carry a choice; the settings below them are there to be read.
    // Unchecked gives false, which takes the file's side.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* variable = m_list->topLevelItem(i);
        choices.insert(variable->text(0), variable->checkState(0) == Qt::Checked);
    }
    return choices;
}

} // namespace vel::host
