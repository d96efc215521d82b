#include "tests/host/HostFixture.h"

#include "document/FileStamp.h"
#include "project/Project.h"
#include "project/Parallel.h"
#include "projectfile/ProjectFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <new>

#ifndef _WIN32
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using vel::host::FileStamp;
using vel::host::Project;
using vel::host::ProjectFile;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A save whose text is the file's leaves the file alone, its time too; one
// that differs anywhere, also only in its length, writes it.
TEST(ProjectSave, ASaveThatChangesNothingLeavesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.json");
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::load(project, ALARMING_SAMPLE_PROJECT, &error)) << error.toStdString();
    const QByteArray text = ProjectFile::toJson(project);
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    const struct
    {
        const char* what;
        QByteArray before;
        bool written;
    } cases[] = {
        {"the same", text, false},
        {"one byte differs at the end", text.left(text.size() - 2) + "]\n", true},
        {"one byte differs at the start", " " + text.mid(1), true},
        {"longer", text + "\n", true},
        {"shorter", text.left(text.size() - 1), true},
        {"no file", QByteArray(), true},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        if (!c.before.isNull()) {
            write(path, c.before);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
        }
        ASSERT_TRUE(ProjectFile::save(project, path, &error)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(contentOf(path), text) << c.what;
        const bool untouched = QFileInfo(path).lastModified().toUTC() == past;
        EXPECT_EQ(untouched, !c.written) << c.what;
    }
}

TEST(ProjectSave, AFailedSaveNamesTheFileAndTheSystemsMessage)
{
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::load(project, ALARMING_SAMPLE_PROJECT, &error)) << error.toStdString();
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/project.json");
    EXPECT_FALSE(ProjectFile::save(project, path, &error));
    EXPECT_TRUE(error.startsWith(path + QStringLiteral(": "))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("Unknown error"))) << error.toStdString();
}

#ifndef _WIN32
// As root, a file of another user and mode 0444 keeps both.
TEST(ProjectSave, TheFileKeepsItsModeAndOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    QTemporaryDir dir;
    const QString path = dir.filePath("project.json");
    write(path, "{\"variables\": []}");
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(chown(name.constData(), 4321, 4322), 0);
    ASSERT_EQ(chmod(name.constData(), 0444), 0);
    Project project;
    QString error;
    ASSERT_TRUE(ProjectFile::load(project, ALARMING_SAMPLE_PROJECT, &error)) << error.toStdString();
    ASSERT_TRUE(ProjectFile::save(project, path, &error)) << error.toStdString();
    struct stat after;
    ASSERT_EQ(stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0444u);
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 4322u);
    EXPECT_EQ(contentOf(path), ProjectFile::toJson(project));
}

// What work tells, run in a child whose folder is a tmpfs of 64 KiB in a
// mount namespace of its own; "skip" where no namespace is to be had.
QByteArray onSmallDisk(const QString& folder, const std::function<QByteArray()>& work)
{
    int answer[2];
    if (pipe(answer) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child < 0)
        return "no child";
    if (child == 0) {
        close(answer[0]);
        const QByteArray name = QFile::encodeName(folder);
        const QByteArray told = unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || mount("tmpfs", name.constData(), "tmpfs", 0, "size=64k") != 0
            ? QByteArray("skip")
            : work();
        (void)!::write(answer[1], told.constData(), std::size_t(told.size()));
        _exit(0);
    }
    close(answer[1]);
    QByteArray told;
    char buffer[4096];
    for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;)
        told.append(buffer, int(n));
    close(answer[0]);
    waitpid(child, nullptr, 0);
    return told;
}

// The sample (7 KB) with copies of its first variable, some 2 KB each.
bool sampleWithCopies(Project& project, int copies, QString* error)
{
    if (!ProjectFile::load(project, ALARMING_SAMPLE_PROJECT, error))
        return false;
    for (int i = 0; i < copies; ++i) {
        vel::host::Variable v = project.variables()[0];
        v.name = QStringLiteral("Copy%1").arg(i);
        project.variables().push_back(v);
    }
    return true;
}

// A full disk: the old file stays, and the message is the system's.
TEST(ProjectSave, AFullDiskIsToldAsSuch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.json");
    const QByteArray told = onSmallDisk(dir.path(), [&]() -> QByteArray {
        QFile old(path);
        if (!old.open(QIODevice::WriteOnly) || old.write("{\"variables\": []}\n") < 0)
            return "no old file";
        old.close();
        Project project;
        QString error;
        if (!sampleWithCopies(project, 200, &error)) // well past the disk
            return error.toUtf8();
        const bool saved = ProjectFile::save(project, path, &error);
        return (saved ? "saved" : error.toUtf8()) + "\n" + contentOf(path);
    });
    if (told == "skip")
        GTEST_SKIP() << "no mount namespace to be had";
    EXPECT_EQ(told.toStdString(), (path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOSPC))).toStdString()
                                      + "\n{\"variables\": []}\n");
}

// A save that fails keeps no hash of the text it did not write: the file's
// stamp right after is its own bytes', also when that text had the file's length.
TEST(ProjectSave, AFailedSaveLeavesTheStampOfTheFilesOwnBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("project.json");
    const QByteArray told = onSmallDisk(dir.path(), [&]() -> QByteArray {
        Project project;
        QString error;
        if (!sampleWithCopies(project, 17, &error) || !ProjectFile::save(project, path, &error))
            return "no old file: " + error.toUtf8();
        vel::host::Variable& changed = project.variables().back();
        changed.name[changed.name.size() - 1] = QLatin1Char('X'); // the same length; room for one text only (40 KB)
        if (ProjectFile::save(project, path, &error))
            return "saved";
        const QByteArray bytes = contentOf(path);
        const bool same = FileStamp::read(path).sameContent(FileStamp::of(path, bytes));
        return same ? "the file's own" : "another text's";
    });
    if (told == "skip")
        GTEST_SKIP() << "no mount namespace to be had";
    EXPECT_EQ(told.toStdString(), "the file's own");
}
#endif

// A part that throws reaches the caller once every part has stopped.
TEST(Parallel, APartsExceptionReachesTheCallerAfterAllStop)
{
    for (const std::size_t throwing : {std::size_t(0), std::size_t(5)}) {
        std::atomic<int> done{0};
        bool caught = false;
        try {
            vel::host::inParallel(8, 1, [&](std::size_t first, std::size_t last) {
                for (std::size_t i = first; i < last; ++i) {
                    if (i == throwing)
                        throw std::bad_alloc();
                    ++done;
                }
            });
        } catch (const std::bad_alloc&) {
            caught = true;
        }
        EXPECT_TRUE(caught) << throwing;
        EXPECT_GE(done.load(), 1) << throwing; // the other parts ran to their end
    }
}

} // namespace
