#include "document/Document.h"

#include "document/VariablesStep.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "projectfile/MappedFile.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectReader.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <exception>
#include <iterator>
#include <memory>
#include <thread>

namespace vel::host {
namespace {

// How often the event loop looks for the variables read so far.
constexpr int pollMilliseconds = 10;

bool same(const Variable& a, const Variable& b)
{
    return a.name == b.name && a.type == b.type && a.alarming == b.alarming && a.properties == b.properties
        && a.extra == b.extra;
}

// The project's own index finds one name; a step of many needs them all.
QHash<QString, Variable*> byName(std::vector<Variable>& variables)
{
    QHash<QString, Variable*> index;
    index.reserve(int(variables.size()));
    for (Variable& v : variables)
        index.insert(v.name, &v);
    return index;
}

QString textOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return Document::tr("(none)");
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return value.toVariant().toString();
    }
}

// The settings of a variable that differ between the user's and the file's.
Document::Conflict conflictOf(const Variable& mine, const Variable* file)
{
    Document::Conflict conflict{mine.name, {}};
    if (!file) {
        conflict.differences.append({QString(), Document::tr("(changed)"), Document::tr("(not in the file)")});
        return conflict;
    }
    if (mine.type != file->type)
        conflict.differences.append({QStringLiteral("type"), mine.type, file->type});
    if (mine.alarming != file->alarming)
        conflict.differences.append({QStringLiteral("alarming"), textOf(mine.alarming), textOf(file->alarming)});
    QStringList keys;
    for (auto it = mine.properties.begin(); it != mine.properties.end(); ++it)
        keys << it.key();
    for (auto it = file->properties.begin(); it != file->properties.end(); ++it)
        if (!mine.properties.contains(it.key()))
            keys << it.key();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : keys) {
        const QJsonValue a = mine.properties.value(key);
        const QJsonValue b = file->properties.value(key);
        if (a != b)
            conflict.differences.append({key, textOf(a), textOf(b)});
    }
    for (const QString& key : mine.extra.keys() + file->extra.keys())
        if (mine.extra.value(key) != file->extra.value(key)
            && std::none_of(conflict.differences.cbegin(), conflict.differences.cend(),
                            [&key](const Document::Difference& d) { return d.key == key; }))
            conflict.differences.append({key, textOf(mine.extra.value(key)), textOf(file->extra.value(key))});
    return conflict;
}

} // namespace

Document::Document(const ModuleLoader& module, QObject* parent)
    : QObject(parent)
    , m_module(module)
    , m_services(new HostServices(&m_project, this))
{
    // Saved at once, a step leaves the stack clean; only what is unsaved does not.
    connect(&m_steps, &QUndoStack::indexChanged, this, [this] {
        if (m_base.isEmpty() && m_blind.isEmpty() && m_conflicts.isEmpty())
            m_steps.setClean();
        updateModified();
    });
    connect(&m_steps, &QUndoStack::cleanChanged, this, &Document::updateModified);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &Document::onFileChanged);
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

bool Document::read(const QString& path, Project* loaded, FileStamp* stamp, QString* error,
                    const std::function<void(std::vector<Variable>&&, std::size_t)>& arrived,
                    std::size_t* parts) const
{
    MappedFile file;
    if (!file.open(path, error))
        return false;
    // The stamp's hash beside the reading, on threads of its own; a fault of
    // either (out of memory) reaches the caller once both have stopped.
    FileStamp hashed;
    std::exception_ptr hashFault;
    std::thread hashing([&] {
        try {
            hashed = FileStamp::of(path, file);
        } catch (...) {
            hashFault = std::current_exception();
        }
    });
    bool read = false;
    try {
        read = ProjectReader::read(file, *loaded, error, arrived, parts);
    } catch (...) {
        hashing.join();
        throw;
    }
    hashing.join();
    if (hashFault)
        std::rethrow_exception(hashFault);
    if (!read) {
        *error = tr("%1: %2").arg(path, *error);
        return false;
    }
    *stamp = hashed;
    return true;
}

bool Document::open(const QString& path, QString* error)
{
    Project loaded;
    FileStamp stamp;
    if (!read(path, &loaded, &stamp, error))
        return false;
    adopt(std::move(loaded), path, stamp);
    return true;
}

