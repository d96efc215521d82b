/*
 * Ties a table of variables, its docks and its dialogs to one Document. Edits, imports and applies
 * go down to the document, and its signals come back to renew the table, the title, the save
 * action and the history. While a project is read in the background, the table shows the variables
 * as they arrive and the actions that need a whole project are disabled. A row of the table and an
 * index into the project differ once a name filter is set, so the code crosses between them
 * through the model's sourceRow, nearestRow and variableAt.
 */
#include "widgets/MainWindow.h"

#include "widgets/ChangeHistoryDock.h"
#include "widgets/ConflictDialog.h"
#include "widgets/CsvExportDialog.h"
#include "widgets/HelpBrowser.h"
#include "project/DataTypes.h"
#include "review/Review.h"
#include "review/ReviewBaseline.h"
#include "widgets/ReviewPanel.h"
#include "review/ReviewSettings.h"
#include "widgets/ReplayAction.h"
#include "widgets/ReplayDock.h"
#include "widgets/ReplayPane.h"
#include "widgets/TransferProgress.h"
#include "widgets/VariableListModel.h"
#include "widgets/VariablePropertiesDialog.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>

#include <algorithm>

namespace vel::host {
namespace {

constexpr int searchDelayMilliseconds = 200;
// How long the notice of a changed file waits before it looks again whether a dialog is still in
// the way.
constexpr int idleCheckMilliseconds = 500;

} // namespace

MainWindow::MainWindow(const ModuleLoader& module, QWidget* parent)
    : QMainWindow(parent)
    , m_module(module)
    , m_document(new Document(module, this))
    , m_model(new VariableListModel(&m_document->project(), this))
    , m_search(new QLineEdit)
    , m_searchDelay(new QTimer(this))
    , m_view(new QTableView)
    , m_review(new ReviewPanel)
    , m_reviewDock(new QDockWidget(tr("Review alarms"), this))
    , m_diskNotice(new QTimer(this))
{
    setWindowTitle(tr("Alarming host"));
    setUpList();
    setUpMenus();
    statusBar(); // made now, not when a first read tells of itself there
    connect(m_document, &Document::projectChanged, this, &MainWindow::showProject);
    connect(m_document, &Document::readingChanged, this, &MainWindow::showReading);
    connect(m_document, &Document::variablesArrived, this, &MainWindow::showArrived);
    connect(m_document, &Document::variablesChanged, this, &MainWindow::showVariables);
    connect(m_document, &Document::modifiedChanged, this, &MainWindow::showModified);
    connect(m_document, &Document::stepFailed, this,
            [this](const QString& message) { QMessageBox::warning(this, tr("Undo"), message); });
    connect(m_document, &Document::changedOnDisk, this, &MainWindow::noticeChangeOnDisk);
    // Called back with the conflicts to settle. The answer returns through choices, and false
    // means that the user declined.
    m_document->setConflictResolver([this](const QVector<Document::Conflict>& conflicts, Document::Choices* choices) {
        return resolveConflicts(conflicts, choices);
    });
    // Single shot, as showChangeOnDisk starts it again itself when it has to wait.
    m_diskNotice->setSingleShot(true);
    m_diskNotice->setInterval(idleCheckMilliseconds);
    connect(m_diskNotice, &QTimer::timeout, this, &MainWindow::showChangeOnDisk);
    resize(760, 480);
}

MainWindow::~MainWindow()
{
    // Open dialogs hold a page of the module and listen to the document's
    // services, which the children deleted before them would take away.
    qDeleteAll(findChildren<VariablePropertiesDialog*>(QString(), Qt::FindDirectChildrenOnly));
}

void MainWindow::setUpList()
{
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A double click belongs to editCurrentVariable, not to an editor in the cell.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_search->setPlaceholderText(tr("Search variables by name"));
    m_search->setClearButtonEnabled(true);
    // Filtering a million names takes a moment: once typing pauses, not per key.
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(searchDelayMilliseconds);
    // Starting a running timer begins its wait anew: keys typed 100 ms apart filter once, 200 ms
    // after the last one, with the text as it stands then.
    connect(m_search, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(m_searchDelay, &QTimer::timeout, this, [this] { setNameFilter(m_search->text()); });
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_search);
    layout->addWidget(m_view);
    setCentralWidget(central);
    connect(m_view, &QTableView::doubleClicked, this, &MainWindow::editCurrentVariable);
}

void MainWindow::setUpMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &MainWindow::openProjectFile);
    open->setShortcut(QKeySequence::Open);
    m_save = file->addAction(tr("&Save"), this, &MainWindow::saveProject);
    m_save->setShortcut(QKeySequence::Save);
    // Nothing is unsaved yet; showModified and showReading set it from the document's state later.
    m_save->setEnabled(false);
    QAction* exporting = file->addAction(tr("&Export alarms as CSV..."), this, &MainWindow::exportCsvFile);
    QAction* importing = file->addAction(tr("&Import alarms from CSV..."), this, &MainWindow::importCsvFile);
    file->addSeparator();
    // The platform's quit keys have no Ctrl+Q on Windows, where users press it all the same.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    if (!quitKeys.contains(ctrlQ))
        quitKeys << ctrlQ;
    file->addAction(tr("&Quit"), this, &QWidget::close)->setShortcuts(quitKeys);
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // The stack keeps the action's text and enabled state up to date by itself. The pointer is
    // kept so that showReading can switch the action off during a read.
    QAction* undo = m_undo = m_document->undoStack()->createUndoAction(this, tr("&Undo"));
    undo->setShortcut(QKeySequence::Undo);
    edit->addAction(undo);
    QAction* redo = m_redo = m_document->undoStack()->createRedoAction(this, tr("&Redo"));
    // The platform's keys too, each once: a key an action has twice is ambiguous and does nothing.
    QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)};
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(keys))
            redoKeys << keys;
    redo->setShortcuts(redoKeys);
    edit->addAction(redo);
    QMenu* variable = menuBar()->addMenu(tr("&Variable"));
    QAction* properties = variable->addAction(tr("&Properties..."), this, &MainWindow::editCurrentVariable);
    properties->setShortcut(Qt::Key_Return);

    variable->addSeparator();
    QAction* apply = variable->addAction(tr("&Apply alarm settings..."), this, &MainWindow::applyToSelection);

    variable->addSeparator();
    QAction* review = variable->addAction(tr("&Review alarms"), this, &MainWindow::showReview);
    m_reviewDock->setObjectName(QStringLiteral("reviewDock"));
    m_reviewDock->setWidget(m_review);
    m_reviewDock->hide();
    addDockWidget(Qt::BottomDockWidgetArea, m_reviewDock);
    connect(m_review, &ReviewPanel::reviewRequested, this, &MainWindow::showReview);
    connect(m_review, &ReviewPanel::variableActivated, this, &MainWindow::openVariable);

    m_replay = new ReplayAction(this, m_document);
    variable->addAction(m_replay->action());
    connect(m_replay->dock(), &ReplayDock::variableActivated, this, &MainWindow::openVariable);
    tabifyDockWidget(m_reviewDock, m_replay->dockWidget());

    m_history = new ChangeHistoryDock(m_document, this);
    // Starts hidden; its toggle action in the menu below shows it.
    m_history->hide();
    addDockWidget(Qt::BottomDockWidgetArea, m_history);
    // Shares the bottom area with the review as a tab instead of taking height of its own.
    tabifyDockWidget(m_reviewDock, m_history);
    QAction* history = m_history->toggleViewAction();
    history->setText(tr("Change &History"));
    variable->addSeparator(); // a view to show, not a step to take
    variable->addAction(history);
    // Needs the selection model that setModel() creates in setUpList, so the menus must be set up
    // after the list.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainWindow::followCurrentVariable);

    // F1 opens the help, as everywhere on a desktop.
    QAction* help = new QAction(tr("Help"), this);
    help->setShortcut(QKeySequence::HelpContents);
    connect(help, &QAction::triggered, this, &MainWindow::showHelp);
    // The action stands in no menu or toolbar, so it is added to the window itself; its shortcut
    // would not work otherwise.
    addAction(help);

    // What showReading switches off for the length of a read. Quit and help are not among them and
    // stay usable.
    m_projectActions = {open, exporting, importing, properties, apply, review, m_replay->action(), history};

    QToolBar* tools = addToolBar(tr("Tools"));
    tools->addAction(open);
    tools->addAction(properties);
    tools->addAction(apply);
    tools->addAction(review);
}

