#pragma once

#include "document/Document.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QDockWidget;
class QLineEdit;
class QTableView;
class QMessageBox;
class QTimer;

namespace vel::host {

class ChangeHistoryDock;
class HelpBrowser;
class ModuleLoader;
class ReplayAction;
class ReviewPanel;
class VariableListModel;
class VariablePropertiesDialog;

// The variables of a project; opens "Variable Properties" for one of them.
// The project and its changes are the document's; the window shows them and
// asks the user.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(const ModuleLoader& module, QWidget* parent = nullptr);
    ~MainWindow() override;

    bool openProject(const QString& path, QString* error);
    // The same, read in a thread of its own while the window answers: the list
    // shows the variables read so far (to scroll and search), the status bar
    // how far the read is, and what would change or use the project waits,
    // disabled, until the whole file is in.
    bool openProjectInBackground(const QString& path, QString* error);
    Document* document() const { return m_document; }
    const Project& project() const { return m_document->project(); }
    QTableView* variableView() const { return m_view; }
    // The dialog for a variable, not yet shown; null when there is no such variable.
    VariablePropertiesDialog* propertiesDialog(const QString& name);

    // The document's operations (see there).
    AlarmTransfer::Applied applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
                                              const AlarmTransfer::Progress& progress = {});
    // Takes back the last step (see Edit, Undo).
    bool undoApply(QString* error);
    bool exportCsv(const QString& path, QString* error, const CsvFormat& format = CsvFormat(),
                   const AlarmTransfer::Progress& progress = {});
    bool exportCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress);
    bool importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported = nullptr,
                   const AlarmTransfer::Progress& progress = {});
    bool importCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress);
    // Reviews every variable through the page and shows the findings in the panel.
    bool reviewAlarms(QString* error);
    ReviewPanel* reviewPanel() const { return m_review; }
    // The change log of the current variable (Variable, Change History).
    ChangeHistoryDock* historyDock() const { return m_history; }

    // The variable list shows only the variables whose name contains text.
    void setNameFilter(const QString& text);
    QLineEdit* searchBox() const { return m_search; }

public slots:
    void openProjectFile();
    void editCurrentVariable();
    void applyToSelection();
    void saveProject();
    void exportCsvFile();
    void importCsvFile();
    // Imports path with a progress dialog, then shows what the import did.
    void importCsvFileAt(const QString& path);
    void showReview();
    void openVariable(const QString& name);
    // The bundled help, beside the window.
    void showHelp();

    void setOffersUndo(bool on) { m_document->setOffersUndo(on); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setUpList();
    void setUpMenus();
    void showProject();
    void showReading(bool reading);
    void showArrived();
    void showVariables();
    void showModified(bool modified);
    // Tells of a change on disk once the window is idle: no dialog open.
    void noticeChangeOnDisk();
    void showChangeOnDisk();
    bool resolveConflicts(const QVector<Document::Conflict>& conflicts, Document::Choices* choices);
    void fitColumns();
    // The history dock shows the variable of the list's current row.
    void followCurrentVariable();
    void showImportSummary(const AlarmTransfer::Imported& imported);
    QStringList selectedNames() const;
    // The row the source picker starts on: the current variable when its table
    // is the one most of the selection shows, else the first selected that shows it.
    int preselectedSource(const QStringList& selected) const;
    // The variable a row of the (filtered) view shows.
    const Variable& variableAt(const QModelIndex& viewIndex) const;
    // A search resets the list: the selected rows that still show are selected
    // again, the current one current again (or the nearest shown).
    void keepSelectionAcross(const std::function<void()>& reset);

    const ModuleLoader& m_module;
    Document* m_document;
    VariableListModel* m_model;
    QLineEdit* m_search;
    QTimer* m_searchDelay;
    QTableView* m_view;
    QAction* m_save = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    // What waits while a project is read: it would change or use the project.
    QList<QAction*> m_projectActions;
    ReviewPanel* m_review;
    ReplayAction* m_replay = nullptr;
    QDockWidget* m_reviewDock;
    ChangeHistoryDock* m_history = nullptr;
    HelpBrowser* m_help = nullptr;
    QTimer* m_diskNotice;
    std::size_t m_listed = 0;  // the variables the list showed at its last reset
    bool m_fitPending = false; // the columns fit the list when the window is shown
    bool m_asking = false;     // a save asks the user which changes to keep
};

} // namespace vel::host
