#include "document/FileStamp.h"

#include "projectfile/Parallel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace vel::host {
namespace {

constexpr int digestBytes = 20; // SHA-1's

QByteArray chunkHash(const char* bytes, std::size_t size)
{
    return QCryptographicHash::hash(QByteArray::fromRawData(bytes, int(size)), QCryptographicHash::Sha1);
}

} // namespace

QByteArray FileStamp::hashOf(const char* bytes, std::size_t size)
{
    const std::size_t chunks = (size + chunkBytes - 1) / chunkBytes;
    QByteArray digests(int(chunks) * digestBytes, Qt::Uninitialized);
    inParallel(chunks, 4, [&](std::size_t first, std::size_t last) {
        for (std::size_t k = first; k < last; ++k) {
            const std::size_t at = k * chunkBytes;
            const QByteArray digest = chunkHash(bytes + at, std::min(chunkBytes, size - at));
            std::copy(digest.begin(), digest.end(), digests.data() + k * digestBytes);
        }
    });
    return chunkHash(digests.constData(), std::size_t(digests.size()));
}

FileStamp FileStamp::of(const QString& path, const QByteArray& bytes)
{
    return of(path, bytes.constData(), std::size_t(bytes.size()));
}

FileStamp FileStamp::of(const QString& path, const char* bytes, std::size_t size)
{
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.m_valid = true;
    stamp.m_size = qint64(size);
    stamp.m_modified = info.lastModified();
    stamp.m_hash = hashOf(bytes, size);
    return stamp;
}

FileStamp FileStamp::read(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileStamp();
    if (bytes) {
        *bytes = file.readAll();
        return of(path, *bytes);
    }
    // Read in rounds of a few chunks, each round's hashed side by side, the
    // same hash as of the bytes whole: a mapping of the whole file would count
    // in the process's memory beside the project (a gigabyte at a million variables).
    const qint64 roundBytes = std::min(qint64(roundChunks * chunkBytes), std::max(file.size(), qint64(1)));
    QByteArray round(int(roundBytes), Qt::Uninitialized);
    QByteArray digests;
    qint64 total = 0;
    for (bool end = false; !end;) {
        qint64 filled = 0;
        while (filled < round.size()) { // whole chunks but at the end, or the cuts would move
            const qint64 got = file.read(round.data() + filled, round.size() - filled);
            if (got < 0)
                return FileStamp();
            if (got == 0) {
                end = true;
                break;
            }
            filled += got;
        }
        const std::size_t size = std::size_t(filled);
        const std::size_t chunks = (size + chunkBytes - 1) / chunkBytes;
        std::vector<QByteArray> hashes(chunks);
        inParallel(chunks, 1, [&](std::size_t first, std::size_t last) {
            for (std::size_t k = first; k < last; ++k)
                hashes[k] = chunkHash(round.constData() + k * chunkBytes, std::min(chunkBytes, size - k * chunkBytes));
        });
        for (const QByteArray& hash : hashes)
            digests += hash;
        total += filled;
    }
    FileStamp stamp;
    stamp.m_valid = true;
    stamp.m_size = total;
    stamp.m_modified = QFileInfo(file).lastModified();
    stamp.m_hash = chunkHash(digests.constData(), std::size_t(digests.size()));
    return stamp;
}

} // namespace vel::host
