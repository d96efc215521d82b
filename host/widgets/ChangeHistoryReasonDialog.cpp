/*
 * Asks for a one-line reason and keeps OK in step with it: each edit of the text runs the same
 * check that the constructor runs once at its end, and the caller reads the trimmed text when the
 * dialog is done.
 */
#include "widgets/ChangeHistoryReasonDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vel::host {

ChangeHistoryReasonDialog::ChangeHistoryReasonDialog(const QString& variable, int changes, bool required,
                                                     QWidget* parent)
    : QDialog(parent)
    , m_reason(new QLineEdit)
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel))
    , m_required(required)
{
    setWindowTitle(tr("Reason for the Change"));
    auto* label = new QLabel(tr("%n alarm setting(s) of %1 changed. Why?", nullptr, changes).arg(variable));
    label->setWordWrap(true);
    m_reason->setPlaceholderText(required ? tr("A reason is required") : tr("Optional"));
    connect(m_reason, &QLineEdit::textChanged, this, &ChangeHistoryReasonDialog::updateOk);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_reason);
    layout->addWidget(m_buttons);
    // No textChanged has come yet, so the empty line is checked here; without this OK would start
    // enabled even where a reason is required.
    updateOk();
}

QString ChangeHistoryReasonDialog::reason() const
{
    return m_reason->text().trimmed();
}

void ChangeHistoryReasonDialog::updateOk()
{
    // Judged on the trimmed text: three spaces count as empty and leave OK disabled when a reason
    // is required.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_required || !reason().isEmpty());
}

} // namespace vel::host