bool MainWindow::openProject(const QString& path, QString* error)
{
    return m_document->open(path, error);
}

void MainWindow::showProject()
{
    // A read in the background showed the variables as they came: the same
    // rows go on, where the user scrolled and selected while it read.
    if (m_model->isShowingArriving() && m_document->arrivedAreTheProject())
        m_model->continueWith(&m_document->project());
    else
        m_model->reset(&m_document->project());
    // showVariables compares with this count to decide whether the selection can be carried over.
    m_listed = m_document->project().variables().size();
    // Findings of the project shown before must not stand beside the new one.
    m_review->clear();
    followCurrentVariable(); // a reset leaves no row current, and says nothing
    fitColumns();
    // The mark shows while something is unsaved.
    setWindowTitle(tr("Alarming host - %1").arg(QDir::toNativeSeparators(m_document->path())) + QStringLiteral("[*]"));
    // The title with its [*] has to be in place first, as Qt puts the modified mark there.
    setWindowModified(m_document->isModified());
    statusBar()->showMessage(tr("%n variable(s)", nullptr, int(m_document->project().variables().size())));
}

// Switches the window into and out of the state of reading. At the start the arriving variables
// take the place of the project's; at the end the model is put back only if showProject has not
// already moved it on.
void MainWindow::showReading(bool reading)
{
    // The undo stack and the save follow their own state, which a read does
    // not change: put back from it after.
    for (QAction* action : m_projectActions)
        action->setEnabled(!reading);
    m_save->setEnabled(!reading && m_document->isModified());
    m_undo->setEnabled(!reading && m_document->canUndo());
    m_redo->setEnabled(!reading && m_document->canRedo());
    if (reading) {
        m_model->showArriving(&m_document->arrived());
        // The old project's rows are gone from the table. With 0 here, a later showVariables does
        // not take the rows of a project that has variables for the ones listed before.
        m_listed = 0;
        followCurrentVariable();
        statusBar()->showMessage(tr("Reading the project..."));
        return;
    }
    // showProject moves the model off the arriving variables when a read succeeds, so a model that
    // still shows them here is the sign of one that failed.
    if (m_model->isShowingArriving()) {
        // It did not read: the project before shows again, whole.
        m_model->reset(&m_document->project());
        m_listed = m_document->project().variables().size();
        fitColumns();
        statusBar()->showMessage(tr("%n variable(s)", nullptr, int(m_listed)));
    }
    followCurrentVariable();
}

