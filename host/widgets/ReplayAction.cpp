/*
 * Takes a trace from the user's choice of file to a filled dock. chooseTrace asks for the path and
 * hands it to replayFile, which reads the bands from the project file, gets the variables through
 * the document's page and runs the replay under a progress dialog. A failure goes both to the dock
 * and to error, and chooseTrace shows the latter in a message box; a cancel is told in the dock
 * alone. When the document's project changes, the dock is cleared.
 */
#include "widgets/ReplayAction.h"

#include "document/Document.h"
#include "pagehost/HeadlessPage.h"
#include "replay/Replay.h"
#include "review/ReviewSettings.h"
#include "widgets/ReplayDock.h"
#include "widgets/ReplayPane.h"
#include "widgets/TransferProgress.h"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>

namespace vel::host {

ReplayAction::ReplayAction(QMainWindow* window, Document* document)
    : QObject(window)
    , m_window(window)
    , m_document(document)
    , m_action(new QAction(tr("Replay &trace..."), this))
    , m_dockWidget(new QDockWidget(tr("Replay"), window))
    , m_dock(new ReplayDock)
{
    // QMainWindow's saveState and restoreState know a dock by its object name.
    m_dockWidget->setObjectName(QStringLiteral("replayDock"));
    m_dockWidget->setWidget(m_dock);
    m_dockWidget->hide();
    window->addDockWidget(Qt::BottomDockWidgetArea, m_dockWidget);
    connect(m_action, &QAction::triggered, this, &ReplayAction::chooseTrace);
    connect(document, &Document::projectChanged, m_dock, &ReplayDock::clear);
}

void ReplayAction::chooseTrace()
{
    const QString path = QFileDialog::getOpenFileName(m_window, tr("Replay trace"),
                                                      ReplayPane::rememberedTrace(m_document->path()),
                                                      tr("Traces (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!replayFile(path, &error) && !error.isEmpty())
        QMessageBox::warning(m_window, tr("Replay failed"), error);
}

bool ReplayAction::replayFile(const QString& path, QString* error)
{
    // Emptied first because an error still empty after the project file step is taken to mean that
    // the file did not open; old text would be reported as the reason.
    error->clear();
    showDock();
    // The bands are the review's, as the project file sets them.
    ReviewSettings bands;
    const QString& project = m_document->path();
    QFile projectFile(project);
    // Without a project path the default bands stand. The file is opened before it is parsed, so
    // readProjectFile only sees an open file.
    if (!project.isEmpty()
        && (!projectFile.open(QIODevice::ReadOnly) || !bands.readProjectFile(projectFile.readAll(), error))) {
        if (error->isEmpty())
            *error = projectFile.errorString();
        *error = tr("%1: %2").arg(project, *error);
        m_dock->setError(*error);
        return false;
    }
    QFile trace(path);
    if (!trace.open(QIODevice::ReadOnly)) {
        *error = tr("%1: %2").arg(path, trace.errorString());
        m_dock->setError(*error);
        return false;
    }
    HeadlessPage& page = m_document->page();
    if (!page.isValid()) {
        *error = tr("The page module gives no page.");
        m_dock->setError(*error);
        return false;
    }

    TransferProgress progress(tr("Replaying the trace..."), m_window);
    const std::vector<ReplayVariable> variables = Replay::variablesOf(m_document->project(), page);
    Replay replay(ReplaySettings(), bands);
    ReplayResult result;
    const bool done = replay.run(&trace, variables, &result, error,
                                 [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    const bool cancelled = progress.wasCanceled();
    progress.finish();
    if (!done) {
        // Cancelling matters only when the run did not complete: a completed run is shown even if
        // the user cancelled at the last moment.
        if (cancelled) {
            error->clear();
            m_dock->setError(tr("Replay cancelled."));
        } else {
            *error = tr("%1: %2").arg(path, *error);
            m_dock->setError(*error);
        }
        return false;
    }
    // The dock's summary names the trace, so the path has to be in the result before setResult.
    result.project = project;
    result.trace = path;
    // Reached only after a completed replay, so a trace that failed does not become the start of
    // the next file dialog.
    ReplayPane::rememberTrace(project, path);
    m_dock->setResult(result);
    return true;
}

void ReplayAction::showDock()
{
    // A dock already open keeps the height the user gave it; only one that was hidden is set to
    // half the window, 450 pixels of 900.
    if (!m_dockWidget->isHidden())
        return;
    m_dockWidget->show();
    m_window->resizeDocks({m_dockWidget}, {m_window->height() / 2}, Qt::Vertical);
}

} // namespace vel::host
