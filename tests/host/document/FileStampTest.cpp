#include "document/FileStamp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using vel::host::FileStamp;

namespace {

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
        QByteArray bytes(int(size), Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[int(i)] = char((i * 7919) >> 5);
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