bool Document::openInBackground(const QString& path, QString* error)
{
    // A plant of a million variables takes seconds to read: a thread of its own
    // reads it while the windows go on drawing themselves, and shows the
    // variables read so far.
    if (m_reading) {
        *error = tr("%1: another project is being read").arg(path);
        return false;
    }
    Project loaded;
    FileStamp stamp;
    bool done = false;
    std::size_t parts = 1;
    QEventLoop waiting;
    m_reading = true;
    m_arrived.clear();
    m_readShare = 0;
    emit readingChanged(true);
    const std::function<void()> hook = m_arrivalHook;
    const auto arrived = [this, &hook](std::vector<Variable>&& variables, std::size_t readTo, std::size_t size) {
        {
            const std::lock_guard<std::mutex> lock(m_pendingLock);
            if (m_pending.empty())
                m_pending = std::move(variables);
            else
                std::move(variables.begin(), variables.end(), std::back_inserter(m_pending));
            m_pendingShare = size ? double(readTo) / double(size) : 1.0;
        }
        if (hook)
            hook();
    };
    // The event loop looks for what the reader left, and whether it is done:
    // an event posted from the reader's thread grows the loop's queue there,
    // which ThreadSanitizer, not seeing Qt's own locks, takes for a race.
    std::atomic<bool> finished{false};
    QTimer polling;
    polling.setInterval(pollMilliseconds);
    connect(&polling, &QTimer::timeout, &waiting, [&] {
        const bool last = finished; // before the take: a run left before the end is taken now
        takeArrived();
        if (last)
            waiting.quit();
    });
    polling.start();
    // A std::thread, joined: the end of a QThread's wait and its destruction race
    // in Qt's own wait condition as ThreadSanitizer sees it.
    const std::size_t size = std::size_t(std::max<qint64>(QFileInfo(path).size(), 0));
    std::thread reader([&] {
        done = read(
            path, &loaded, &stamp, error,
            [&](std::vector<Variable>&& variables, std::size_t readTo) { arrived(std::move(variables), readTo, size); },
            &parts);
        finished = true;
    });
    waiting.exec();
    reader.join();
    polling.stop();
    m_reading = false;
    {
        const std::lock_guard<std::mutex> lock(m_pendingLock);
        m_pending = {}; // a run not taken yet: the project has it now, or it did not read
    }
    // The project in whole, or the one before as it was: nothing of a file
    // that did not read stays.
    m_arrivedWhole = done && parts > 1 && m_arrived.size() == loaded.variables().size();
    if (done)
        adopt(std::move(loaded), path, stamp);
    emit readingChanged(false);
    const bool letting = !m_letGo.empty();
    if (m_letGo.empty())
        m_letGo = std::move(m_arrived);
    else
        std::move(m_arrived.begin(), m_arrived.end(), std::back_inserter(m_letGo));
    m_arrived = {};
    if (!letting && !m_letGo.empty())
        QTimer::singleShot(0, this, &Document::letGoSome);
    m_arrivedWhole = false;
    m_readShare = 0;
    return done;
}

void Document::takeArrived()
{
    if (!m_reading)
        return; // after its read ended
    std::vector<Variable> run;
    double share = 0;
    {
        const std::lock_guard<std::mutex> lock(m_pendingLock);
        run.swap(m_pending);
        share = m_pendingShare;
    }
    if (run.empty())
        return;
    if (m_arrived.empty()) {
        // As many again as the share read so far promises: few moves of a million.
        m_arrived.reserve(std::size_t(double(run.size()) / std::max(share, 1e-3) * 1.05));
    }
    std::move(run.begin(), run.end(), std::back_inserter(m_arrived));
    run = {};
    m_readShare = share;
    emit variablesArrived();
}

void Document::letGoSome()
{
    constexpr std::size_t slice = 65536; // some 8 ms
    m_letGo.erase(m_letGo.end() - std::ptrdiff_t(std::min(slice, m_letGo.size())), m_letGo.end());
    if (m_letGo.empty())
        m_letGo = {};
    else
        QTimer::singleShot(0, this, &Document::letGoSome);
}

