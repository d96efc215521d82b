#include "document/FileStamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace vel::host {

FileStamp FileStamp::of(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.m_valid = true;
    stamp.m_size = bytes.size();
    stamp.m_modified = info.lastModified();
    stamp.m_hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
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
    // Hashed as it is read: a project of a million variables is half a gigabyte.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return FileStamp();
    FileStamp stamp;
    stamp.m_valid = true;
    stamp.m_size = file.size();
    stamp.m_modified = QFileInfo(file).lastModified();
    stamp.m_hash = hash.result();
    return stamp;
}

} // namespace vel::host
