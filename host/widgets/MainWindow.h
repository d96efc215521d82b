#pragma once

#include "transfer/AlarmTransfer.h"
#include "project/Project.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QDockWidget;
class QLineEdit;
class QSortFilterProxyModel;
class QTemporaryFile;
class QTableView;
class QTimer;

namespace vel::host {

class HeadlessPage;
class HostServices;
class ModuleLoader;
class ReviewPanel;
class VariableListModel;
class VariablePropertiesDialog;

// The variables of a project; opens "Variable Properties" for one of them.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(const ModuleLoader& module, QWidget* parent = nullptr);
    ~MainWindow() override;

    bool openProject(const QString& path, QString* error);
    // The same, read in a thread of its own while the window stays responsive
    // (a busy dialog shows when it takes a while).
    bool openProjectInBackground(const QString& path, QString* error);
    const Project& project() const { return m_project; }
    QTableView* variableView() const { return m_view; }
    // The dialog for a variable, not yet shown; null when there is no such variable.
    VariablePropertiesDialog* propertiesDialog(const QString& name);

    // Gives targets the alarm settings of source through the page and writes the
    // project; the step can be undone once. Targets of another table are skipped.
    // Long work reports to progress, which may cancel it (then nothing changes
    // and the error is empty).
    AlarmTransfer::Applied applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
                                              const AlarmTransfer::Progress& progress = {});
    // Takes back the last apply or CSV import.
    bool undoApply(QString* error);
    bool exportCsv(const QString& path, QString* error, const CsvFormat& format = CsvFormat(),
                   const AlarmTransfer::Progress& progress = {});
    bool exportCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress);
    // All or nothing; the project file is written once, at the end. Can be undone like an apply.
    bool importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported = nullptr,
                   const AlarmTransfer::Progress& progress = {});
    bool importCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress);
    // Reviews every variable through the page and shows the findings in the panel.
    bool reviewAlarms(QString* error);
    ReviewPanel* reviewPanel() const { return m_review; }

    // The variable list shows only the variables whose name contains text.
    void setNameFilter(const QString& text);
    QLineEdit* searchBox() const { return m_search; }

public slots:
    void openProjectFile();
    void editCurrentVariable();
    void applyToSelection();
    void undoLastApply();
    void exportCsvFile();
    void importCsvFile();
    void showReview();
    void openVariable(const QString& name);

    // The command line has no undo: without it, an apply or import spares the
    // copy of the project file the undo would go back to.
    void setOffersUndo(bool on) { m_offersUndo = on; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void adoptProject(Project&& loaded, const QString& path);
    void fitColumns();
    // Replaces a variable and writes the project; the error text, empty on success.
    QString commit(const Variable& edited);
    // Writes the project; on failure puts back what was there before.
    bool saveOrRestore(const std::vector<Variable>& before, QString* error);
    // Puts the project back as the file has it, or as before when it has no file.
    void putBack(const std::vector<Variable>& before, QString* error);
    AlarmTransfer transfer();
    // Without a file the variables as they were, with one a copy of the file as it was.
    void rememberForUndo(std::vector<Variable>&& before, std::unique_ptr<QTemporaryFile> file,
                         const QString& actionText);
    void showImportSummary(const AlarmTransfer::Imported& imported);
    QStringList selectedNames() const;
    // The row the source picker starts on: the current variable when its table
    // is the one most of the selection shows, else the first selected that shows it.
    int preselectedSource(const QStringList& selected) const;
    // The variable a row of the (filtered) view shows.
    const Variable& variableAt(const QModelIndex& viewIndex) const;

    const ModuleLoader& m_module;
    Project m_project;
    QString m_path;
    HostServices* m_services;
    VariableListModel* m_model;
    QSortFilterProxyModel* m_filter;
    QLineEdit* m_search;
    QTimer* m_searchDelay;
    QTableView* m_view;
    QAction* m_undoApply = nullptr;
    ReviewPanel* m_review;
    QDockWidget* m_reviewDock;
    std::unique_ptr<HeadlessPage> m_headless;
    // What the last apply replaced: the variables, or with a project file, the
    // file as it was (then the vector is there but empty).
    std::optional<std::vector<Variable>> m_beforeApply;
    std::unique_ptr<QTemporaryFile> m_beforeApplyFile;
    bool m_fitPending = false; // the columns fit the list when the window is shown
    bool m_offersUndo = true;
};

} // namespace vel::host