void MainWindow::showArrived()
{
    // The row count alone would not do: a name filter without a match also leaves no rows, though
    // variables have come.
    const bool first = m_model->rowCount() == 0 && m_model->sourceCount() == 0;
    // The model has pointed at the document's arriving variables since showReading; this makes it
    // take in those added since the last call.
    m_model->arrived();
    if (first)
        fitColumns(); // to the first screen of rows
    // readShare() is a fraction: 0.426 shows as 42 %, cut rather than rounded.
    statusBar()->showMessage(tr("Reading the project: %1 %, %n variable(s) so far", nullptr,
                                int(m_document->arrived().size()))
                                 .arg(int(m_document->readShare() * 100)));
}

void MainWindow::showVariables()
{
    // An edit, an import, an apply or their undo keep the variables and their
    // order: the rows selected stay selected, the current one current (else the
    // view's focus would make the first row current). A reload may not.
    const std::size_t count = m_document->project().variables().size();
    const auto reset = [this] { m_model->reset(&m_document->project()); };
    // keepSelectionAcross remembers rows by project index in as many bits as there were variables
    // before. With 500 listed and 501 now, index 500 would lie beyond those bits, so a changed
    // count takes the plain reset.
    if (count == m_listed)
        keepSelectionAcross(reset);
    else
        reset();
    m_listed = count;
    followCurrentVariable();
}

