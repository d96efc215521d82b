/*
 * Gives a file's bytes as one block, mapped where possible and otherwise read whole into memory.
 * open() sets the pointer and size release() relies on. Released pages of a mapping stay readable:
 * the next access loads them from the file again.
 */
#include "projectfile/MappedFile.h"

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace vel::host {

bool MappedFile::open(const QString& path, QString* error)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        *error = tr("%1: %2").arg(path, m_file.errorString());
        return false;
    }
    const qint64 size = m_file.size();
    // An empty file, or one that cannot be mapped, goes on to readAll().
    if (const uchar* mapped = size > 0 ? m_file.map(0, size) : nullptr) {
        m_data = reinterpret_cast<const char*>(mapped);
        m_size = std::size_t(size);
        m_mapped = true;
        return true;
    }
    m_read = m_file.readAll();
    if (m_file.error() != QFileDevice::NoError) {
        *error = tr("%1: %2").arg(path, m_file.errorString());
        return false;
    }
    m_data = m_read.constData();
    m_size = std::size_t(m_read.size());
    return true;
}

void MappedFile::release(std::size_t from, std::size_t to) const
{
#if defined(Q_OS_LINUX)
    // Only a mapping of the file: the same advice on memory of our own would
    // zero it.
    if (!m_mapped || to > m_size)
        return;
    static const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end down, so pages shared with neighbouring bytes stay: with
    // 4096-byte pages and m_data on a page boundary, 100 to 9000 releases 4096 to 8192.
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(m_data) + from + page - 1) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(m_data) + to) / page * page;
    if (begin < end)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#else
    // Elsewhere the pages stay until the file is closed.
    (void)from;
    (void)to;
#endif
}

} // namespace vel::host
