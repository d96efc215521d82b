/*
 * Builds the stamps by which the document tells one content of a file from another. Bytes in
 * memory or in a mapping go through hashOf(), while read() takes over the stamp of a save just
 * made, hashes the bytes it hands to its caller, or streams the file in parallel. Both ways of
 * hashing cut the data at multiples of chunkBytes and combine the chunk digests in file order, so
 * their results can be compared. A file that cannot be opened or read gives a stamp that is not
 * valid.
 */
#include "document/FileStamp.h"

#include "project/Parallel.h"
#include "projectfile/MappedFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <vector>

namespace vel::host {
namespace {

constexpr int digestBytes = ChunkHash::resultBytes;

QByteArray chunkHash(const char* bytes, std::size_t size)
{
    ChunkHash hash;
    hash.add(bytes, size);
    return hash.result();
}

} // namespace

QByteArray FileStamp::hashOf(const char* bytes, std::size_t size, const MappedFile* file)
{
    // Rounded up, so the last chunk may be short: chunkBytes + 1 bytes make two chunks, the second
    // of one byte, and an empty input makes none.
    const std::size_t chunks = (size + chunkBytes - 1) / chunkBytes;
    // May start uninitialized because each chunk fills its own slot of digestBytes; the slots do
    // not overlap, so the threads need no lock.
    QByteArray digests(int(chunks) * digestBytes, Qt::Uninitialized);
    inParallel(chunks, 4, [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k) {
            const std::size_t at = k * chunkBytes;
            const std::size_t length = std::min(chunkBytes, size - at);
            const QByteArray digest = chunkHash(bytes + at, length);
            if (file)
                file->release(at, at + length);
            std::copy(digest.begin(), digest.end(), digests.data() + k * digestBytes);
        }
    });
    return StreamHash::ofChunkHashes(digests);
}

FileStamp FileStamp::of(const QString& path, const QByteArray& bytes)
{
    return of(path, bytes.constData(), std::size_t(bytes.size()));
}

FileStamp FileStamp::of(const QString& path, const char* bytes, std::size_t size)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    return FileStamp(qint64(size), modified, hashOf(bytes, size));
}

FileStamp FileStamp::of(const QString& path, const MappedFile& file)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    return FileStamp(qint64(file.size()), modified, hashOf(file.data(), file.size(), &file));
}

FileStamp FileStamp::read(const QString& path, QByteArray* bytes)
{
    // A caller that wants the bytes gets a real read even after a save, so that the stamp
    // describes exactly the bytes handed over.
    const std::optional<SavingDevice::Written> written = SavingDevice::takeWritten(path);
    if (written && !bytes)
        return FileStamp(written->size, written->modified, written->hash);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileStamp();
    if (bytes) {
        *bytes = file.readAll();
        return of(path, *bytes);
    }
    // Each chunk read and hashed by the core that takes it, a small piece at a
    // time: the same hash as of the bytes whole, without the file in memory (a
    // mapping or a buffer of it counted in the process's peak beside the project).
    const qint64 size = file.size();
    const std::size_t chunks = std::size_t((size + qint64(chunkBytes) - 1) / qint64(chunkBytes));
    std::vector<QByteArray> hashes(chunks);
    // Bytes really read of each chunk; their sum, not the size asked for at the start, goes into
    // the stamp, so a file cut short meanwhile gets a different size.
    std::vector<qint64> got(chunks, 0);
    std::atomic<bool> failed{false};
    inParallel(chunks, 1, [&](std::size_t first, std::size_t last) {
        // A file object for each range: a shared one has a single position, which the threads
        // would move under each other.
        QFile part(path);
        if (!part.open(QIODevice::ReadOnly)) {
            failed = true;
            return;
        }
        QByteArray piece(int(pieceBytes), Qt::Uninitialized);
        for (std::size_t k = first; k < last && !failed; ++k) {
            const qint64 at = qint64(k) * qint64(chunkBytes);
            qint64 left = std::min(qint64(chunkBytes), size - at);
            ChunkHash hash;
            if (!part.seek(at)) {
                failed = true;
                return;
            }
            while (left > 0) {
                const qint64 read = part.read(piece.data(), std::min(left, qint64(piece.size())));
                if (read < 0) {
                    failed = true;
                    return;
                }
                if (read == 0)
                    break; // cut short since: what there is tells it changed
                hash.add(piece.constData(), std::size_t(read));
                got[k] += read;
                left -= read;
            }
            hashes[k] = hash.result();
        }
    });
    if (failed)
        return FileStamp();
    QByteArray digests;
    qint64 total = 0;
    // Joined by chunk index, not in the order the threads finished, since the final hash depends
    // on the order.
    for (std::size_t k = 0; k < chunks; ++k) {
        digests += hashes[k];
        total += got[k];
    }
    const QDateTime modified = QFileInfo(file).lastModified();
    return FileStamp(total, modified, StreamHash::ofChunkHashes(digests));
}

} // namespace vel::host