void Document::adopt(Project&& loaded, const QString& path, const FileStamp& stamp)
{
    // The page holds properties of the project it replaces.
    m_headless.reset();
    m_project = std::move(loaded);
    m_path = path;
    m_stamp = stamp;
    m_noticed = stamp;
    m_base.clear();
    m_blind.clear();
    m_conflicts.clear();
    forgetLogEdits();
    m_services->setProject(&m_project);
    m_steps.clear();
    watch();
    updateModified();
    emit projectChanged();
}

bool Document::reload(QString* error)
{
    Project loaded;
    FileStamp stamp;
    if (m_path.isEmpty() || !read(m_path, &loaded, &stamp, error))
        return false;
    m_headless.reset();
    m_project = std::move(loaded);
    m_stamp = stamp;
    m_noticed = stamp;
    m_base.clear();
    m_blind.clear();
    m_conflicts.clear();
    forgetLogEdits();
    m_services->setProject(&m_project);
    m_steps.setClean();
    watch();
    updateModified();
    emit variablesChanged();
    return true;
}

void Document::watch()
{
    // A save replaces the file, and the watch goes with the old one.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_path.isEmpty())
        m_watcher.addPath(m_path);
}

void Document::onFileChanged()
{
    watch();
    const FileStamp now = FileStamp::read(m_path);
    // Its own saves, and a change told of already, are not news.
    if (now.sameContent(m_stamp) || now.sameContent(m_noticed))
        return;
    m_noticed = now;
    emit changedOnDisk();
}

void Document::remember(const Variable& inFile)
{
    if (!m_base.contains(inFile.name))
        m_base.insert(inFile.name, inFile);
}

void Document::changedSince(const std::vector<Variable>& snapshot, const std::vector<Variable>& now,
                            std::vector<Variable>* before, std::vector<Variable>* after)
{
    // The steps change variables in place, never their number or order.
    Q_ASSERT(snapshot.size() == now.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!same(snapshot[i], now[i])) {
            before->push_back(snapshot[i]);
            after->push_back(now[i]);
        }
    }
}

void Document::putBack(const std::vector<Variable>& before)
{
    const QHash<QString, Variable*> index = byName(m_project.variables());
    for (const Variable& was : before) {
        if (Variable* v = index.value(was.name))
            *v = was;
        forgetIfSaved(was);
    }
}

void Document::forgetIfSaved(const Variable& now)
{
    const auto base = m_base.constFind(now.name);
    if (base != m_base.constEnd() && same(*base, now))
        m_base.remove(now.name);
}

bool Document::commit(const Variable& edited, QString* error, const QString& reason)
{
    Variable* variable = m_project.find(edited.name);
    if (!variable) {
        *error = tr("The variable %1 is no longer in the project.").arg(edited.name);
        return false;
    }
    if (same(*variable, edited))
        return true; // an untouched OK
    std::vector<Variable> before{*variable};
    *variable = edited;
    return finishStep(tr("properties of %1").arg(edited.name), std::move(before), {edited}, error, reason);
}

bool Document::finishStep(const QString& text, std::vector<Variable>&& before, std::vector<Variable>&& after,
                          QString* error, const QString& reason)
{
    if (after.empty())
        return true; // nothing to write, nothing to undo
    for (const Variable& was : before)
        remember(was);
    const QJsonArray entries = changeEntries(before, after, reason);
    logEntries({}, entries);
    const Saved saved = writeAsking(error);
    // With the file gone the change is all there is of it: it stays, unsaved.
    if (saved == Saved::Failed && QFileInfo::exists(m_path)) {
        putBack(before);
        logEntries(entries, {});
        updateModified();
        return false;
    }
    emit variablesChanged();
    if (m_offersUndo)
        m_steps.push(new VariablesStep(this, text, std::move(before), std::move(after), entries));
    updateModified();
    return saved != Saved::Failed;
}

bool Document::finishBlind(const QStringList& changed, QString* error)
{
    if (changed.isEmpty())
        return true;
    m_blind += QSet<QString>(changed.cbegin(), changed.cend());
    const Saved saved = writeAsking(error);
    if (saved == Saved::Failed) {
        if (QFileInfo::exists(m_path))
            putBackFromFile();
        updateModified();
        emit variablesChanged();
        return false;
    }
    updateModified();
    emit variablesChanged();
    return true;
}

