#include "document/FileStamp.h"
#include "project/Project.h"
#include "projectfile/MappedFile.h"
#include "projectfile/ProjectReader.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <thread>
#endif

using vel::host::FileStamp;
using vel::host::MappedFile;
using vel::host::Project;
using vel::host::ProjectReader;

namespace {

#if defined(__linux__)
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7 + i / 4096) % 26);
    return bytes;
}

// The kilobytes of the process's memory that the mapping at address holds.
long residentKilobytesOf(const void* address)
{
    QFile maps(QStringLiteral("/proc/self/smaps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray start = QByteArray::number(qulonglong(reinterpret_cast<std::uintptr_t>(address)), 16);
    bool inside = false;
    // Read whole: the kernel gives such files no size, so atEnd() holds at once.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // A mapping's line begins with its range in lower-case hex, its
        // figures' with a capitalised name.
        if (!line.isEmpty() && !(line.at(0) >= 'A' && line.at(0) <= 'Z'))
            inside = line.startsWith(start + '-');
        if (inside && line.startsWith("Rss:"))
            return line.mid(4).trimmed().split(' ').first().toLong();
    }
    return -1;
}

TEST(MappedFile, ReleasedPagesLeaveTheProcessAndReadAsBefore)
{
    const long page = sysconf(_SC_PAGESIZE);
    const int pages = 64;
    const QByteArray bytes = pattern(int(page) * pages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.json"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    MappedFile file;
    QString error;
    ASSERT_TRUE(file.open(path, &error)) << error.toStdString();
    ASSERT_EQ(QByteArray(file.data(), int(file.size())), bytes);
    const long resident = residentKilobytesOf(file.data());
    if (resident < 0)
        GTEST_SKIP() << "the mapping is not where the kernel's map says (valgrind maps for its guest)";
    ASSERT_EQ(resident, pages * page / 1024);

    // Only whole pages inside the range go: the first and the last here hold
    // bytes outside it.
    file.release(100, std::size_t(40 * page + 100));
    EXPECT_EQ(residentKilobytesOf(file.data()), (pages - 39) * page / 1024);
    file.release(0, file.size());
    EXPECT_EQ(residentKilobytesOf(file.data()), 0);
    EXPECT_EQ(QByteArray(file.data(), int(file.size())), bytes);
}

// A project read in parts, and its stamp's hash, leave little of the file in
// the process: the pages where the parts meet, and the root's, read last (the
// kernel may map a file's cache 2 MiB at a time).
TEST(MappedFile, ReadingAProjectAndHashingItGiveBackItsPages)
{
    QByteArray text = "{\"variables\": [";
    for (int i = 0; text.size() < 16 * 1024 * 1024; ++i) {
        text += i ? ",\n" : "\n";
        text += "{\"name\": \"Area1.Unit1.Pump" + QByteArray::number(i)
            + ".Pressure\", \"type\": \"float\", \"alarming\": true, \"properties\": {\"Alarming:1:Enabled\": true}}";
    }
    text += "\n]}\n";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("project.json"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(text), text.size());
    }
    const long fileKilobytes = long(text.size() / 1024);
    const struct
    {
        const char* reader;
        bool (*read)(const QString& path, const MappedFile& file);
    } readers[] = {
        {"project",
         [](const QString&, const MappedFile& file) {
             Project project;
             QString error;
             std::size_t parts = 0;
             return ProjectReader::read(file, project, &error, {}, &parts) && parts > 1
                 && project.variables().size() > 100000;
         }},
        {"stamp", [](const QString& path, const MappedFile& file) { return FileStamp::of(path, file).isValid(); }},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        MappedFile file;
        QString error;
        ASSERT_TRUE(file.open(path, &error)) << error.toStdString();
        ASSERT_TRUE(r.read(path, file));
        const long resident = residentKilobytesOf(file.data());
        if (resident < 0)
            GTEST_SKIP() << "the mapping is not where the kernel's map says (valgrind maps for its guest)";
        EXPECT_LT(resident, fileKilobytes / 2) << "of " << fileKilobytes << " KB";
    }
}

TEST(MappedFile, BytesReadIntoMemoryStayWhenReleased)
{
    // A pipe cannot be mapped: its bytes are the process's own, and releasing
    // them as a mapping's would zero them.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("pipe")).toLocal8Bit();
    ASSERT_EQ(mkfifo(path.constData(), 0600), 0);
    const QByteArray bytes = pattern(16 * int(sysconf(_SC_PAGESIZE)));
    std::thread writer([&] {
        const int fd = ::open(path.constData(), O_WRONLY);
        for (qsizetype at = 0; fd >= 0 && at < bytes.size();) {
            const ssize_t wrote = ::write(fd, bytes.constData() + at, std::size_t(bytes.size() - at));
            if (wrote <= 0)
                break;
            at += wrote;
        }
        ::close(fd);
    });
    MappedFile file;
    QString error;
    const bool opened = file.open(QString::fromLocal8Bit(path), &error);
    writer.join();
    ASSERT_TRUE(opened) << error.toStdString();
    file.release(0, file.size());
    EXPECT_EQ(QByteArray(file.data(), int(file.size())), bytes);
}
#endif

TEST(MappedFile, AFileThatCannotBeOpenedIsNamed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.json"));
    MappedFile file;
    QString error;
    EXPECT_FALSE(file.open(path, &error));
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
}

} // namespace
