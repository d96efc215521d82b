#include "projectfile/SavingDevice.h"

// Header only: the Windows build has no library of it.
#define XXH_INLINE_ALL
#include <xxhash.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vel::host {
namespace {

XXH64_state_t* stateIn(unsigned char* bytes)
{
    return std::launder(reinterpret_cast<XXH64_state_t*>(bytes));
}

const XXH64_state_t* stateIn(const unsigned char* bytes)
{
    return std::launder(reinterpret_cast<const XXH64_state_t*>(bytes));
}

} // namespace

ChunkHash::ChunkHash()
{
    static_assert(sizeof(m_state) >= sizeof(XXH64_state_t) && alignof(ChunkHash) >= alignof(XXH64_state_t),
                  "ChunkHash's room for XXH64's state is too small");
    static_assert(std::is_trivially_copyable_v<XXH64_state_t>, "a ChunkHash is copied byte by byte");
    XXH64_reset(new (m_state) XXH64_state_t, 0);
}

void ChunkHash::add(const char* bytes, std::size_t size)
{
    XXH64_update(stateIn(m_state), bytes, size);
}

QByteArray ChunkHash::result() const
{
    XXH64_canonical_t canonical; // the same bytes on every machine
    XXH64_canonicalFromHash(&canonical, XXH64_digest(stateIn(m_state)));
    return QByteArray(reinterpret_cast<const char*>(canonical.digest), resultBytes);
}

struct StreamHash::Work
{
    // The hashing side: the chunk so far and the hashes of those before.
    ChunkHash chunk;
    std::size_t inChunk = 0;
    QByteArray digests;

    void hash(const char* bytes, std::size_t size)
    {
        while (size > 0) {
            const std::size_t take = std::min(size, chunkBytes - inChunk);
            chunk.add(bytes, take);
            inChunk += take;
            bytes += take;
            size -= take;
            if (inChunk == chunkBytes)
                endChunk();
        }
    }
    void endChunk()
    {
        digests += chunk.result();
        chunk = ChunkHash();
        inChunk = 0;
    }

    // Pieces copied on the adding side, a few at most, for the thread.
    QByteArray filling;
    std::deque<QByteArray> pieces;
    static constexpr std::size_t mostPieces = 4;
    bool ended = false;
    bool failed = false;
    std::mutex lock;
    std::condition_variable moved;
    std::thread thread;

    void run()
    {
        for (;;) {
            QByteArray piece;
            {
                std::unique_lock<std::mutex> held(lock);
                moved.wait(held, [this] { return !pieces.empty() || ended; });
                if (pieces.empty())
                    return;
                piece = std::move(pieces.front());
                pieces.pop_front();
            }
            moved.notify_all();
            try {
                hash(piece.constData(), std::size_t(piece.size()));
            } catch (...) { // no memory: no hash, and the stamp is read from the file
                std::lock_guard<std::mutex> held(lock);
                failed = true;
            }
        }
    }
    void hand(QByteArray&& piece)
    {
        {
            std::unique_lock<std::mutex> held(lock);
            moved.wait(held, [this] { return pieces.size() < mostPieces; });
            pieces.push_back(std::move(piece));
        }
        moved.notify_all();
    }
    void stop()
    {
        if (!thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> held(lock);
            ended = true;
        }
        moved.notify_all();
        thread.join();
    }
};

StreamHash::StreamHash()
    : m_work(new Work)
{
}

StreamHash::~StreamHash()
{
    m_work->stop();
}

void StreamHash::add(const char* bytes, std::size_t size)
{
    Work& w = *m_work;
    m_size += size;
    while (size > 0) {
        if (w.filling.isEmpty())
            w.filling.reserve(int(pieceBytes));
        const std::size_t take = std::min(size, pieceBytes - std::size_t(w.filling.size()));
        w.filling.append(bytes, int(take));
        bytes += take;
        size -= take;
        if (std::size_t(w.filling.size()) < pieceBytes)
            break;
        if (!w.thread.joinable() && !w.ended) {
            try {
                w.thread = std::thread([&w] { w.run(); });
            } catch (const std::system_error&) {
                w.ended = true; // no thread to be had: hashed here
            }
        }
        if (w.thread.joinable()) {
            w.hand(std::move(w.filling));
        } else {
            w.hash(w.filling.constData(), std::size_t(w.filling.size()));
        }
        w.filling = QByteArray();
    }
}

QByteArray StreamHash::result()
{
    Work& w = *m_work;
    w.stop();
    if (w.failed)
        return QByteArray();
    w.hash(w.filling.constData(), std::size_t(w.filling.size()));
    w.filling = QByteArray();
    if (w.inChunk > 0)
        w.endChunk();
    return ofChunkHashes(w.digests);
}

QByteArray StreamHash::ofChunkHashes(const QByteArray& hashes)
{
    return QCryptographicHash::hash(hashes, QCryptographicHash::Sha1);
}

