#pragma once

#include "projectfile/SavingDevice.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>

namespace vel::host {

class MappedFile;

// What tells a file's versions apart: its size, its time of change and a hash
// of its bytes (a time alone misses a change within its resolution).
class FileStamp
{
public:
    FileStamp() = default;
    // Of the bytes just read from path.
    static FileStamp of(const QString& path, const QByteArray& bytes);
    static FileStamp of(const QString& path, const char* bytes, std::size_t size);
    // Of a file being read, giving back each chunk's pages once hashed.
    static FileStamp of(const QString& path, const MappedFile& file);
    // Reads path; a stamp that is not valid when it cannot be read. Right after
    // a save of this process the hash is the one of the bytes it wrote (see
    // SavingDevice::takeWritten) and path is not read again.
    static FileStamp read(const QString& path, QByteArray* bytes = nullptr);

    bool isValid() const { return m_valid; }
    // The same bytes: a new time alone (a touch, a copy) is no change to merge or tell of.
    bool sameContent(const FileStamp& other) const
    {
        return m_valid == other.m_valid && m_size == other.m_size && m_hash == other.m_hash;
    }
    friend bool operator==(const FileStamp& a, const FileStamp& b)
    {
        return a.m_valid == b.m_valid && a.m_size == b.m_size && a.m_modified == b.m_modified && a.m_hash == b.m_hash;
    }
    friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }

    // The hash: of each run of chunkBytes on its own (ChunkHash), side by
    // side on the cores, then SHA-1 of those in order. One hash over a 1.6 GB
    // file took 2.9 s.
    static QByteArray hashOf(const char* bytes, std::size_t size, const MappedFile* file = nullptr);
    static constexpr std::size_t chunkBytes = StreamHash::chunkBytes;
    // A file is read for its hash in pieces of this many bytes.
    static constexpr std::size_t pieceBytes = StreamHash::pieceBytes;

private:
    // A valid stamp.
    FileStamp(qint64 size, const QDateTime& modified, const QByteArray& hash)
        : m_valid(true)
        , m_size(size)
        , m_modified(modified)
        , m_hash(hash)
    {
    }

    bool m_valid = false;
    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_hash;
};

} // namespace vel::host
