#pragma once

#include "diff/ChangeLog.h"
#include "document/FileStamp.h"
#include "project/Project.h"
#include "transfer/AlarmTransfer.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QJsonArray>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUndoStack>
#include <QVector>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace vel::host {

class HeadlessPage;
class HostServices;
class ModuleLoader;

// The open project: its variables, its file and the steps that changed them.
// Every step is written to the file at once, laid over what the file has then
// (another program or host may have changed it since it was read); a step the
// file refuses is put back. Each step is a command of the undo stack that
// knows the variables it changed, before and after. The windows show it and
// listen to its signals.
class Document : public QObject
{
    Q_OBJECT

public:
    // A setting of a variable that differs between the user's and the file's.
    struct Difference
    {
        QString key;
        QString mine;
        QString file;
    };
    // A variable both the user and the file changed since it was read.
    struct Conflict
    {
        QString variable;
        QVector<Difference> differences;
    };
    // By variable: true keeps the user's, false takes the file's.
    using Choices = QHash<QString, bool>;
    // Asked when a save finds conflicts; false leaves them unsaved for later.
    using ConflictResolver = std::function<bool(const QVector<Conflict>& conflicts, Choices* choices)>;

    explicit Document(const ModuleLoader& module, QObject* parent = nullptr);
    ~Document() override;

    const Project& project() const { return m_project; }
    // Null when the project has no variable of that name.
    const Variable* variable(const QString& name) const;
    // Empty when the project has no file (then changes stay in memory).
    const QString& path() const { return m_path; }
    // The project has changes its file does not have.
    bool isModified() const { return m_modified; }
    // What the pages of this project are given.
    HostServices* services() const { return m_services; }
    // The page that bulk work goes through, made on first use.
    HeadlessPage& page();
    QUndoStack* undoStack() { return &m_steps; }

    bool open(const QString& path, QString* error);
    // The same, read in a thread of its own while the event loop goes on. A
    // large file's variables arrive in runs as they are read (see arrived());
    // the project is still the one before until the whole file is read, and
    // stays so when it does not read.
    bool openInBackground(const QString& path, QString* error);
    // While openInBackground() reads: the variables read so far, in the file's
    // order (copies sharing the data of the project to come), and how far
    // into the file they reach (0 to 1). Empty otherwise.
    bool isReading() const { return m_reading; }
    const std::vector<Variable>& arrived() const { return m_arrived; }
    double readShare() const { return m_readShare; }
    // Once a read in the background has ended with a project: whether the
    // variables that arrived are the project's, all of them in its order
    // (a file read again whole after its parts were told of may differ).
    bool arrivedAreTheProject() const { return m_arrivedWhole; }
    // For tests, to hold the read: called in the reading thread each time a
    // run of variables has been sent to the event loop.
    void setArrivalHook(std::function<void()> hook) { m_arrivalHook = std::move(hook); }
    // Reads the file again, dropping what is unsaved; the steps stay, and each
    // says so when its variables are no longer as it left them.
    bool reload(QString* error);

    // Replaces the variable of that name and writes the project; on failure
    // the variable stays as it was. An edit that changes nothing writes nothing.
    // With the change log on, reason goes with each changed setting's entry.
    bool commit(const Variable& edited, QString* error, const QString& reason = QString());
    // Gives targets the alarm settings of source through the page and writes the
    // project. Targets of another table are skipped. Long work reports to
    // progress, which may cancel it (then nothing changes and the error is empty).
    AlarmTransfer::Applied applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
                                              const AlarmTransfer::Progress& progress = {});
    bool exportCsv(const QString& path, QString* error, const CsvFormat& format = CsvFormat(),
                   const AlarmTransfer::Progress& progress = {});
    // All or nothing; the project file is written once, at the end.
    bool importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported = nullptr,
                   const AlarmTransfer::Progress& progress = {});

    // Whether the project keeps a change log, and how.
    ChangeLog::Setting changeLog() const { return ChangeLog::settingOf(m_project.root()); }
    // The change log's entries for variables going from before to after; none
    // when the log is off or no alarm setting the page shows changed.
    QJsonArray changeEntries(const std::vector<Variable>& before, const std::vector<Variable>& after,
                             const QString& reason);
    // A variable's entries in the change log, newest first.
    QJsonArray history(const QString& variable) const { return ChangeLog::history(m_project.root(), variable); }

    // Writes what is unsaved over the file as it is now. With conflicts and no
    // choice for each (given, or from the resolver), nothing is written:
    // conflicts() names them.
    bool save(QString* error, const Choices& choices = {});
    const QVector<Conflict>& conflicts() const { return m_conflicts; }
    void setConflictResolver(ConflictResolver resolver) { m_resolver = std::move(resolver); }

    // Takes back (or does again) the last step; false with the reason when it
    // cannot, or when there is none (then the error is empty).
    bool undo(QString* error);
    bool redo(QString* error);
    bool canUndo() const { return m_steps.canUndo(); }
    bool canRedo() const { return m_steps.canRedo(); }
    // The name of the step an undo takes back.
    QString undoText() const { return m_steps.undoText(); }
    // The command line has no undo: without it, the steps keep no copy of
    // what they changed once it is saved.
    void setOffersUndo(bool on) { m_offersUndo = on; }

    // For the steps of the stack: gives the variables the values to, when they
    // are still as expected (in memory and in the file); false when they are
    // not (then nothing changed and the step says why), or when the change
    // could not be saved (then it stays unsaved).
    enum class Replaced { Done, Refused, Unsaved };
    // The step's entries in the change log go (removing) or come back (adding) with it.
    Replaced replace(const QString& step, const std::vector<Variable>& to, const std::vector<Variable>& expected,
                     const QJsonArray& removing = {}, const QJsonArray& adding = {});

