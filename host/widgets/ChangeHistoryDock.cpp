/*
 * Lists the logged changes of one variable, with a line of status text above them. A new variable
 * name and both signals of the document lead to refresh, which builds the whole list again from
 * the document's history. Nothing of the history is kept here, so the list cannot drift from the
 * document.
 */
#include "widgets/ChangeHistoryDock.h"

#include "document/Document.h"

#include <QDateTime>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vel::host {
namespace {

// A value as the log has it; null where the alarm did not (or no longer) exist.
QString shown(const QJsonValue& value)
{
    // Anything but a string counts as none, a missing key too.
    return value.isString() ? value.toString() : ChangeHistoryDock::tr("(none)");
}

} // namespace

ChangeHistoryDock::ChangeHistoryDock(Document* document, QWidget* parent)
    : QDockWidget(tr("Change History"), parent)
    , m_document(document)
    , m_status(new QLabel)
    , m_entries(new QTreeWidget)
{
    // QMainWindow finds a dock by this name when it saves and restores its layout, so changing it
    // loses the saved place.
    setObjectName(QStringLiteral("changeHistoryDock"));
    m_entries->setColumnCount(ColumnCount);
    m_entries->setHeaderLabels({tr("Time"), tr("User"), tr("Alarm"), tr("Setting"), tr("Change"), tr("Reason")});
    m_entries->setRootIsDecorated(false);
    m_entries->setAlternatingRowColors(true);
    m_entries->header()->setStretchLastSection(true);
    m_status->setWordWrap(true);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_status);
    layout->addWidget(m_entries);
    // The dock owns body from here on, and through its layout the label and the list, which were
    // made without a parent.
    setWidget(body);
    connect(m_document, &Document::variablesChanged, this, &ChangeHistoryDock::refresh);
    connect(m_document, &Document::projectChanged, this, &ChangeHistoryDock::refresh);
    refresh();
}

void ChangeHistoryDock::setVariable(const QString& name)
{
    if (name == m_variable)
        return;
    m_variable = name;
    refresh();
}

void ChangeHistoryDock::refresh()
{
    // Deletes the old items, and comes first so that the early return below leaves an empty list.
    m_entries->clear();
    // With the log switched off, changes logged earlier are still shown.
    if (!m_document->changeLog().on && m_document->history(m_variable).isEmpty()) {
        m_status->setText(tr("The project keeps no change log (the setting \"changeLog\")."));
        return;
    }
    const QJsonArray history = m_document->history(m_variable);
    if (m_variable.isEmpty())
        m_status->setText(tr("No variable chosen."));
    else if (history.isEmpty())
        m_status->setText(tr("No changes of %1 logged.").arg(m_variable));
    else
        m_status->setText(tr("%n change(s) of %1, newest first.", nullptr, int(history.size())).arg(m_variable));
    // The items have no parent until the list takes them over, all at once, at the end.
    QList<QTreeWidgetItem*> items;
    // Nothing is sorted here: "newest first" relies on the order the document gives.
    for (const QJsonValue& value : history) {
        const QJsonObject entry = value.toObject();
        auto* item = new QTreeWidgetItem;
        // Stored in UTC; shown in the user's time, the stored text in the tooltip.
        const QString time = entry.value(QLatin1String("time")).toString();
        // A time ending in Z is read as UTC and converted; one that cannot be read is shown as
        // stored.
        const QDateTime at = QDateTime::fromString(time, Qt::ISODate);
        item->setText(TimeColumn, at.isValid() ? QLocale().toString(at.toLocalTime(), QLocale::ShortFormat) : time);
        item->setToolTip(TimeColumn, time);
        item->setText(UserColumn, entry.value(QLatin1String("user")).toString());
        item->setText(AlarmColumn, entry.value(QLatin1String("alarm")).toString());
        item->setText(FieldColumn, entry.value(QLatin1String("field")).toString());
        item->setText(ChangeColumn, tr("%1 → %2").arg(shown(entry.value(QLatin1String("old"))),
                                                      shown(entry.value(QLatin1String("new")))));
        item->setText(ReasonColumn, entry.value(QLatin1String("reason")).toString());
        items << item;
    }
    m_entries->addTopLevelItems(items);
}

} // namespace vel::host
