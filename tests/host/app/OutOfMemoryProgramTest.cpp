#include "tests/host/HostProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vel::test::HostProgram;
using vel::test::HostRun;
using vel::test::runHost;

namespace {

// The sample's variables copied until the project is large enough to be
// written in parts, under names of their own.
QByteArray largeProject(int copies)
{
    QFile sample(QStringLiteral(ALARMING_SAMPLE_PROJECT));
    if (!sample.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = sample.readAll();
    const int begin = text.indexOf('[', text.indexOf("\"variables\"")) + 1;
    const int end = text.lastIndexOf(']');
    const QByteArray variables = text.mid(begin, end - begin).trimmed();
    QByteArray out = text.left(begin);
    for (int i = 0; i < copies; ++i) {
        out += i ? ",\n" : "\n";
        out += QByteArray(variables).replace("\"name\": \"", "\"name\": \"Copy" + QByteArray::number(i) + '.');
    }
    return out + '\n' + text.mid(end);
}

// An allocation that fails anywhere in a command (the read, the page, a part
// of the write side by side) ends the command with a message, not the
// program with an abort, and leaves the project as it was, with no
// temporary file beside it.
TEST(OutOfMemoryProgram, ACommandOutOfMemoryFailsAndWritesNothing)
{
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the address space is limited through a POSIX shell, and the sanitizers reserve terabytes of it";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("large.json"));
    const QString csv = dir.filePath(QStringLiteral("sample.csv"));
    const QByteArray original = largeProject(10000); // 160,000 variables, 60 MB
    ASSERT_GT(original.size(), 50'000'000);
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    const HostRun exported = runHost({"export", "--csv", csv, QStringLiteral(ALARMING_SAMPLE_PROJECT)});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    // The program alone takes less than 100 MB of address space; a read of
    // this project needs some 400. One arena for every thread: each thread's
    // own would take 64 MB of it at once, wherever the limit falls.
    HostProgram limited(QStringLiteral("/bin/sh"));
    limited.environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
    const QString limit = QStringLiteral("ulimit -v 250000 && exec \"$0\" \"$@\"");
    const QStringList cases[] = {
        {"apply", "--from", "Copy0.Tank1.Level", project},
        {"import", "--csv", csv, project},
        {"export", project, "--csv", dir.filePath(QStringLiteral("out.csv"))}, // the file named first
    };
    for (const QStringList& command : cases) {
        const HostRun run = limited.run(QStringList{"-c", limit, QStringLiteral(ALARMING_HOST_PATH)} + command);
        EXPECT_EQ(run.exitCode, 2) << command.first().toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("alarming-host: %1: Out of memory").arg(project)))
            << command.first().toStdString() << ": " << run.err.toStdString();
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll() == original) << command.first().toStdString();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before) << command.first().toStdString();
    }
}

} // namespace

namespace {

// One text longer than the memory left: the reader's own stack is what fails
// to grow, and the read ends with the same message.
TEST(OutOfMemoryProgram, ATextTooLongForTheMemoryLeftFailsTheRead)
{
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the address space is limited through a POSIX shell, and the sanitizers reserve terabytes of it";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("long.json"));
    {
        QFile file(project);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"format": "alarming-project", "version": 1, "variables": [{"name": "Long", "type": "text", )"
                   R"("alarming": false, "properties": {"Text": ")");
        const QByteArray mebibyte(1 << 20, 'x');
        for (int i = 0; i < 160; ++i)
            file.write(mebibyte);
        file.write("\"}}]}\n");
    }
    // The program and the mapped file some 260 MB; the text's copies more than the rest.
    HostProgram limited(QStringLiteral("/bin/sh"));
    limited.environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("1"));
    const QString limit = QStringLiteral("ulimit -v 400000 && exec \"$0\" \"$@\"");
    const HostRun run = limited.run(QStringList{"-c", limit, QStringLiteral(ALARMING_HOST_PATH), "export", project,
                                                "--csv", dir.filePath(QStringLiteral("out.csv"))});
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("alarming-host: %1: Out of memory").arg(project))) << run.err.toStdString();
}

} // namespace
