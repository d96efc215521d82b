/*
 * Lists a project's variables and lets the user edit one at a time in a properties dialog.
 * openProject fills m_project, on which the services and the list model work by pointer. The
 * dialog gets a copy of the variable's data back to the window through commit, which replaces the
 * variable in m_project and writes the file. The list is refreshed only after that has worked.
 */
#include "host/MainWindow.h"

#include "host/HelpBrowser.h"
#include "host/HostServices.h"
#include "host/ModuleLoader.h"
#include "host/VariableListModel.h"
#include "host/VariablePropertiesDialog.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

namespace vel::host {

MainWindow::MainWindow(const ModuleLoader& module, QWidget* parent)
    : QMainWindow(parent)
    , m_module(module)
    , m_services(new HostServices(&m_project, this))
    , m_model(new VariableListModel(&m_project, this))
    , m_view(new QTableView)
    , m_help(new HelpBrowser(this))
{
    setWindowTitle(tr("Alarming host"));
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    // The window takes ownership of the view, which was created without a parent.
    setCentralWidget(m_view);
    connect(m_view, &QTableView::doubleClicked, this, &MainWindow::editCurrentVariable);
    connect(m_services, &HostServices::helpRequested, m_help, [this](const QString& topic) { m_help->showTopic(topic); });

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &MainWindow::openProjectFile);
    open->setShortcut(QKeySequence::Open);
    file->addSeparator();
    file->addAction(tr("&Quit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);
    QMenu* variable = menuBar()->addMenu(tr("&Variable"));
    QAction* properties = variable->addAction(tr("&Properties..."), this, &MainWindow::editCurrentVariable);
    properties->setShortcut(Qt::Key_Return);

    QToolBar* tools = addToolBar(tr("Tools"));
    tools->addAction(open);
    tools->addAction(properties);
    resize(760, 480);
}

MainWindow::~MainWindow() = default;

bool MainWindow::openProject(const QString& path, QString* error)
{
    // Loaded into a project of its own, so that a file that cannot be read leaves the open
    // project, its path and the list as they were.
    Project loaded;
    if (!loaded.load(path, error))
        return false;
    m_project = loaded;
    m_path = path;
    m_services->setProject(&m_project);
    m_model->reset(&m_project);
    m_view->resizeColumnsToContents();
    setWindowTitle(tr("Alarming host - %1").arg(path));
    statusBar()->showMessage(tr("%n variable(s)", nullptr, int(m_project.variables().size())));
    return true;
}

void MainWindow::openProjectFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open project"), QString(), tr("Projects (*.json)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!openProject(path, &error))
        QMessageBox::warning(this, tr("Cannot open the project"), error);
}

VariablePropertiesDialog* MainWindow::propertiesDialog(const QString& name)
{
    const Variable* variable = m_project.find(name);
    if (!variable)
        return nullptr;
    return new VariablePropertiesDialog(*variable, m_services, m_module,
                                        [this](const Variable& edited) { return commit(edited); }, this);
}

void MainWindow::editCurrentVariable()
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    // The row is used directly as an index into the project, so the model must list the variables
    // in the project's order.
    VariablePropertiesDialog* dialog =
        propertiesDialog(m_project.variables()[std::size_t(current.row())].name);
    // open returns at once and the dialog lives on after this method, so it has to delete itself
    // when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

QString MainWindow::commit(const Variable& edited)
{
    // Looked up again by name: a pointer kept since the dialog was made might no longer hold once
    // openProject has replaced the variables.
    Variable* variable = m_project.find(edited.name);
    if (!variable)
        return tr("The variable %1 is no longer in the project.").arg(edited.name);
    const Variable before = *variable;
    *variable = edited;
    QString error;
    // Without a path the change stays in memory only. If saving fails, the old variable is put
    // back, so that memory and file do not drift apart, and the error text goes to the caller.
    if (!m_path.isEmpty() && !m_project.save(m_path, &error)) {
        *variable = before;
        return error;
    }
    m_model->reset(&m_project);
    return QString();
}

} // namespace vel::host
