#pragma once

#include "host/Project.h"

#include <QMainWindow>

class QTableView;

namespace vel::host {

class HelpBrowser;
class HostServices;
class ModuleLoader;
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

public slots:
    void openProjectFile();
    void editCurrentVariable();

private:
    // Replaces a variable and writes the project; the error text, empty on success.
    QString commit(const Variable& edited);

    const ModuleLoader& m_module;
    Project m_project;
    QString m_path;
    HostServices* m_services;
    VariableListModel* m_model;
    QTableView* m_view;
    HelpBrowser* m_help;
};

} // namespace vel::host