void MainWindow::showModified(bool modified)
{
    setWindowModified(modified);
    m_save->setEnabled(modified);
}

void MainWindow::saveProject()
{
    QString error;
    // A save that returns false without a text ends quietly; the box comes only when there is
    // something to say.
    if (!m_document->save(&error) && !error.isEmpty())
        QMessageBox::warning(this, tr("Saving the project failed"), error);
}

bool MainWindow::resolveConflicts(const QVector<Document::Conflict>& conflicts, Document::Choices* choices)
{
    // Until the save that asks is over, the window is not idle (the dialog is
    // gone before its event loop is).
    const QScopedValueRollback<bool> asking(m_asking, true);
    ConflictDialog dialog(conflicts, this);
    // choices is written only on acceptance; a refusal leaves it as the caller had it.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *choices = dialog.choices();
    return true;
}

void MainWindow::noticeChangeOnDisk()
{
    // Further signals join the notice already waiting. The delay of 0 ms opens the box from the
    // event loop, not from inside the document's signal.
    if (!m_diskNotice->isActive())
        m_diskNotice->start(0);
}

// Tells the user that the project file changed and offers what fits the document's state: a reload
// when nothing is unsaved, else a save. It runs from the timer and puts itself off while another
// dialog is open.
void MainWindow::showChangeOnDisk()
{
    // Not over a dialog the user is busy with: once it is closed.
    if (m_asking || QApplication::activeModalWidget()) {
        // Looks again every 500 ms until neither a modal dialog nor a save's question is open. A
        // change that comes while this very box is up waits in the same way.
        m_diskNotice->start(idleCheckMilliseconds);
        return;
    }
    const QString file = QDir::toNativeSeparators(m_document->path());
    QMessageBox box(QMessageBox::Question, tr("The file changed on disk"), QString(), QMessageBox::NoButton, this);
    box.setObjectName(QStringLiteral("changedOnDisk"));
    QString error;
    // Reloading is offered only when there are no unsaved changes that it could drop.
    if (!m_document->isModified()) {
        box.setText(tr("%1 changed on disk. Reload it?").arg(file));
        QPushButton* reload = box.addButton(tr("&Reload"), QMessageBox::AcceptRole);
        box.addButton(tr("&Keep what is shown"), QMessageBox::RejectRole);
        box.exec();
        // Escape or closing the box counts as its reject button, so the variables shown stay as
        // they are.
        if (box.clickedButton() == reload && !m_document->reload(&error))
            QMessageBox::warning(this, tr("Cannot open the project"), error);
        return;
    }
    box.setText(tr("%1 changed on disk. Your unsaved changes are kept and laid over it at the next save.").arg(file));
    QPushButton* save = box.addButton(tr("&Save now"), QMessageBox::AcceptRole);
    box.addButton(tr("&Later"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == save)
        saveProject();
}

// Measuring a thousand rows per column is wasted on a window the command line
// never shows.
void MainWindow::fitColumns()
{
    // Remembered for showEvent, which does the fitting once the window is on screen.
    m_fitPending = !isVisible();
    if (m_fitPending)
        return;
    m_view->resizeColumnsToContents();
    // A very long name must not push the other columns out of view: it is cut, whole in its tooltip.
    const int cap = std::max(m_view->viewport()->width() / 2, 24 * m_view->fontMetrics().averageCharWidth());
    // The cap is half the viewport but at least 24 average characters: with 700 pixels and
    // characters of 7 it is max(350, 168) = 350. Taking the smaller width only ever narrows a
    // column, so short ones keep their fitted width.
    for (int column = 0; column < m_model->columnCount(); ++column)
        m_view->setColumnWidth(column, std::min(m_view->columnWidth(column), cap));
}

void MainWindow::followCurrentVariable()
{
    // While a project is read, the document's root is still the one before.
    const QModelIndex current = m_document->isReading() ? QModelIndex() : m_view->currentIndex();
    // With no current row the history gets an empty name. The index is tested first because
    // variableAt needs a real row.
    m_history->setVariable(current.isValid() ? variableAt(current).name : QString());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window already counts as visible here, so fitColumns goes through and clears the mark;
    // later shows find nothing pending.
    if (m_fitPending)
        fitColumns();
}

void MainWindow::openProjectFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open project"), QString(), tr("Projects (*.json)"));
    // A cancelled file dialog gives an empty path.
    if (path.isEmpty())
        return;
    QString error;
    if (!openProjectInBackground(path, &error))
        QMessageBox::warning(this, tr("Cannot open the project"), error);
}

