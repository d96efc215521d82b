#include "widgets/MainWindow.h"

#include "widgets/CsvExportDialog.h"
#include "project/DataTypes.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "review/Review.h"
#include "widgets/ReviewPanel.h"
#include "review/ReviewSettings.h"
#include "widgets/TransferProgress.h"
#include "widgets/VariableListModel.h"
#include "widgets/VariablePropertiesDialog.h"
#include "projectfile/ProjectFile.h"

#include <QAction>
#include <QDockWidget>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QSaveFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryFile>
#include <QThread>
#include <QToolBar>

namespace vel::host {
namespace {

constexpr int searchDelayMilliseconds = 200;
constexpr int busyAfterMilliseconds = 400;
constexpr qint64 copyChunk = 1 << 20;

// Copies the file at path into to, opened here.
bool copyFile(const QString& path, QFile* to, QString* error)
{
    QFile from(path);
    if (!from.open(QIODevice::ReadOnly)) {
        *error = MainWindow::tr("%1: %2").arg(path, from.errorString());
        return false;
    }
    if (!to->open(QIODevice::WriteOnly)) {
        *error = MainWindow::tr("%1: %2").arg(to->fileName(), to->errorString());
        return false;
    }
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(copyChunk);
        if (chunk.isEmpty() || to->write(chunk) != chunk.size()) {
            *error = MainWindow::tr("%1: %2").arg(to->fileName(), to->errorString());
            return false;
        }
    }
    return to->flush();
}

} // namespace

MainWindow::MainWindow(const ModuleLoader& module, QWidget* parent)
    : QMainWindow(parent)
    , m_module(module)
    , m_services(new HostServices(&m_project, this))
    , m_model(new VariableListModel(&m_project, this))
    , m_filter(new QSortFilterProxyModel(this))
    , m_search(new QLineEdit)
    , m_searchDelay(new QTimer(this))
    , m_view(new QTableView)
    , m_review(new ReviewPanel)
    , m_reviewDock(new QDockWidget(tr("Review alarms"), this))
{
    setWindowTitle(tr("Alarming host"));
    m_filter->setSourceModel(m_model);
    m_filter->setFilterKeyColumn(0);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_view->setModel(m_filter);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_search->setPlaceholderText(tr("Search variables by name"));
    m_search->setClearButtonEnabled(true);
    // Filtering a million names takes a moment: once typing pauses, not per key.
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(searchDelayMilliseconds);
    connect(m_search, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(m_searchDelay, &QTimer::timeout, this, [this] { setNameFilter(m_search->text()); });
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_search);
    layout->addWidget(m_view);
    setCentralWidget(central);
    connect(m_view, &QTableView::doubleClicked, this, &MainWindow::editCurrentVariable);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open..."), this, &MainWindow::openProjectFile);
    open->setShortcut(QKeySequence::Open);
    file->addAction(tr("&Export alarms as CSV..."), this, &MainWindow::exportCsvFile);
    file->addAction(tr("&Import alarms from CSV..."), this, &MainWindow::importCsvFile);
    file->addSeparator();
    file->addAction(tr("&Quit"), this, &QWidget::close)->setShortcut(QKeySequence::Quit);
    QMenu* variable = menuBar()->addMenu(tr("&Variable"));
    QAction* properties = variable->addAction(tr("&Properties..."), this, &MainWindow::editCurrentVariable);
    properties->setShortcut(Qt::Key_Return);

    variable->addSeparator();
    QAction* apply = variable->addAction(tr("&Apply alarm settings..."), this, &MainWindow::applyToSelection);
    m_undoApply = variable->addAction(tr("&Undo apply alarm settings"), this, &MainWindow::undoLastApply);
    m_undoApply->setShortcut(QKeySequence::Undo);
    m_undoApply->setEnabled(false);

    variable->addSeparator();
    QAction* review = variable->addAction(tr("&Review alarms"), this, &MainWindow::showReview);
    m_reviewDock->setObjectName(QStringLiteral("reviewDock"));
    m_reviewDock->setWidget(m_review);
    m_reviewDock->hide();
    addDockWidget(Qt::BottomDockWidgetArea, m_reviewDock);
    connect(m_review, &ReviewPanel::reviewRequested, this, &MainWindow::showReview);
    connect(m_review, &ReviewPanel::variableActivated, this, &MainWindow::openVariable);

    QToolBar* tools = addToolBar(tr("Tools"));
    tools->addAction(open);
    tools->addAction(properties);
    tools->addAction(apply);
    tools->addAction(review);
    resize(760, 480);
}

