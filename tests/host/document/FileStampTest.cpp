#include "document/FileStamp.h"

#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/SavingDevice.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vel::host::ChunkHash;
using vel::host::FileStamp;
using vel::host::Project;
using vel::host::ProjectFile;
using vel::host::StreamHash;

namespace {

QByteArray patterned(qint64 size, int seed = 0)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[int(i)] = char(((i + seed) * 7919) >> 5);
    return bytes;
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Bytes hashed as they come, in writes of any size against the pieces and the
// chunks (one write, none past a piece, many), hash as the same bytes whole.
TEST(FileStamp, BytesHashedAsTheyComeHashAsTheBytesWhole)
{
    const qint64 chunk = qint64(FileStamp::chunkBytes);
    const qint64 piece = qint64(FileStamp::pieceBytes);
    for (const qint64 size : {qint64(0), qint64(1), piece - 1, piece, piece + 1, chunk, 2 * chunk + piece + 3}) {
        const QByteArray bytes = patterned(size);
        const QByteArray whole = FileStamp::hashOf(bytes.constData(), std::size_t(size));
        for (const qint64 write : {size, qint64(4093), piece + 1, chunk - 1}) {
            SCOPED_TRACE(testing::Message() << size << " in writes of " << write);
            StreamHash hash;
            for (qint64 at = 0; at < size; at += std::max<qint64>(write, 1))
                hash.add(bytes.constData() + at, std::size_t(std::min(std::max<qint64>(write, 1), size - at)));
            EXPECT_EQ(hash.size(), std::size_t(size));
            EXPECT_EQ(hash.result().toHex().toStdString(), whole.toHex().toStdString());
        }
    }
}

// A stamp's hash is XXH64 (seed 0, its canonical bytes) of each chunk, then
// SHA-1 of those in order, whichever way the bytes come. The values are the
// xxHash library's and sha1sum's, not this code's: a change of any step (the
// seed, the byte order, the last hash) shows here even though every stamp of
// one build would still agree with the others.
TEST(FileStamp, AStampsHashIsXxh64OfEachChunkThenSha1)
{
    const struct
    {
        qint64 size;
        const char* sha1;
    } cases[] = {
        {0, "da39a3ee5e6b4b0d3255bfef95601890afd80709"}, // no chunk: SHA-1 of nothing
        {1000, "1175adc99c8cc2f4049f09f16d6eb0104c6a1798"},
        {qint64(FileStamp::chunkBytes) + 1000, "886ec3ce861f8f370fca955a6f2b53cb44f26865"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QByteArray bytes = patterned(c.size);
        EXPECT_EQ(FileStamp::hashOf(bytes.constData(), std::size_t(c.size)).toHex().toStdString(), c.sha1);
        StreamHash hash;
        hash.add(bytes.constData(), std::size_t(c.size));
        EXPECT_EQ(hash.result().toHex().toStdString(), c.sha1);
    }
}

QByteArray chunkHashOf(const QByteArray& bytes)
{
    ChunkHash hash;
    hash.add(bytes.constData(), std::size_t(bytes.size()));
    return hash.result();
}

// A chunk's hash tells apart texts that differ in any one byte (in a whole
// stripe of 32, in the tail's words, its half word, its single bytes), in
// their order of stripes or in a zero byte more; and it is the same however
// the bytes come (one at a time, across stripes).
TEST(FileStamp, AChunksHashTellsEveryByte)
{
    for (const int size : {0, 7, 31, 32, 45, 100, 1000}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = patterned(size, 3);
        const QByteArray hash = chunkHashOf(bytes);
        ChunkHash byBytes;
        for (const char c : bytes)
            byBytes.add(&c, 1);
        EXPECT_EQ(byBytes.result(), hash);
        for (int at = 0; at < size; ++at) {
            QByteArray changed = bytes;
            changed[at] = char(changed[at] ^ 0x10);
            EXPECT_NE(chunkHashOf(changed), hash) << "byte " << at;
        }
        EXPECT_NE(chunkHashOf(bytes + '\0'), hash);
        if (size >= 64) {
            EXPECT_NE(chunkHashOf(bytes.mid(32, 32) + bytes.left(32) + bytes.mid(64)), hash);
        }
    }
}

Project projectOf(int copies)
{
    Project project;
    QString error;
    EXPECT_TRUE(ProjectFile::load(project, ALARMING_SAMPLE_PROJECT, &error)) << error.toStdString();
    const vel::host::Variable first = project.variables()[0];
    for (int i = 0; i < copies; ++i) {
        vel::host::Variable v = first;
        v.name = QStringLiteral("Copy%1").arg(i);
        project.variables().push_back(v);
    }
    return project;
}

// The stamp right after a save (taken from the bytes as they went out) is the
// one of what is on disk, whatever the save found there, also when the bytes
// are read with it; and a change by another program right after the save, of
// the same time (a file of the same size put in its place, or a byte added),
// gives the file's stamp, not the save's.
TEST(FileStamp, AStampAfterASaveIsTheFilesOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Project small = projectOf(0);
    const Project large = projectOf(3000); // some megabytes: hashed beside the writing
    const QByteArray smallText = ProjectFile::toJson(small);
    const struct
    {
        const char* what;
        const Project& project;
        QByteArray before; // null: no file
    } cases[] = {
        {"no file", small, QByteArray()},
        {"the same text", small, smallText},
        {"a longer file", small, smallText + "\n\n"},
        {"another text", large, smallText},
        {"a large text unchanged", large, ProjectFile::toJson(large)},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("p%1.json").arg(n++));
        if (!c.before.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.before), c.before.size());
        }
        QString error;
        ASSERT_TRUE(ProjectFile::save(c.project, path, &error)) << error.toStdString();
        const FileStamp stamp = FileStamp::read(path);
        EXPECT_TRUE(stamp.isValid());
        EXPECT_TRUE(stamp == FileStamp::of(path, contentOf(path)));