bool MainWindow::openProjectInBackground(const QString& path, QString* error)
{
    return m_document->openInBackground(path, error);
}

// Builds the properties dialog of one variable without showing it, or returns null when the
// project has no variable of that name. The caller opens it and decides when it is deleted.
VariablePropertiesDialog* MainWindow::propertiesDialog(const QString& name)
{
    const Variable* variable = m_document->variable(name);
    if (!variable)
        return nullptr;
    // The dialog commits its edits through this. What it gets back is the document's error text,
    // which is empty when none was set.
    const auto commit = [this](const Variable& edited) {
        QString error;
        m_document->commit(edited, &error);
        return error;
    };
    // A direct child of the window, which is how the destructor finds the dialogs still open.
    auto* dialog = new VariablePropertiesDialog(*variable, m_document->services(), m_module, commit, this);
    dialog->replayPane()->setProject(m_document->path());
    dialog->logChangesTo(m_document);
    return dialog;
}

void MainWindow::editCurrentVariable()
{
    const QModelIndex current = m_view->currentIndex();
    // During a read the rows are arriving variables, while propertiesDialog looks the name up in
    // the document's project.
    if (!current.isValid() || m_document->isReading())
        return;
    VariablePropertiesDialog* dialog = propertiesDialog(variableAt(current).name);
    // open() returns at once and nobody here keeps the pointer, so the dialog deletes itself when
    // it is closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

AlarmTransfer::Applied MainWindow::applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
                                                      const AlarmTransfer::Progress& progress)
{
    return m_document->applyAlarmSettings(source, targets, error, progress);
}

bool MainWindow::undoApply(QString* error)
{
    return m_document->undo(error);
}

bool MainWindow::exportCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress)
{
    // For callers that have no format to choose: a default CsvFormat is used.
    return exportCsv(path, error, CsvFormat(), progress);
}

bool MainWindow::exportCsv(const QString& path, QString* error, const CsvFormat& format,
                           const AlarmTransfer::Progress& progress)
{
    return m_document->exportCsv(path, error, format, progress);
}

bool MainWindow::importCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress)
{
    // Null says that the caller does not want the list of changes and warnings.
    return importCsv(path, error, nullptr, progress);
}

bool MainWindow::importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported,
                           const AlarmTransfer::Progress& progress)
{
    return m_document->importCsv(path, error, imported, progress);
}

