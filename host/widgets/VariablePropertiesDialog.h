#pragma once

#include "pagehost/ProjectStore.h"
#include "project/Variable.h"
#include "widgets/NoticeBar.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QListWidget;
class QScrollArea;
class QTableView;
class QTimer;

namespace vel::variable::dialog {
class EventListener;
class QtPage;
}

namespace vel::host {

class Document;
class HeadlessPage;
class HelpBrowser;
class HostServices;
class ModuleLoader;
class PageHost;
class ReplayPane;

// "Variable Properties": the module's page for one variable, its data type and
// the "Alarming" switch. Works on a copy: OK saves through the page and hands
// the copy to commit, Cancel drops it. Above the page it tells what OK would
// store otherwise than the project has it, and what the review finds.
class VariablePropertiesDialog : public QDialog
{
    Q_OBJECT

public:
    // commit takes the edited variable and answers an error text, empty on success.
    using Commit = std::function<QString(const Variable&)>;

    VariablePropertiesDialog(const Variable& variable, HostServices* services, const ModuleLoader& module,
                             Commit commit, QWidget* parent = nullptr);
    ~VariablePropertiesDialog() override;

    bool hasPage() const { return m_page != nullptr; }
    QComboBox* dataTypeBox() const { return m_dataType; }
    QCheckBox* alarmingBox() const { return m_alarming; }
    QListWidget* messagePanel() const { return m_messages; }
    NoticeBar* noticeBar() const { return m_notices; }
    ReplayPane* replayPane() const { return m_replay; }
    // The notice bar's sources.
    static const char loadNotices[];
    static const char reviewNotices[];
    // Of the texts this system's code page cannot show, kept unless edited.
    static const char codePageNotices[];
    // Sizes the dialog to its tables' contents within available (the screen's
    // available area, frame included) and keeps it there when it is shown.
    void fitInto(const QRect& available);
    // Whether OK would store anything other than what the dialog opened with.
    bool hasUnsavedEdits() const;
    // When document keeps a change log, OK on changed alarm settings asks why
    // (Cancel there leaves this dialog open) and commits through document
    // with the reason, instead of through the commit function.
    void logChangesTo(Document* document) { m_log = document; }

public slots:
    void accept() override;
    // Asks before it drops edits.
    void reject() override;
    void showHelp();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onDataTypeChanged(const QString& type);
    void showCodePageNotice();
    void onAlarmingToggled(bool on);
    void onMessagesChanged();
    void showHelpTopic(const QString& topic);
    // The notices for what OK would store now.
    void updateNotices();

private:
    // For the change log: false when the user cancelled the question.
    bool askReason(QString* reason);
    // What saving through the page would make of the variable now, on a copy.
    Variable savedState() const;
    // Data type, Alarming, the page's controls, then the buttons: as on screen.
    void orderTabStops(QDialogButtonBox* buttons);
    // Tells the page's listeners that the variable changed (event kind 1).
    void notifyVariableChanged();
    struct KeyNotice
    {
        QString key;
        NoticeBar::Notice notice;
    };
    // Each value of stored that the page's first save changes, and why.
    QVector<KeyNotice> changedOnLoad(const Variable& stored) const;
    // An edit anywhere in the page's tables reviews again once typing pauses.
    void watchEdits();
    QTableView* shownView() const;
    QMargins windowFrame() const;
    // Shrinks the dialog to available and moves it in when shown.
    void keepWithin(const QRect& available);

    Variable m_working;
    Variable m_opened; // savedState() right after the page's first load
    QVector<KeyNotice> m_changedOnLoad;
    ProjectStore m_store;
    HostServices* m_services;
    Commit m_commit;
    Document* m_log = nullptr;
    variable::dialog::QtPage* m_page = nullptr;
    std::vector<variable::dialog::EventListener*> m_listeners;
    PageHost* m_pageHost = nullptr;
    QComboBox* m_dataType = nullptr;
    QCheckBox* m_alarming = nullptr;
    QListWidget* m_messages = nullptr;
    NoticeBar* m_notices = nullptr;
    ReplayPane* m_replay = nullptr;
    QScrollArea* m_scroll = nullptr;
    QTimer* m_reviewDelay = nullptr;
    std::unique_ptr<HeadlessPage> m_reviewPage; // where the review loads what OK would store
    HelpBrowser* m_help = nullptr;
    bool m_shownOnce = false;
};

} // namespace vel::host
