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
    const QByteArray read = file.readAll();
    const FileStamp stamp = of(path, read);
    if (bytes)
        *bytes = read;
    return stamp;
}

} // namespace vel::host
