#pragma once

#include "project/Project.h"
#include "transfer/AlarmTransfer.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QTemporaryFile;

namespace vel::host {

class HeadlessPage;
class HostServices;
class ModuleLoader;

// The open project: its variables, its file, and what an undo goes back to.
// Every change is written to the file at once; a change the file refuses is
// put back. The windows show it and listen to its signals.
class Document : public QObject
{
    Q_OBJECT

public:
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

    bool open(const QString& path, QString* error);
    // The same, read in a thread of its own while the event loop goes on.
    bool openInBackground(const QString& path, QString* error);

    // Replaces the variable of that name and writes the project; on failure
    // the variable stays as it was.
    bool commit(const Variable& edited, QString* error);
    // Gives targets the alarm settings of source through the page and writes the
    // project; the step can be undone once. Targets of another table are skipped.
    // Long work reports to progress, which may cancel it (then nothing changes
    // and the error is empty).
    AlarmTransfer::Applied applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
                                              const AlarmTransfer::Progress& progress = {});
    bool exportCsv(const QString& path, QString* error, const CsvFormat& format = CsvFormat(),
                   const AlarmTransfer::Progress& progress = {});
    // All or nothing; the project file is written once, at the end. Can be undone like an apply.
    bool importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported = nullptr,
                   const AlarmTransfer::Progress& progress = {});

    // Takes back the last apply or CSV import; false when there is none or it failed.
    bool undo(QString* error);
    bool canUndo() const { return m_undo.has_value(); }
    // The text of the action that takes back the last step.
    QString undoText() const { return m_undo ? m_undo->text : QString(); }
    // The command line has no undo: without it, an apply or import spares the
    // copy of the project file the undo would go back to.
    void setOffersUndo(bool on) { m_offersUndo = on; }

signals:
    // Another project was opened.
    void projectChanged();
    // The variables of the project changed (or were put back).
    void variablesChanged();
    void undoAvailable(bool available, const QString& text);
    void modifiedChanged(bool modified);

private:
    // What a step replaced: without a file the variables, with one a copy of
    // the file as it was (then the vector is empty).
    struct UndoStep
    {
        std::vector<Variable> before;
        std::unique_ptr<QTemporaryFile> file;
        QString text;
    };

    void adopt(Project&& loaded, const QString& path);
    AlarmTransfer transfer();
    // Writes the project after a change; false with the error when the file refuses it.
    bool save(QString* error);
    // Writes the project; on failure puts back what was there before.
    bool saveOrRestore(const std::vector<Variable>& before, QString* error);
    // Puts the project back as the file has it, or as before when it has no file.
    void putBack(const std::vector<Variable>& before, QString* error);
    void remember(std::vector<Variable>&& before, std::unique_ptr<QTemporaryFile> file, const QString& text);
    void forgetUndo();
    void setModified(bool modified);

    const ModuleLoader& m_module;
    Project m_project;
    QString m_path;
    HostServices* m_services;
    std::unique_ptr<HeadlessPage> m_headless;
    std::optional<UndoStep> m_undo;
    bool m_modified = false;
    bool m_offersUndo = true;
};

} // namespace vel::host