MainWindow::~MainWindow()
{
    // Open dialogs hold a page of the module and listen to the services, both of
    // which the children deleted before them would take away.
    qDeleteAll(findChildren<VariablePropertiesDialog*>(QString(), Qt::FindDirectChildrenOnly));
}

bool MainWindow::openProject(const QString& path, QString* error)
{
    Project loaded;
    if (!ProjectFile::load(loaded, path, error))
        return false;
    adoptProject(std::move(loaded), path);
    return true;
}

void MainWindow::adoptProject(Project&& loaded, const QString& path)
{
    m_headless.reset();
    m_project = std::move(loaded);
    m_path = path;
    m_beforeApply.reset();
    m_beforeApplyFile.reset();
    m_undoApply->setEnabled(false);
    m_services->setProject(&m_project);
    m_model->reset(&m_project);
    m_review->clear();
    fitColumns();
    setWindowTitle(tr("Alarming host - %1").arg(path));
    statusBar()->showMessage(tr("%n variable(s)", nullptr, int(m_project.variables().size())));
}

// Measuring a thousand rows per column is wasted on a window the command line
// never shows.
void MainWindow::fitColumns()
{
    m_fitPending = !isVisible();
    if (!m_fitPending)
        m_view->resizeColumnsToContents();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_fitPending)
        fitColumns();
}

void MainWindow::openProjectFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open project"), QString(), tr("Projects (*.json)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!openProjectInBackground(path, &error))
        QMessageBox::warning(this, tr("Cannot open the project"), error);
}

