#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace vel::host {

// The hash of one chunk of a file's stamp, of bytes as they come: xxHash's
// 64 bits, some 0.3 instructions a byte where SHA-1 took 22 (three passes over
// the file were a quarter of an import). It tells a file's versions apart, not
// a forger's.
class ChunkHash
{
public:
    ChunkHash();
    void add(const char* bytes, std::size_t size);
    // Of every byte added (eight bytes); the hash goes on as if nothing was asked.
    QByteArray result() const;
    static constexpr int resultBytes = 8;

private:
    // XXH64's state, kept in place and opaque so that xxHash's header (and its
    // macros and inline symbols) stays in SavingDevice.cpp; its size is checked there.
    alignas(8) unsigned char m_state[88];
};

// The hash of a file's stamp (see FileStamp::hashOf) of bytes as they come: of
// each run of chunkBytes on its own, then of those runs' hashes in order. From
// the second piece on the hashing goes on a thread of its own beside the one
// that adds (on that one when no thread is to be had).
class StreamHash
{
public:
    static constexpr std::size_t chunkBytes = std::size_t(1) << 23;
    static constexpr std::size_t pieceBytes = std::size_t(1) << 20;

    StreamHash();
    ~StreamHash();
    StreamHash(const StreamHash&) = delete;
    StreamHash& operator=(const StreamHash&) = delete;

    void add(const char* bytes, std::size_t size);
    // Of every byte added; nothing may be added after.
    QByteArray result();
    std::size_t size() const { return m_size; }
    // The chunks' hashes in order, hashed once more (SHA-1): the last step of
    // this and of FileStamp's, so that both give the same stamp of one text.
    static QByteArray ofChunkHashes(const QByteArray& hashes);

private:
    struct Work;
    std::unique_ptr<Work> m_work;
    std::size_t m_size = 0;
};

// Where a project's new text goes on its way to the file: compared with the
// file's text first, and written (through a QSaveFile, atomically) only from
// the first difference on, so that a save that changes nothing leaves the
// file alone, its bytes and its time. The new file keeps the old one's mode
// and owner where the user may set them.
class SavingDevice : public QIODevice
{
public:
    explicit SavingDevice(const QString& path);

    // After the last write: true when the file holds the text now (written or
    // as it was); else false with the system's message and the file's name.
    bool commit(QString* error);
    // Whether commit left the file as it was.
    bool unchanged() const { return m_unchanged; }

    // What the last save to a path left there, its bytes hashed on their way
    // out, with the file's size and time of change just after.
    struct Written
    {
        QByteArray hash;
        qint64 size = -1;
        QDateTime modified;
        QDateTime changed; // of its metadata: a write or rename since moves it
        unsigned long long device = 0, inode = 0; // which file it is, where the system tells
    };
    // The last save's to path while the file is still the one it wrote; once,
    // so that any later stamp reads the file itself. A failed save leaves none.
    static std::optional<Written> takeWritten(const QString& path);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool startSaving();
    bool saveWrite(const char* data, qint64 size);
    QString systemError(int code) const;
    void remember();

    QString m_path;
    QFile m_old;
    const char* m_oldText = nullptr;
    std::size_t m_oldSize = 0;
    std::size_t m_same = 0; // bytes so far equal to the old text's
    QSaveFile m_save;
    StreamHash m_hash; // of every byte of the new text
    bool m_saving = false;
    bool m_unchanged = false;
    int m_errno = 0; // of the first failure the system told
    QString m_error;
};

} // namespace vel::host