// Reviews the project as it is in memory, unsaved edits included, but with settings read afresh
// from the project file on disk. Either the result or the error ends up in the review panel. error
// must not be null, as a failure both reads and writes it.
bool MainWindow::reviewAlarms(QString* error)
{
    const QString& path = m_document->path();
    ReviewSettings settings;
    QFile file(path);
    // A project without a path has no file to read and is reviewed with default settings. The file
    // is read only after it opened, as the second test runs only if the first succeeds.
    if (!path.isEmpty() && (!file.open(QIODevice::ReadOnly) || !settings.readProjectFile(file.readAll(), error))) {
        // No text from the settings reader means that the file itself could not be opened, so the
        // file's own error is used.
        if (error->isEmpty())
            *error = file.errorString();
        *error = tr("%1: %2").arg(path, *error);
        m_review->setError(*error);
        return false;
    }
    ReviewResult result = Review(m_document->page()).run(m_document->project(), settings);
    result.project = path;
    result.baseline = settings.baselineOf(path);
    // The comparison with a baseline works on the same list of findings, so it has to follow the
    // run that filled it. It is left out when the settings name no baseline.
    if (!result.baseline.isEmpty()
        && !ReviewBaseline::review(m_document->project(), result.baseline, m_module, &result.findings, error,
                                     &m_document->page())) {
        // The findings gathered so far are dropped for the error, so that half a review is not
        // taken for a whole one.
        m_review->setError(*error);
        return false;
    }
    m_review->setResult(result);
    return true;
}

void MainWindow::showHelp()
{
    // Made at the first request and kept, so later ones use the same window again.
    if (!m_help)
        m_help = new HelpBrowser(this);
    m_help->showTopic(QStringLiteral("alarms_page.html"), this);
}

void MainWindow::showReview()
{
    // The menu's action is off during a read, but a request from the review panel still comes
    // here.
    if (m_document->isReading())
        return;
    // Sized only when it comes out of hiding, so a height the user has set survives the next
    // review.
    if (m_reviewDock->isHidden()) {
        m_reviewDock->show();
        resizeDocks({m_reviewDock}, {height() / 2}, Qt::Vertical);
    }
    QString error;
    // The text is not needed here: reviewAlarms has already shown it in the panel.
    reviewAlarms(&error);
}