        QByteArray bytes;
        ASSERT_TRUE(ProjectFile::save(c.project, path, &error)) << error.toStdString();
        EXPECT_TRUE(FileStamp::read(path, &bytes) == stamp);
        EXPECT_EQ(bytes, contentOf(path));

        // Another program's text: put in the file's place (another file, the
        // same size), or added to it; its time set back to the save's.
        for (const bool replaced : {true, false}) {
            SCOPED_TRACE(replaced ? "replaced" : "added to");
            ASSERT_TRUE(ProjectFile::save(c.project, path, &error)) << error.toStdString();
            const QByteArray saved = contentOf(path);
            const QDateTime time = QFileInfo(path).lastModified();
            QByteArray changed = saved;
            if (replaced) {
                changed[changed.size() - 2] = changed[changed.size() - 2] == '}' ? ' ' : '}';
                QSaveFile other(path);
                ASSERT_TRUE(other.open(QIODevice::WriteOnly));
                ASSERT_EQ(other.write(changed), changed.size());
                ASSERT_TRUE(other.commit());
            } else {
                changed += ' ';
                QFile other(path);
                ASSERT_TRUE(other.open(QIODevice::Append));
                ASSERT_EQ(other.write(" "), 1);
            }
            QFile touched(path);
            ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
            ASSERT_TRUE(touched.setFileTime(time, QFileDevice::FileModificationTime));
            touched.close();
            ASSERT_EQ(QFileInfo(path).lastModified(), time);
            const FileStamp now = FileStamp::read(path);
            EXPECT_TRUE(now.sameContent(FileStamp::of(path, changed)));
            EXPECT_FALSE(now.sameContent(FileStamp::of(path, saved)));
        }
    }
}

// A file read for its stamp chunk by chunk on the cores, in pieces, hashes as
// the same bytes whole do (what a save compares with the stamp taken when the
// file was read), whatever its size against the chunks and the pieces; a byte
// changed in the last chunk is told.
TEST(FileStamp, AFileReadInRoundsHashesAsItsBytesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 chunk = qint64(FileStamp::chunkBytes);
    const qint64 piece = qint64(FileStamp::pieceBytes);
    for (const qint64 size : {qint64(0), qint64(1), piece + 1, chunk - 1, chunk, 3 * chunk + piece + 3}) {
        SCOPED_TRACE(size);
        QByteArray bytes = patterned(size);
        const QString path = dir.filePath(QStringLiteral("p%1.json").arg(size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), size);
        file.close();

        const FileStamp read = FileStamp::read(path);
        ASSERT_TRUE(read.isValid());
        EXPECT_TRUE(read.sameContent(FileStamp::of(path, bytes)));
        EXPECT_TRUE(read == FileStamp::of(path, bytes));
        QByteArray again;
        EXPECT_TRUE(FileStamp::read(path, &again).sameContent(read));
        EXPECT_EQ(again, bytes);
        if (size == 0)
            continue;
        bytes[int(size - 1)] = char(bytes[int(size - 1)] ^ 1);
        EXPECT_FALSE(read.sameContent(FileStamp::of(path, bytes)));
    }
}

} // namespace