bool Document::putBackFromFile()
{
    Project saved;
    FileStamp stamp;
    QString ignored;
    if (m_path.isEmpty() || !read(m_path, &saved, &stamp, &ignored))
        return false;
    m_headless.reset();
    m_project = std::move(saved);
    m_services->setProject(&m_project);
    m_stamp = stamp;
    m_base.clear();
    m_blind.clear();
    m_conflicts.clear();
    forgetLogEdits();
    return true;
}

Document::Saved Document::writeAsking(QString* error)
{
    Saved saved = write(error, {});
    if (saved != Saved::Conflicts || !m_resolver)
        return saved;
    Choices choices;
    if (!m_resolver(m_conflicts, &choices)) {
        error->clear(); // put off by the user, who knows
        return saved;
    }
    error->clear();
    saved = write(error, choices);
    return saved;
}

bool Document::save(QString* error, const Choices& choices)
{
    const Saved saved = choices.isEmpty() ? writeAsking(error) : write(error, choices);
    if (saved == Saved::Written || saved == Saved::Unchanged)
        m_steps.setClean();
    updateModified();
    return saved == Saved::Written || saved == Saved::Unchanged;
}

Document::Saved Document::write(QString* error, const Choices& choices)
{
    if (m_path.isEmpty())
        return Saved::Unchanged; // the changes stay in memory
    if (m_base.isEmpty() && m_blind.isEmpty() && !logEdited())
        return Saved::Unchanged;
    FileStamp now = FileStamp::read(m_path);
    Project merged;
    bool adopting = false;
    bool differs = !now.isValid(); // a file gone is written anew
    if (now.isValid() && now != m_stamp && !now.sameContent(m_stamp)) {
        // Changed on disk since: the user's changed variables go over what the file has now.
        QByteArray bytes;
        now = FileStamp::read(m_path, &bytes);
        QString why;
        if (!now.isValid() || !ProjectFile::parse(merged, bytes, &why)) {
            *error = tr("%1: %2").arg(m_path, why);
            return Saved::Failed;
        }
        bytes.clear();
        const QHash<QString, Variable*> files = byName(merged.variables());
        const QHash<QString, Variable*> mines = byName(m_project.variables());
        QVector<Conflict> conflicts;
        for (auto it = m_base.cbegin(); it != m_base.cend(); ++it) {
            const Variable* mine = mines.value(it.key());
            Variable* file = files.value(it.key());
            if (!mine)
                continue;
            if (file && same(*file, *mine))
                continue;
            const bool fileChanged = !file || !same(*file, it.value());
            const auto choice = choices.constFind(it.key());
            if (fileChanged && choice == choices.cend()) {
                conflicts.append(conflictOf(*mine, file));
                continue;
            }
            if (fileChanged && !*choice)
                continue; // the file's
            differs = true;
            if (file)
                *file = *mine;
            else
                merged.variables().push_back(*mine);
        }
        // Kept without what the file had of them, they go over it as they are.
        for (const QString& name : qAsConst(m_blind)) {
            Variable* file = files.value(name);
            const Variable* mine = mines.value(name);
            if (!mine || (file && same(*file, *mine)))
                continue;
            differs = true;
            if (file)
                *file = *mine;
            else
                merged.variables().push_back(*mine);
        }
        if (!conflicts.isEmpty()) {
            m_conflicts = conflicts;
            *error = tr("%n variable(s) changed both here and in the file since it was read: %1. Nothing was "
                        "written.",
                        nullptr, int(conflicts.size()))
                         .arg([&conflicts] {
                             QStringList names;
                             for (const Conflict& c : conflicts)
                                 names << c.variable;
                             return names.join(QLatin1String(", "));
                         }());
            return Saved::Conflicts;
        }
        if (logEdited()) {
            // The file's log as it is now, with this document's entries.
            const QString key = QLatin1String(ChangeLog::entriesKey);
            const QJsonArray log = ChangeLog::edited(merged.root().value(key).toArray(), m_logRemoved, m_logAdded);
            const bool kept = !log.isEmpty() || (m_logInFile && merged.root().contains(key));
            merged.setRootMember(key, kept ? QJsonValue(log) : QJsonValue(QJsonValue::Undefined));
            differs = true;
        }
        adopting = true;
    } else if (now.isValid()) {
        differs = !m_blind.isEmpty() || logEdited();
        const QHash<QString, Variable*> mines = byName(m_project.variables());
        for (auto it = m_base.cbegin(); it != m_base.cend() && !differs; ++it) {
            const Variable* mine = mines.value(it.key());
            differs = mine && !same(*mine, it.value());
        }
    }
    if (differs && !ProjectFile::save(adopting ? merged : m_project, m_path, error))
        return Saved::Failed;
    if (adopting) {
        // The page holds properties of the project it replaces.
        m_headless.reset();
        m_project = std::move(merged);
        m_services->setProject(&m_project);
    }
    m_stamp = differs ? FileStamp::read(m_path) : now;
    m_noticed = m_stamp;
    m_base.clear();
    m_blind.clear();
    m_conflicts.clear();
    m_logAdded = QJsonArray();
    m_logRemoved = QJsonArray();
    watch();
    return differs ? Saved::Written : Saved::Unchanged;
}