bool MainWindow::openProjectInBackground(const QString& path, QString* error)
{
    // A plant of a million variables takes seconds to read: a thread of its own
    // reads it while the window goes on drawing itself.
    Project loaded;
    bool read = false;
    QProgressDialog busy(tr("Opening %1...").arg(QDir::toNativeSeparators(path)), QString(), 0, 0, this);
    busy.setWindowModality(Qt::WindowModal);
    busy.setMinimumDuration(busyAfterMilliseconds);
    setEnabled(false);
    std::unique_ptr<QThread> reader(QThread::create([&] { read = ProjectFile::load(loaded, path, error); }));
    QEventLoop waiting;
    connect(reader.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    reader->start();
    waiting.exec();
    reader->wait();
    setEnabled(true);
    if (read)
        adoptProject(std::move(loaded), path);
    return read;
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
    VariablePropertiesDialog* dialog = propertiesDialog(variableAt(current).name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

AlarmTransfer MainWindow::transfer()
{
    if (!m_headless)
        m_headless = std::make_unique<HeadlessPage>(m_module, m_services);
    return AlarmTransfer(*m_headless);
}

bool MainWindow::saveOrRestore(const std::vector<Variable>& before, QString* error)
{
    if (!m_path.isEmpty() && !ProjectFile::save(m_project, m_path, error)) {
        m_project.variables() = before;
        m_model->reset(&m_project);
        return false;
    }
    m_model->reset(&m_project);
    return true;
}

AlarmTransfer::Applied MainWindow::applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
                                                      const AlarmTransfer::Progress& progress)
{
    // With a file, the file and a copy of it are what a cancel and the undo go
    // back to: a copy of the variables in memory would keep every target's old
    // data beside its new.
    std::vector<Variable> before;
    std::unique_ptr<QTemporaryFile> undo;
    if (m_path.isEmpty()) {
        before = m_project.variables();
    } else if (m_offersUndo) {
        undo = std::make_unique<QTemporaryFile>();
        if (!copyFile(m_path, undo.get(), error))
            return {};
    }
    const AlarmTransfer::Applied applied = transfer().apply(m_project, source, targets, progress);
    if (applied.cancelled) {
        putBack(before, error);
        return applied;
    }
    if (applied.leftAsTheyWere == applied.changed.size())
        return applied; // nothing to write, nothing to undo
    if (!m_path.isEmpty() && !ProjectFile::save(m_project, m_path, error)) {
        QString ignored;
        putBack(before, &ignored);
        return AlarmTransfer::Applied{{}, applied.skipped};
    }
    m_model->reset(&m_project);
    if (m_offersUndo)
        rememberForUndo(std::move(before), std::move(undo), tr("&Undo apply alarm settings"));
    return applied;
}

void MainWindow::rememberForUndo(std::vector<Variable>&& before, std::unique_ptr<QTemporaryFile> file,
                                 const QString& actionText)
{
    m_beforeApply = std::move(before);
    m_beforeApplyFile = std::move(file);
    m_undoApply->setText(actionText);
    m_undoApply->setEnabled(true);
}

bool MainWindow::undoApply(QString* error)
{
    if (!m_beforeApply)
        return false;
    if (m_beforeApplyFile) {
        Project previous;
        if (!ProjectFile::load(previous, m_beforeApplyFile->fileName(), error))
            return false;
        m_project = std::move(previous);
        if (!ProjectFile::save(m_project, m_path, error)) {
            QString ignored;
            putBack({}, &ignored);
            return false;
        }
        m_model->reset(&m_project);
    } else {
        const std::vector<Variable> now = m_project.variables();
        m_project.variables() = *m_beforeApply;
        if (!saveOrRestore(now, error))
            return false;
    }
    m_beforeApply.reset();
    m_beforeApplyFile.reset();
    m_undoApply->setEnabled(false);
    return true;
}

bool MainWindow::exportCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress)
{
    return exportCsv(path, error, CsvFormat(), progress);
}

bool MainWindow::exportCsv(const QString& path, QString* error, const CsvFormat& format,
                           const AlarmTransfer::Progress& progress)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    if (!transfer().exportCsv(m_project, &file, format, progress)) {
        // Cancelled (the device is fine) or refused; the old file stays either way.
        *error = file.error() == QFileDevice::NoError ? QString() : tr("%1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool MainWindow::importCsv(const QString& path, QString* error, const AlarmTransfer::Progress& progress)
{
    return importCsv(path, error, nullptr, progress);
}

bool MainWindow::importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported,
                           const AlarmTransfer::Progress& progress)
{
    QFile file(path);
    // The reader has a buffer of its own.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = tr("%1: %2").arg(path, file.errorString());
        return false;
    }
    // The project file is the copy to put back: it changes only when the import
    // is saved. A copy in memory would keep every variable's old data beside its new.
    std::vector<Variable> before;
    if (m_path.isEmpty())
        before = m_project.variables();
    AlarmTransfer::Imported report;
    if (!transfer().applyCsv(m_project, &file, error, progress, &report)) {
        if (!error->isEmpty())
            *error = tr("%1: %2").arg(path, *error);
        if (!report.changed.isEmpty())
            putBack(before, error);
        return false;
    }
    if (imported)
        *imported = report;
    if (report.changed.isEmpty())
        return true; // nothing to write, nothing to undo
    // The undo's copy of the file, taken while the file is still as it was.
    std::unique_ptr<QTemporaryFile> undo;
    if (!m_path.isEmpty()) {
        if (m_offersUndo)
            undo = std::make_unique<QTemporaryFile>();
        if ((undo && !copyFile(m_path, undo.get(), error)) || !ProjectFile::save(m_project, m_path, error)) {
            QString ignored;
            putBack(before, &ignored);
            return false;
        }
    }
    m_model->reset(&m_project);
    if (m_offersUndo)
        rememberForUndo(std::move(before), std::move(undo), tr("&Undo CSV import"));
    return true;
}

bool MainWindow::reviewAlarms(QString* error)
{
    ReviewSettings settings;
    QFile file(m_path);
    if (!m_path.isEmpty() && (!file.open(QIODevice::ReadOnly) || !settings.readProjectFile(file.readAll(), error))) {
        if (error->isEmpty())
            *error = file.errorString();
        *error = tr("%1: %2").arg(m_path, *error);
        m_review->setError(*error);
        return false;
    }
    if (!m_headless)
        m_headless = std::make_unique<HeadlessPage>(m_module, m_services);
    ReviewResult result = Review(*m_headless).run(m_project, settings);
    result.project = m_path;
    m_review->setResult(result);
    return true;
}

void MainWindow::showReview()
{
    if (m_reviewDock->isHidden()) {
        m_reviewDock->show();
        resizeDocks({m_reviewDock}, {height() / 2}, Qt::Vertical);
    }
    QString error;
    reviewAlarms(&error);
}

void MainWindow::openVariable(const QString& name)
{
    VariablePropertiesDialog* dialog = propertiesDialog(name);
    if (!dialog)
        return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void MainWindow::putBack(const std::vector<Variable>& before, QString* error)
{
    if (m_path.isEmpty()) {
        m_project.variables() = before;
    } else {
        Project saved;
        QString why;
        if (ProjectFile::load(saved, m_path, &why))
            m_project = std::move(saved);
        else if (error->isEmpty())
            *error = why;
    }
    m_model->reset(&m_project);
}

const Variable& MainWindow::variableAt(const QModelIndex& viewIndex) const
{
    return m_project.variables()[std::size_t(m_filter->mapToSource(viewIndex).row())];
}

QStringList MainWindow::selectedNames() const
{
    QStringList names;
    for (const QModelIndex& row : m_view->selectionModel()->selectedRows())
        names << variableAt(row).name;
    return names;
}

int MainWindow::preselectedSource(const QStringList& selected) const
{
    const QModelIndex current = m_filter->mapToSource(m_view->currentIndex());
    const auto& variables = m_project.variables();
    const auto tableAt = [&variables](int row) {
        const std::optional<DataType> type = findDataType(variables[std::size_t(row)].type);
        return type ? int(tableOf(*type)) : -1;
    };
    QHash<QString, int> rows;
    for (int row = 0; row < int(variables.size()); ++row)
        rows.insert(variables[std::size_t(row)].name, row);
    QHash<int, int> shown; // by table, how many of the selection show it
    for (const QString& name : selected)
        ++shown[tableAt(rows.value(name))];
    if (shown.isEmpty())
        return current.isValid() ? current.row() : 0;
    const int currentTable = current.isValid() ? tableAt(current.row()) : -1;
    int best = currentTable;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        if (it.value() > shown.value(best))
            best = it.key();
    if (current.isValid() && currentTable == best && selected.contains(variables[std::size_t(current.row())].name))
        return current.row();
    for (const QString& name : selected)
        if (tableAt(rows.value(name)) == best)
            return rows.value(name);
    return current.isValid() ? current.row() : 0;
}

void MainWindow::setNameFilter(const QString& text)
{
    m_filter->setFilterFixedString(text);
}

void MainWindow::applyToSelection()
{
    const QStringList selected = selectedNames();
    QStringList all;
    for (const Variable& v : m_project.variables())
        all << v.name;
    bool ok = false;
    const QString label = tr("Give the selected variables the alarm settings of:") + QLatin1Char('\n')
        + tr("%1 in a name, area or description becomes each variable's own name.").arg(AlarmTransfer::placeholder());
    const QString source = QInputDialog::getItem(this, tr("Apply alarm settings"), label, all,
                                                 preselectedSource(selected), false, &ok);
    if (!ok)
        return;
    QStringList targets = selected;
    targets.removeAll(source);
    if (targets.isEmpty()) {
        QMessageBox::information(this, tr("Apply alarm settings"), tr("Select the variables to give them to first."));
        return;
    }
    const auto question = QMessageBox::question(
        this, tr("Apply alarm settings"),
        tr("Replace the alarm settings of %n variable(s) with those of %1? Variables whose type shows another "
           "table are skipped. You can undo this once.",
           nullptr, int(targets.size()))
            .arg(source));
    if (question != QMessageBox::Yes)
        return;
    QString error;
    TransferProgress progress(tr("Applying alarm settings..."), this);
    const AlarmTransfer::Applied applied = applyAlarmSettings(
        source, targets, &error, [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    if (applied.cancelled)
        return;
    if (!error.isEmpty()) {
        QMessageBox::warning(this, tr("Saving the project failed"), error);
        return;
    }
    QString summary = tr("Applied to %n variable(s).", nullptr, int(applied.changed.size()));
    if (!applied.skipped.isEmpty())
        summary += QLatin1Char(' ') + tr("Skipped, another table: %1.").arg(applied.skipped.join(QLatin1String(", ")));
    statusBar()->showMessage(summary);
    if (!applied.skipped.isEmpty())
        QMessageBox::information(this, tr("Apply alarm settings"), summary);
}

void MainWindow::undoLastApply()
{
    QString error;
    if (!undoApply(&error) && !error.isEmpty())
        QMessageBox::warning(this, tr("Saving the project failed"), error);
}

void MainWindow::exportCsvFile()
{
    CsvExportDialog options(this);
    if (options.exec() != QDialog::Accepted)
        return;
    QFileDialog dialog(this, tr("Export alarms"), QFileInfo(m_path).absolutePath(), tr("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without it gets it.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    QString error;
    TransferProgress progress(tr("Exporting alarms..."), this);
    if (!exportCsv(path, &error, options.format(),
                   [&progress](qint64 done, qint64 total) { return progress.report(done, total); })
        && !error.isEmpty())
        QMessageBox::warning(this, tr("Export failed"), error);
}

void MainWindow::importCsvFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Import alarms"), QString(), tr("CSV files (*.csv)"));
    if (path.isEmpty())
        return;
    QString error;
    AlarmTransfer::Imported imported;
    TransferProgress progress(tr("Importing alarms..."), this);
    if (!importCsv(path, &error, &imported,
                   [&progress](qint64 done, qint64 total) { return progress.report(done, total); })) {
        if (!error.isEmpty())
            QMessageBox::warning(this, tr("Import failed"), error);
        return;
    }
    showImportSummary(imported);
}

void MainWindow::showImportSummary(const AlarmTransfer::Imported& imported)
{
    QString summary = tr("%n variable(s) changed.", nullptr, int(imported.changed.size()));
    statusBar()->showMessage(summary);
    if (!imported.warnings.isEmpty())
        summary += QLatin1Char(' ') + tr("%n value(s) are stored otherwise than the file has them: see the details.",
                                         nullptr, int(imported.warnings.size()));
    if (!imported.changed.isEmpty())
        summary += QLatin1Char(' ') + tr("Variable, Undo CSV import takes the import back.");
    QMessageBox box(imported.warnings.isEmpty() ? QMessageBox::Information : QMessageBox::Warning,
                    tr("Import alarms"), summary, QMessageBox::Ok, this);
    if (!imported.warnings.isEmpty())
        box.setDetailedText(imported.warnings.join(QLatin1Char('\n')));
    box.exec();
}

QString MainWindow::commit(const Variable& edited)
{
    Variable* variable = m_project.find(edited.name);
    if (!variable)
        return tr("The variable %1 is no longer in the project.").arg(edited.name);
    if (variable->properties == edited.properties && variable->alarming == edited.alarming && variable->type == edited.type
        && variable->extra == edited.extra)
        return QString(); // an OK that changes nothing leaves the file alone
    const Variable before = *variable;
    *variable = edited;
    QString error;
    if (!m_path.isEmpty() && !ProjectFile::save(m_project, m_path, &error)) {
        *variable = before;
        return error;
    }
    m_model->reset(&m_project);
    return QString();
}

} // namespace vel::host
