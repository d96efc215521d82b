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
    // Mapped, not read: a project of a million variables is over a gigabyte.
    const qint64 size = file.size();
    if (const uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
        FileStamp stamp = of(path, reinterpret_cast<const char*>(mapped), std::size_t(size));
        file.unmap(const_cast<uchar*>(mapped));
        return stamp;
    }
    // A file that cannot be mapped, in chunks as they come.
    QByteArray digests;
    qint64 total = 0;
    for (;;) {
        const QByteArray chunk = file.read(qint64(chunkBytes));
        if (file.error() != QFileDevice::NoError)
            return FileStamp();
        if (chunk.isEmpty())
            break;
        total += chunk.size();
        digests += chunkHash(chunk.constData(), std::size_t(chunk.size()));
    }
    FileStamp stamp;
    stamp.m_valid = true;
    stamp.m_size = total;
    stamp.m_modified = QFileInfo(file).lastModified();
    stamp.m_hash = chunkHash(digests.constData(), std::size_t(digests.size()));
    return stamp;
}

} // namespace vel::host
