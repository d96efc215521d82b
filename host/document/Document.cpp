#include "document/Document.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "projectfile/ProjectFile.h"

#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>

namespace vel::host {
namespace {

constexpr qint64 copyChunk = 1 << 20;

// Copies the file at path into to, opened here.
bool copyFile(const QString& path, QFile* to, QString* error)
{
    QFile from(path);
    if (!from.open(QIODevice::ReadOnly)) {
        *error = Document::tr("%1: %2").arg(path, from.errorString());
        return false;
    }
    if (!to->open(QIODevice::WriteOnly)) {
        *error = Document::tr("%1: %2").arg(to->fileName(), to->errorString());
        return false;
    }
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(copyChunk);
        if (chunk.isEmpty() || to->write(chunk) != chunk.size()) {
            *error = Document::tr("%1: %2").arg(to->fileName(), to->errorString());
            return false;
        }
    }
    return to->flush();
}

} // namespace

Document::Document(const ModuleLoader& module, QObject* parent)
    : QObject(parent)
    , m_module(module)
    , m_services(new HostServices(&m_project, this))
{
}

// The page goes before the services it listens to, a child deleted after it.
Document::~Document() = default;

const Variable* Document::variable(const QString& name) const
{
    const auto& variables = m_project.variables();
    const auto it =
        std::find_if(variables.cbegin(), variables.cend(), [&name](const Variable& v) { return v.name == name; });
    return it == variables.cend() ? nullptr : &*it;
}

HeadlessPage& Document::page()
{
    if (!m_headless)
        m_headless = std::make_unique<HeadlessPage>(m_module, m_services);
    return *m_headless;
}

AlarmTransfer Document::transfer()
{
    return AlarmTransfer(page());
}

bool Document::open(const QString& path, QString* error)
{
    Project loaded;
    if (!ProjectFile::load(loaded, path, error))
        return false;
    adopt(std::move(loaded), path);
    return true;
}

bool Document::openInBackground(const QString& path, QString* error)
{
    // A plant of a million variables takes seconds to read: a thread of its own
    // reads it while the windows go on drawing themselves.
    Project loaded;
    bool read = false;
    std::unique_ptr<QThread> reader(QThread::create([&] { read = ProjectFile::load(loaded, path, error); }));
    QEventLoop waiting;
    connect(reader.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    reader->start();
    waiting.exec();
    reader->wait();
    if (read)
        adopt(std::move(loaded), path);
    return read;
}

void Document::adopt(Project&& loaded, const QString& path)
{
    // The page holds properties of the project it replaces.
    m_headless.reset();
    m_project = std::move(loaded);
    m_path = path;
    m_services->setProject(&m_project);
    forgetUndo();
    setModified(false);
    emit projectChanged();
}

bool Document::commit(const Variable& edited, QString* error)
{
    Variable* variable = m_project.find(edited.name);
    if (!variable) {
        *error = tr("The variable %1 is no longer in the project.").arg(edited.name);
        return false;
    }
    if (variable->properties == edited.properties && variable->alarming == edited.alarming
        && variable->type == edited.type && variable->extra == edited.extra)
        return true; // an OK that changes nothing leaves the file alone
    const Variable before = *variable;
    *variable = edited;
    if (!save(error)) {
        *variable = before;
        return false;
    }
    emit variablesChanged();
    return true;
}

bool Document::save(QString* error)
{
    if (m_path.isEmpty()) {
        setModified(true);
        return true;
    }
    if (!ProjectFile::save(m_project, m_path, error))
        return false;
    setModified(false);
    return true;
}

bool Document::saveOrRestore(const std::vector<Variable>& before, QString* error)
{
    if (!save(error)) {
        m_project.variables() = before;
        emit variablesChanged();
        return false;
    }
    emit variablesChanged();
    return true;
}

void Document::putBack(const std::vector<Variable>& before, QString* error)
{
    if (m_path.isEmpty()) {
        m_project.variables() = before;
    } else {
        Project saved;
        QString why;
        if (ProjectFile::load(saved, m_path, &why)) {
            m_project = std::move(saved);
            setModified(false);
        } else {
            // What is left in memory is the changed project, not the file.
            setModified(true);
            if (error->isEmpty())
                *error = why;
        }
    }
    emit variablesChanged();
}

AlarmTransfer::Applied Document::applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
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
    if (!save(error)) {
        QString ignored;
        putBack(before, &ignored);
        return AlarmTransfer::Applied{{}, applied.skipped};
    }
    emit variablesChanged();
    if (m_offersUndo)
        remember(std::move(before), std::move(undo), tr("&Undo apply alarm settings"));
    return applied;
}

bool Document::exportCsv(const QString& path, QString* error, const CsvFormat& format,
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

bool Document::importCsv(const QString& path, QString* error, AlarmTransfer::Imported* imported,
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
    if (!m_path.isEmpty() && m_offersUndo) {
        undo = std::make_unique<QTemporaryFile>();
        if (!copyFile(m_path, undo.get(), error)) {
            QString ignored;
            putBack(before, &ignored);
            return false;
        }
    }
    if (!save(error)) {
        QString ignored;
        putBack(before, &ignored);
        return false;
    }
    emit variablesChanged();
    if (m_offersUndo)
        remember(std::move(before), std::move(undo), tr("&Undo CSV import"));
    return true;
}

bool Document::undo(QString* error)
{
    if (!m_undo)
        return false;
    if (m_undo->file) {
        Project previous;
        if (!ProjectFile::load(previous, m_undo->file->fileName(), error))
            return false;
        m_project = std::move(previous);
        if (!save(error)) {
            QString ignored;
            putBack({}, &ignored);
            return false;
        }
        emit variablesChanged();
    } else {
        const std::vector<Variable> now = m_project.variables();
        m_project.variables() = m_undo->before;
        if (!saveOrRestore(now, error))
            return false;
    }
    forgetUndo();
    return true;
}

void Document::remember(std::vector<Variable>&& before, std::unique_ptr<QTemporaryFile> file, const QString& text)
{
    m_undo = UndoStep{std::move(before), std::move(file), text};
    emit undoAvailable(true, text);
}

void Document::forgetUndo()
{
    m_undo.reset();
    emit undoAvailable(false, QString());
}

void Document::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

} // namespace vel::host