signals:
    // Another project was opened.
    void projectChanged();
    // The variables of the project changed (or were put back).
    void variablesChanged();
    void modifiedChanged(bool modified);
    // A read in the background began (true) or ended (false; after
    // projectChanged when it read).
    void readingChanged(bool reading);
    // More variables arrived while the file is read.
    void variablesArrived();
    // The file changed on disk, not by this document.
    void changedOnDisk();
    // An undo or redo from the stack's own actions could not be done.
    void stepFailed(const QString& message);

private:
    enum class Saved { Written, Unchanged, Conflicts, Failed };

    void adopt(Project&& loaded, const QString& path, const FileStamp& stamp);
    // With arrived, a large file's variables are told of as they are read
    // (from the reading threads); parts tells in how many it was read.
    // In the event loop: the runs the reading threads left in m_pending.
    void takeArrived();
    // Lets go of a slice of m_letGo, and comes back for the next.
    void letGoSome();
    bool read(const QString& path, Project* loaded, FileStamp* stamp, QString* error,
              const std::function<void(std::vector<Variable>&&, std::size_t readTo)>& arrived = {},
              std::size_t* parts = nullptr) const;
    AlarmTransfer transfer();
    // After a step changed variables in memory: remembers what the file has of
    // them, saves, and puts them back when the file refuses.
    bool finishStep(const QString& text, std::vector<Variable>&& before, std::vector<Variable>&& after, QString* error,
                    const QString& reason);
    // The changed variables of now against a copy of the variables taken before.
    static void changedSince(const std::vector<Variable>& snapshot, const std::vector<Variable>& now,
                             std::vector<Variable>* before, std::vector<Variable>* after);
    void putBack(const std::vector<Variable>& before);
    // Without undo: saves the variables changed in place, put back from the
    // file when it refuses them.
    bool finishBlind(const QStringList& changed, QString* error);
    bool putBackFromFile();
    // A variable back as the file has it is no longer unsaved.
    void forgetIfSaved(const Variable& now);
    // Remembers what the file has of a variable about to change.
    void remember(const Variable& inFile);
    Saved write(QString* error, const Choices& choices);
    // Asks the resolver, then writes again with its choices.
    Saved writeAsking(QString* error);
    void watch();
    void onFileChanged();
    void failStep(const QString& message);
    void updateModified();
    // The change log's entries in memory; what the file does not have yet is
    // remembered, so that a save over a file changed since adds it there too.
    void logEntries(const QJsonArray& removed, const QJsonArray& added);
    void forgetLogEdits();
    bool logEdited() const { return !m_logAdded.isEmpty() || !m_logRemoved.isEmpty(); }

    const ModuleLoader& m_module;
    Project m_project;
    QString m_path;
    FileStamp m_stamp;    // of the file as last read or written
    FileStamp m_noticed;  // of the last change on disk told of
    // What the file has of each variable changed since (its value when read).
    QHash<QString, Variable> m_base;
    // Changed without undo, so without a copy of what the file had: they go
    // over the file as they are.
    QSet<QString> m_blind;
    QVector<Conflict> m_conflicts;
    // Entries of the change log added and removed since the file was written.
    QJsonArray m_logAdded;
    QJsonArray m_logRemoved;
    bool m_logInFile = false; // the file has a "changes" member, even an empty one
    HostServices* m_services;
    std::unique_ptr<HeadlessPage> m_headless;
    QUndoStack m_steps;
    QFileSystemWatcher m_watcher;
    ConflictResolver m_resolver;
    QString* m_failure = nullptr; // where a step's failure goes while undo() or redo() runs
    bool m_modified = false;
    bool m_offersUndo = true;
    bool m_reading = false;
    bool m_arrivedWhole = false;
    std::vector<Variable> m_arrived;
    double m_readShare = 0;
    // Runs read and not yet taken into m_arrived, with their share, under m_pendingLock.
    // The runs' copies once the read is over, let go a slice per turn of the
    // event loop: a million at once froze the window for 0.12 s.
    std::vector<Variable> m_letGo;
    std::mutex m_pendingLock;
    std::vector<Variable> m_pending;
    double m_pendingShare = 0;
    std::function<void()> m_arrivalHook;
};

} // namespace vel::host
