#include "projectfile/SavingDevice.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vel::host {

SavingDevice::SavingDevice(const QString& path)
    : m_path(path)
    , m_old(path)
    , m_save(path)
{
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
        if (m_save.commit())
            return true;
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
