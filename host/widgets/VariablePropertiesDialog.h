#pragma once

#include "pagehost/ProjectStore.h"
#include "project/Variable.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QListWidget;

namespace vel::variable::dialog {
class EventListener;
class QtPage;
}

namespace vel::host {

class HelpBrowser;
class HostServices;
class ModuleLoader;
class PageHost;

// "Variable Properties": the module's page for one variable, its data type and
// the "Alarming" switch. Works on a copy: OK saves through the page and hands
// the copy to commit, Cancel drops it.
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
    // Whether OK would store anything other than what the dialog opened with.
    bool hasUnsavedEdits() const;

public slots:
    void accept() override;
    // Asks before it drops edits.
    void reject() override;
    void showHelp();

private slots:
    void onDataTypeChanged(const QString& type);
    void onAlarmingToggled(bool on);
    void onMessagesChanged();
    void showHelpTopic(const QString& topic);

private:
    // What saving through the page would make of the variable now, on a copy.
    Variable savedState() const;
    // Data type, Alarming, the page's controls, then the buttons: as on screen.
    void orderTabStops(QDialogButtonBox* buttons);
    // Tells the page's listeners that the variable changed (event kind 1).
    void notifyVariableChanged();

    Variable m_working;
    Variable m_opened; // savedState() right after the page's first load
    ProjectStore m_store;
    HostServices* m_services;
    Commit m_commit;
    variable::dialog::QtPage* m_page = nullptr;
    std::vector<variable::dialog::EventListener*> m_listeners;
    PageHost* m_pageHost = nullptr;
    QComboBox* m_dataType = nullptr;
    QCheckBox* m_alarming = nullptr;
    QListWidget* m_messages = nullptr;
    HelpBrowser* m_help = nullptr;
};

} // namespace vel::host
