#pragma once

#include <QDockWidget>

class QLabel;
class QTreeWidget;

namespace vel::host {

class Document;

// The change log of one variable, newest first: when, who, which alarm and
// setting, old → new, and why. Follows the document's changes and undos.
class ChangeHistoryDock : public QDockWidget
{
    Q_OBJECT

public:
    enum Column { TimeColumn, UserColumn, AlarmColumn, FieldColumn, ChangeColumn, ReasonColumn, ColumnCount };

    explicit ChangeHistoryDock(Document* document, QWidget* parent = nullptr);

    const QString& variable() const { return m_variable; }
    QTreeWidget* entries() const { return m_entries; }
    QLabel* status() const { return m_status; }

public slots:
    void setVariable(const QString& name);
    void refresh();

private:
    Document* m_document;
    QString m_variable;
    QLabel* m_status;
    QTreeWidget* m_entries;
};

} // namespace vel::host
