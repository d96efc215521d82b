#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstddef>

namespace vel::host {

// A file's bytes to read once: mapped where it can be (a copy of a 1.6 GB file
// took a second, and Qt 5's arrays stop at 2 GiB), else read whole (a pipe, a
// special file, an empty file).
class MappedFile
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::MappedFile)

public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // On failure answers false with a message that names path.
    bool open(const QString& path, QString* error);

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }

    // Gives back the mapped pages that lie wholly in [from, to) once a reader
    // is done with them: the kernel keeps them in its cache and maps them
    // again if touched, but they no longer count in the process's memory
    // (a file read whole would otherwise stand beside the project it makes).
    // Safe from any thread; does nothing for bytes read into memory.
    void release(std::size_t from, std::size_t to) const;

private:
    QFile m_file;
    QByteArray m_read;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
};

} // namespace vel::host