void MainWindow::openVariable(const QString& name)
{
    // The docks are not switched off during a read, so a click in them has to be stopped here.
    if (m_document->isReading())
        return;
    VariablePropertiesDialog* dialog = propertiesDialog(name);
    // The docks hand over only a name, which the project may no longer have; such a click does
    // nothing.
    if (!dialog)
        return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// Takes a row of the table, not an index into the project: with a name filter set the two differ.
// The index must be valid.
const Variable& MainWindow::variableAt(const QModelIndex& viewIndex) const
{
    return m_model->variableAt(viewIndex.row());
}

QStringList MainWindow::selectedNames() const
{
    QStringList names;
    // The names come in the order of the selection, which need not be that of the rows.
    for (const QModelIndex& row : m_view->selectionModel()->selectedRows())
        names << variableAt(row).name;
    return names;
}

// Picks the variable the apply dialog starts on, as an index into the project. It finds the table
// that the largest part of the selection shows, then takes the current variable if it is selected
// and shows that table, else the first selected one that does. With three variables on table A and
// the current one on B, the counts are 3 and 1, so the first of the three is taken.
int MainWindow::preselectedSource(const QStringList& selected) const
{
    const int current = m_model->sourceRow(m_view->currentIndex().row()); // -1: none
    const auto& variables = m_document->project().variables();
    // A type that findDataType does not know gives -1, so such variables are counted together as a
    // group of their own.
    const auto tableAt = [&variables](int row) {
        const std::optional<DataType> type = findDataType(variables[std::size_t(row)].type);
        return type ? int(tableOf(*type)) : -1;
    };
    // Built once, so that each selected name is found without another pass over the project.
    QHash<QString, int> rows;
    for (int row = 0; row < int(variables.size()); ++row)
        rows.insert(variables[std::size_t(row)].name, row);
    QHash<int, int> shown; // by table, how many of the selection show it
    for (const QString& name : selected)
        ++shown[tableAt(rows.value(name))];
    // With nothing selected the current variable is offered; without one, -1 becomes 0, the first
    // variable.
    if (shown.isEmpty())
        return std::max(current, 0);
    const int currentTable = current >= 0 ? tableAt(current) : -1;
    // Starts from the current variable's table and gives way only to a larger count, so at two
    // against two the current table stays.
    int best = currentTable;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (it.value() > shown.value(best))
            best = it.key();
    // The current row need not be selected: Ctrl+click can take it out of the selection and leave
    // it current.
    if (current >= 0 && currentTable == best && selected.contains(variables[std::size_t(current)].name))
        return current;
    for (const QString& name : selected)
        if (tableAt(rows.value(name)) == best)
            return rows.value(name);
    return std::max(current, 0);
}

void MainWindow::setNameFilter(const QString& text)
{
    // A filter changes which rows show but not the project, so the indexes remembered across it
    // stay right.
    keepSelectionAcross([this, &text] { m_model->setNameFilter(text); });
}

// Notes the selected and the current rows as indexes into the project, runs reset, and finds the
// rows that show those indexes afterwards. Selected variables that no longer show drop out of the
// selection. reset must leave the number and order of the project's variables as they are.
void MainWindow::keepSelectionAcross(const std::function<void()>& reset)
{
    QItemSelectionModel* selection = m_view->selectionModel();
    const QModelIndex current = m_view->currentIndex();
    const int currentSource = m_model->sourceRow(current.row());
    // With no current index the column is -1, and the first column takes its place.
    const int currentColumn = std::max(current.column(), 0);
    // By the project's index: a bit each, a few ranges where all is selected.
    std::vector<bool> selected;
    for (const QItemSelectionRange& range : selection->selection()) {
        // Sized at the first range only: with nothing selected it stays empty, and the rebuilding
        // below is skipped.
        if (selected.empty())
            selected.resize(m_model->sourceCount());
        for (int row = range.top(); row <= range.bottom(); ++row)
            selected[std::size_t(m_model->sourceRow(row))] = true;
    }
    reset();
    QItemSelection again;
    if (!selected.empty()) {
        const int rows = m_model->rowCount();
        const int lastColumn = m_model->columnCount() - 1;
        // Joins neighbouring selected rows into one range: rows 2, 3, 4 and 7 become the ranges 2
        // to 4 and 7 to 7. The inner loop leaves row just past the range, where the search goes
        // on.
        for (int row = 0; row < rows;) {
            if (!selected[std::size_t(m_model->sourceRow(row))]) {
                ++row;
                continue;
            }
            const int top = row;
            while (row < rows && selected[std::size_t(m_model->sourceRow(row))])
                ++row;
            again.select(m_model->index(top, 0), m_model->index(row - 1, lastColumn));
        }
        selection->select(again, QItemSelectionModel::Select);
    }
    // One no longer shown hands on to the nearest, as rows taken out of a list do.
    const int currentRow = m_model->nearestRow(currentSource);
    // NoUpdate moves the current row without touching the selection just put back. A negative row
    // means that there is none to move to.
    if (currentRow >= 0)
        selection->setCurrentIndex(m_model->index(currentRow, currentColumn), QItemSelectionModel::NoUpdate);
}

// Asks for a source, asks for confirmation, and then has the document copy the alarm settings to
// the other selected variables. The table is not touched here, as it follows the document's
// signals.
void MainWindow::applyToSelection()
{
    const QStringList selected = selectedNames();
    QStringList all;
    // All variables in project order, not just the rows the filter shows, since preselectedSource
    // returns an index into this very order.
    for (const Variable& v : m_document->project().variables())
        all << v.name;
    bool ok = false;
    const QString label = tr("Give the selected variables the alarm settings of:") + QLatin1Char('\n')
        + tr("%1 in a name, area or description becomes each variable's own name.").arg(AlarmTransfer::placeholder());
    const QString source = QInputDialog::getItem(this, tr("Apply alarm settings"), label, all,
                                                 preselectedSource(selected), false, &ok);
    if (!ok)
        return;
    QStringList targets = selected;
    // The source may itself be selected and is not to receive its own settings. If it was the only
    // one, nothing is left to apply to.
    targets.removeAll(source);
    if (targets.isEmpty()) {
        QMessageBox::information(this, tr("Apply alarm settings"), tr("Select the variables to give them to first."));
        return;
    }
    const auto question = QMessageBox::question(
        this, tr("Apply alarm settings"),
        tr("Replace the alarm settings of %n variable(s) with those of %1? Variables whose type shows another "
           "table are skipped. Edit, Undo takes it back.",
           nullptr, int(targets.size()))
            .arg(source));
    if (question != QMessageBox::Yes)
        return;
    QString error;
    TransferProgress progress(tr("Applying alarm settings..."), this);
    const AlarmTransfer::Applied applied = applyAlarmSettings(
        source, targets, &error, [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    // Ends the progress before a message box can open.
    progress.finish();
    // Looked at before the error, so a cancelled apply ends without any message.
    if (applied.cancelled)
        return;
    if (!error.isEmpty()) {
        QMessageBox::warning(this, tr("Saving the project failed"), error);
        return;
    }
    QString summary = tr("Applied to %n variable(s).", nullptr, int(applied.changed.size()));
    if (!applied.skipped.isEmpty())
        summary += QLatin1Char(' ') + tr("Skipped, another table: %1.").arg(applied.skipped.join(QLatin1String(", ")));
    // The status bar is enough when none was skipped; otherwise a box follows with the names left
    // out.
    statusBar()->showMessage(summary);
    if (!applied.skipped.isEmpty())
        QMessageBox::information(this, tr("Apply alarm settings"), summary);
}

void MainWindow::exportCsvFile()
{
    CsvExportDialog options(this);
    if (options.exec() != QDialog::Accepted)
        return;
    const QString folder = QFileInfo(m_document->path()).absolutePath();
    // A dialog object rather than the static getSaveFileName, which offers no way to set a default
    // suffix.
    QFileDialog dialog(this, tr("Export alarms"), folder, tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without it gets it.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    TransferProgress progress(tr("Exporting alarms..."), this);
    const bool exported = exportCsv(path, &error, options.format(),
                                    [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    progress.finish();
    // An export that ends without an error text is not reported as a failure.
    if (!exported && !error.isEmpty())
        QMessageBox::warning(this, tr("Export failed"), error);
}

void MainWindow::importCsvFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Import alarms"), QString(), tr("CSV files (*.csv)"));
    if (!path.isEmpty())
        importCsvFileAt(path);
}

void MainWindow::importCsvFileAt(const QString& path)
{
    // The menu's action is off during a read; calls that come another way are stopped here.
    if (m_document->isReading())
        return;
    QString error;
    AlarmTransfer::Imported imported;
    TransferProgress progress(tr("Importing alarms..."), this);
    const bool done = importCsv(path, &error, &imported,
                                [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    progress.finish();
    // An import that did not go through shows no summary, and a message only if there is an error
    // text.
    if (!done) {
        if (!error.isEmpty())
            QMessageBox::warning(this, tr("Import failed"), error);
        return;
    }
    showImportSummary(imported);
}

void MainWindow::showImportSummary(const AlarmTransfer::Imported& imported)
{
    QString summary = tr("%n variable(s) changed.", nullptr, int(imported.changed.size()));
    // Shown before the text grows: the status bar gets the bare count, while the notes on warnings
    // and undo go only into the box.
    statusBar()->showMessage(summary);
    if (!imported.warnings.isEmpty())
        summary += QLatin1Char(' ') + tr("%n value(s) are stored otherwise than the file has them: see the details.",
                                         nullptr, int(imported.warnings.size()));
    // With nothing changed there is nothing to take back, so the hint is left out.
    if (!imported.changed.isEmpty())
        summary += QLatin1Char(' ') + tr("Edit, Undo CSV import takes the import back.");
    QMessageBox box(imported.warnings.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                    tr("Import alarms"), summary, QMessageBox::Ok, this);
    // One warning per line, behind the button for the details, which the box has only when a
    // detailed text is set.
    if (!imported.warnings.isEmpty())
        box.setDetailedText(imported.warnings.join(QLatin1Char('\n')));
    box.exec();
}

} // namespace vel::host