Document::Replaced Document::replace(const QString& step, const std::vector<Variable>& to,
                                     const std::vector<Variable>& expected, const QJsonArray& removing,
                                     const QJsonArray& adding)
{
    const QHash<QString, Variable*> index = byName(m_project.variables());
    for (const Variable& v : expected) {
        const Variable* now = index.value(v.name);
        if (!now || !same(*now, v)) {
            failStep(tr("\"%1\" cannot be undone as it was: %2 changed since.").arg(step, v.name));
            return Replaced::Refused;
        }
    }
    if (!m_path.isEmpty()) {
        QByteArray bytes;
        const FileStamp now = FileStamp::read(m_path, &bytes);
        Project file;
        QString ignored;
        if (now.isValid() && !now.sameContent(m_stamp) && ProjectFile::parse(file, bytes, &ignored)) {
            const QHash<QString, Variable*> files = byName(file.variables());
            for (const Variable& v : expected) {
                // What the file had of it when this document last read or wrote it.
                const Variable known = m_base.value(v.name, v);
                const Variable* onDisk = files.value(v.name);
                if (!onDisk || !same(*onDisk, known)) {
                    failStep(tr("\"%1\" cannot be undone as it was: %2 changed on disk since.").arg(step, v.name));
                    return Replaced::Refused;
                }
            }
        }
    }
    for (std::size_t i = 0; i < to.size(); ++i) {
        remember(expected[i]);
        *index.value(to[i].name) = to[i];
        forgetIfSaved(to[i]);
    }
    logEntries(removing, adding);
    QString error;
    const Saved saved = writeAsking(&error);
    emit variablesChanged();
    if (saved == Saved::Failed) {
        failStep(error);
        return Replaced::Unsaved;
    }
    return Replaced::Done;
}

void Document::failStep(const QString& message)
{
    if (m_failure)
        *m_failure = message;
    else
        emit stepFailed(message);
}

bool Document::undo(QString* error)
{
    if (!m_steps.canUndo())
        return false;
    error->clear();
    m_failure = error;
    m_steps.undo();
    m_failure = nullptr;
    return error->isEmpty();
}

bool Document::redo(QString* error)
{
    if (!m_steps.canRedo())
        return false;
    error->clear();
    m_failure = error;
    m_steps.redo();
    m_failure = nullptr;
    return error->isEmpty();
}

