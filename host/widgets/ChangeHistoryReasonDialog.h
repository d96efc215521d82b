#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;

namespace vel::host {

// Asks why a variable's alarm settings changed, for the change log: one line,
// which OK takes empty only when the project allows it.
class ChangeHistoryReasonDialog : public QDialog
{
    Q_OBJECT

public:
    ChangeHistoryReasonDialog(const QString& variable, int changes, bool required, QWidget* parent = nullptr);

    QString reason() const;
    QLineEdit* reasonEdit() const { return m_reason; }
    QDialogButtonBox* buttons() const { return m_buttons; }

private slots:
    void updateOk();

private:
    QLineEdit* m_reason;
    QDialogButtonBox* m_buttons;
    bool m_required;
};

} // namespace vel::host
