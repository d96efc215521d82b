#pragma once

#include <QObject>

class QAction;
class QDockWidget;
class QMainWindow;

namespace vel::host {

class Document;
class ReplayDock;

// "Variable, Replay trace...": replays a trace the user picks against the
// document's project, with a progress dialog, and shows the counts in a dock
// of the window.
class ReplayAction : public QObject
{
    Q_OBJECT

public:
    // Adds its dock, hidden, to the bottom of window.
    ReplayAction(QMainWindow* window, Document* document);

    QAction* action() const { return m_action; }
    QDockWidget* dockWidget() const { return m_dockWidget; }
    ReplayDock* dock() const { return m_dock; }

    // Replays the trace at path and shows the counts; on failure the dock and
    // the answer say why (nothing when the user cancelled: then error is empty).
    bool replayFile(const QString& path, QString* error);

public slots:
    // Asks for a trace, starting at the one last replayed for this project.
    void chooseTrace();

private:
    void showDock();

    QMainWindow* m_window;
    Document* m_document;
    QAction* m_action;
    QDockWidget* m_dockWidget;
    ReplayDock* m_dock;
};

} // namespace vel::host