AlarmTransfer::Applied Document::applyAlarmSettings(const QString& source, const QStringList& targets, QString* error,
                                                    const AlarmTransfer::Progress& progress)
{
    // The copy shares each variable's data until the apply changes it: what it
    // keeps then is what the step takes back to. Without undo the file is what
    // a cancel goes back to, and nothing old is kept beside the new.
    // The log needs the variables as they were too.
    const bool keeps = m_offersUndo || m_path.isEmpty() || changeLog().on;
    std::vector<Variable> snapshot;
    if (keeps)
        snapshot = m_project.variables();
    AlarmTransfer::Applied applied = transfer().apply(m_project, source, targets, progress);
    if (applied.cancelled) {
        if (keeps) {
            m_project.variables() = snapshot;
        } else if (!putBackFromFile()) {
            m_blind += QSet<QString>(applied.changed.cbegin(), applied.changed.cend());
            updateModified();
        }
        emit variablesChanged();
        return applied;
    }
    bool done = false;
    if (keeps) {
        std::vector<Variable> before;
        std::vector<Variable> after;
        changedSince(snapshot, m_project.variables(), &before, &after);
        snapshot.clear();
        done = finishStep(tr("apply alarm settings"), std::move(before), std::move(after), error,
                          tr("applied from %1").arg(source));
    } else if (applied.leftAsTheyWere == applied.changed.size()) {
        done = true; // nothing to write
    } else {
        done = finishBlind(applied.changed, error);
    }
    if (!done)
        return AlarmTransfer::Applied{{}, applied.skipped};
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
    // As for an apply: the copy costs only what the import changes.
    const bool keeps = m_offersUndo || m_path.isEmpty() || changeLog().on;
    std::vector<Variable> snapshot;
    if (keeps)
        snapshot = m_project.variables();
    AlarmTransfer::Imported report;
    if (!transfer().applyCsv(m_project, &file, error, progress, &report)) {
        if (!error->isEmpty())
            *error = tr("%1: %2").arg(path, *error);
        if (!report.changed.isEmpty()) {
            if (keeps) {
                m_project.variables() = std::move(snapshot);
            } else if (!putBackFromFile()) {
                // What is left in memory is the changed project, not the file.
                m_blind += QSet<QString>(report.changed.cbegin(), report.changed.cend());
                updateModified();
            }
            emit variablesChanged();
        }
        return false;
    }
    if (imported)
        *imported = report;
    if (!keeps)
        return finishBlind(report.changed, error);
    std::vector<Variable> before;
    std::vector<Variable> after;
    changedSince(snapshot, m_project.variables(), &before, &after);
    snapshot.clear();
    return finishStep(tr("CSV import"), std::move(before), std::move(after), error,
                      tr("imported from %1").arg(QFileInfo(path).fileName()));
}

QJsonArray Document::changeEntries(const std::vector<Variable>& before, const std::vector<Variable>& after,
                                   const QString& reason)
{
    if (!changeLog().on)
        return QJsonArray();
    return ChangeLog::entries(m_project, before, after, page(), reason);
}

void Document::logEntries(const QJsonArray& removed, const QJsonArray& added)
{
    if (removed.isEmpty() && added.isEmpty())
        return;
    const QString key = QLatin1String(ChangeLog::entriesKey);
    const QJsonArray log = ChangeLog::edited(m_project.root().value(key).toArray(), removed, added);
    // A file that had no log gets none back when its last entry goes.
    const bool kept = !log.isEmpty() || m_logInFile;
    m_project.setRootMember(key, kept ? QJsonValue(log) : QJsonValue(QJsonValue::Undefined));
    // An entry added and removed before a save is no edit of the file.
    const auto cancel = [](QJsonArray* from, const QJsonValue& entry) {
        for (int i = from->size() - 1; i >= 0; --i) {
            if (from->at(i) == entry) {
                from->removeAt(i);
                return true;
            }
        }
        return false;
    };
    for (const QJsonValue& entry : removed)
        if (!cancel(&m_logAdded, entry))
            m_logRemoved.append(entry);
    for (const QJsonValue& entry : added)
        if (!cancel(&m_logRemoved, entry))
            m_logAdded.append(entry);
}

void Document::forgetLogEdits()
{
    m_logAdded = QJsonArray();
    m_logRemoved = QJsonArray();
    m_logInFile = m_project.root().contains(QLatin1String(ChangeLog::entriesKey));
}

void Document::updateModified()
{
    const bool modified =
        !m_steps.isClean() || !m_base.isEmpty() || !m_blind.isEmpty() || !m_conflicts.isEmpty() || logEdited();
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

} // namespace vel::host
