#pragma once

#include "host/AlarmTransfer.h"
#include "host/Project.h"

#include <QMainWindow>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QDockWidget;
class QTableView;

namespace vel {
namespace host {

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
    const Project& project() const { return m_project; }
    QTableView* variableView() const { return m_view; }
    // The dialog for a variable, not yet shown; null when there is no such variable.
    VariablePropertiesDialog* propertiesDialog(const QString& name);

    // Gives targets the alarm settings of source through the page and writes the
    // project; the step can be undone once. Targets of another table are skipped.
    AlarmTransfer::Applied applyAlarmSettings(const QString& source, const QStringList& targets, QString* error);
    // Takes back the last apply or CSV import.
    bool undoApply(QString* error);
    bool exportCsv(const QString& path, QString* error, const CsvFormat& format = CsvFormat());
    // All or nothing; the project file is written once, at the end. Can be undone like an apply.
    bool importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported = nullptr);
    // Reviews every variable through the page and shows the findings in the panel.
    bool reviewAlarms(QString* error);
    ReviewPanel* reviewPanel() const { return m_review; }

public slots:
    void openProjectFile();
    void editCurrentVariable();
    void applyToSelection();
    void undoLastApply();
    void exportCsvFile();
    void importCsvFile();
    void showReview();
    void openVariable(const QString& name);

private:
    // Replaces a variable and writes the project; the error text, empty on success.
    QString commit(const Variable& edited);
    // Writes the project; on failure puts back what was there before.
    bool saveOrRestore(const std::vector<Variable>& before, QString* error);
    AlarmTransfer transfer();
    void rememberForUndo(const std::vector<Variable>& before, const QString& actionText);
    void showImportSummary(const AlarmTransfer::Imported& imported);
    QStringList selectedNames() const;
    // The row the source picker starts on: the current variable when its table
    // is the one most of the selection shows, else the first selected that shows it.
    int preselectedSource(const QStringList& selected) const;

    const ModuleLoader& m_module;
    Project m_project;
    QString m_path;
    HostServices* m_services;
    VariableListModel* m_model;
    QTableView* m_view;
    QAction* m_undoApply = nullptr;
    ReviewPanel* m_review;
    QDockWidget* m_reviewDock;
    std::unique_ptr<HeadlessPage> m_headless;
    std::optional<std::vector<Variable>> m_beforeApply;
};

} // namespace host
} // namespace vel
