#pragma once

#include "document/Document.h"

#include <QDialog>

class QTreeWidget;

namespace vel::host {

// The variables that both the user and the file changed since it was read,
// with their differing settings side by side; the user keeps, per variable,
// theirs or the file's.
class ConflictDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ConflictDialog(const QVector<Document::Conflict>& conflicts, QWidget* parent = nullptr);

    Document::Choices choices() const;
    QTreeWidget* list() const { return m_list; }

private:
    QTreeWidget* m_list;
};

} // namespace vel::host