namespace {

std::mutex writtenLock;

QHash<QString, SavingDevice::Written>& writtenFiles()
{
    static QHash<QString, SavingDevice::Written> files;
    return files;
}

QString writtenKey(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

// The file path names now, as far as Qt's times (milliseconds) and the system tell it.
SavingDevice::Written fileAt(const QString& path)
{
    SavingDevice::Written now;
    const QFileInfo info(path);
    if (!info.isFile())
        return now;
    now.size = info.size();
    now.modified = info.lastModified();
    now.changed = info.metadataChangeTime();
#ifdef _WIN32
    // The volume and the file's index: another file put in its place within the
    // times' resolution (and with its creation time tunnelled) differs there.
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(native.utf16()), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        BY_HANDLE_FILE_INFORMATION status;
        if (GetFileInformationByHandle(file, &status)) {
            now.device = status.dwVolumeSerialNumber;
            now.inode = (static_cast<unsigned long long>(status.nFileIndexHigh) << 32) | status.nFileIndexLow;
        }
        CloseHandle(file);
    }
#else
    struct stat status;
    if (stat(QFile::encodeName(path).constData(), &status) == 0) {
        now.device = static_cast<unsigned long long>(status.st_dev);
        now.inode = static_cast<unsigned long long>(status.st_ino);
    }
#endif
    return now;
}

} // namespace

std::optional<SavingDevice::Written> SavingDevice::takeWritten(const QString& path)
{
    const QString key = writtenKey(path);
    Written written;
    {
        std::lock_guard<std::mutex> held(writtenLock);
        const auto found = writtenFiles().find(key);
        if (found == writtenFiles().end())
            return std::nullopt;
        written = *found;
        writtenFiles().erase(found);
    }
    const Written now = fileAt(path);
    if (now.inode == 0 && now.device == 0)
        return std::nullopt; // which file it is untold: only its bytes tell
    if (now.size != written.size || now.modified != written.modified || now.changed != written.changed
        || now.device != written.device || now.inode != written.inode)
        return std::nullopt;
    return written;
}

void SavingDevice::remember()
{
    Written written = fileAt(m_path);
    written.hash = m_hash.result();
    if (written.hash.isEmpty() || written.size != qint64(m_hash.size()))
        return;
    std::lock_guard<std::mutex> held(writtenLock);
    writtenFiles().insert(writtenKey(m_path), written);
}

SavingDevice::SavingDevice(const QString& path)
    : m_path(path)
    , m_old(path)
    , m_save(path)
{
    {
        // A save started anew: what an earlier one wrote may be replaced or gone.
        std::lock_guard<std::mutex> held(writtenLock);
        writtenFiles().remove(writtenKey(path));
    }
    if (m_old.open(QIODevice::ReadOnly) && m_old.size() > 0) {
        if (const uchar* mapped = m_old.map(0, m_old.size())) {
            m_oldText = reinterpret_cast<const char*>(mapped);
            m_oldSize = std::size_t(m_old.size());
        }
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

QString SavingDevice::systemError(int code) const
{
    return QString::fromLocal8Bit(std::strerror(code));
}

bool SavingDevice::startSaving()
{
    m_saving = true;
    errno = 0;
    if (!m_save.open(QIODevice::WriteOnly)) {
        m_errno = errno;
        m_error = m_save.errorString();
        return false;
    }
    // What was the same so far goes out first.
    return m_same == 0 || saveWrite(m_oldText, qint64(m_same));
}

bool SavingDevice::saveWrite(const char* data, qint64 size)
{
    if (!m_error.isEmpty())
        return false;
    errno = 0;
    if (m_save.write(data, size) != size) {
        m_errno = errno;
        m_error = m_save.errorString();
        return false;
    }
    return true;
}

qint64 SavingDevice::writeData(const char* data, qint64 size)
{
    m_hash.add(data, std::size_t(size));
    if (!m_saving) {
        const std::size_t n = std::size_t(size);
        if (m_oldText && m_same + n <= m_oldSize && std::memcmp(m_oldText + m_same, data, n) == 0) {
            m_same += n;
            return size;
        }
        if (m_oldText) { // the part that is still the same, to where they differ
            std::size_t k = 0;
            while (k < n && m_same + k < m_oldSize && m_oldText[m_same + k] == data[k])
                ++k;
            m_same += k;
            data += k;
            size -= qint64(k);
        }
        if (!startSaving())
            return -1;
    }
    return saveWrite(data, size) ? qint64(size + 0) : -1;
}

bool SavingDevice::commit(QString* error)
{
    m_unchanged = false;
    if (!m_saving && m_error.isEmpty()) {
        if (m_oldText && m_same == m_oldSize) {
            m_unchanged = true;
            remember();
            return true;
        }
        startSaving(); // shorter than the old text: its end is what differs
    }
#ifndef _WIN32
    // The new file is the old one's: its owner where the user may set it (a
    // change of owner clears the set-id bits: the mode after it), and its mode.
    struct stat old;
    if (m_error.isEmpty() && stat(QFile::encodeName(m_path).constData(), &old) == 0) {
        const int handle = m_save.handle();
        if ((fchown(handle, old.st_uid, old.st_gid) != 0 && errno != EPERM) || fchmod(handle, old.st_mode & 07777) != 0) {
            m_errno = errno;
            m_error = systemError(errno);
        }
    }
#endif
    // A file open or mapped cannot be replaced on Windows.
    if (m_oldText)
        m_old.unmap(reinterpret_cast<uchar*>(const_cast<char*>(m_oldText)));
    m_oldText = nullptr;
    m_old.close();
    if (m_error.isEmpty()) {
        errno = 0;
        if (m_save.commit()) {
            remember();
            return true;
        }
        m_errno = errno;
        m_error = m_save.errorString();
    } else {
        m_save.cancelWriting();
        m_save.commit(); // only removes the temporary file
    }
    // Qt's message is often "Unknown error" where the system said more.
    const QString message = m_errno != 0 ? systemError(m_errno) : m_error;
    *error = QCoreApplication::translate("vel::host::ProjectFile", "%1: %2").arg(m_path, message);
    return false;
}

} // namespace vel::host
