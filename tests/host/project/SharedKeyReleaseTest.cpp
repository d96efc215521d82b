#include "project/Project.h"
#include "project/PropertyMap.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' allocator counts what is in use (GCC installs no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#define ALARMING_SANITIZER_HEAP 1
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

using vel::host::Project;
using vel::host::ProjectFile;
using vel::host::PropertyMap;

namespace {

// Bytes the program has taken from the heap and not given back (what the
// sanitizer's allocator counts in its builds).
std::int64_t heapInUse()
{
#if defined(ALARMING_SANITIZER_HEAP)
    return std::int64_t(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return std::int64_t(info.uordblks + info.hblkhd);
#else
    return -1;
#endif
}

// A project of variables x keys properties, each key of its own (tag keeps
// the keys of two projects apart).
QByteArray projectOfDistinctKeys(int variables, int keys, const QByteArray& tag)
{
    QByteArray json = R"({"format": "alarming-project", "version": 1, "variables": [)";
    for (int v = 0; v < variables; ++v) {
        json += v ? ",\n" : "\n";
        json += R"({"name": "V)" + QByteArray::number(v) + R"(", "type": "int32", "alarming": true, "properties": {)";
        for (int k = 0; k < keys; ++k)
            json += (k ? ", \"" : "\"") + tag + ":V" + QByteArray::number(v) + ":K" + QByteArray::number(k) + "\": 1";
        json += R"(, "Alarming:HiHi:Enabled": true}})";
    }
    return json + "]}\n";
}

// A main window that opens one project after another, or a command run in a
// process that stays: a closed project's keys must not stay in the pool.
TEST(SharedKeys, AClosedProjectsKeysAreGivenBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int variables = 30000, keys = 10; // 3 x 10^5 distinct keys a project
    QStringList paths;
    for (int i = 0; i <= 5; ++i) {
        const QString path = dir.filePath(QStringLiteral("p%1.json").arg(i));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(projectOfDistinctKeys(variables, keys, "P" + QByteArray::number(i)));
        paths << path;
    }
    {
        // Where it starts: a program that has read a project as large, in parts on
        // its threads (Qt's, the reader's and the threads' first allocations made).
        Project small;
        QString error;
        ASSERT_TRUE(ProjectFile::load(small, paths.takeFirst(), &error)) << error.toStdString();
    }
    PropertyMap::releaseSharedKeys();
    const std::size_t keysBefore = PropertyMap::sharedKeyCount();
    const std::int64_t before = heapInUse();
    std::int64_t largest = 0;
    for (const QString& path : paths) {
        {
            Project project;
            QString error;
            ASSERT_TRUE(ProjectFile::load(project, path, &error)) << error.toStdString();
            ASSERT_GE(PropertyMap::sharedKeyCount(), keysBefore + std::size_t(variables * keys));
            largest = std::max(largest, heapInUse());
        }
        // What the pool may keep of it is a few hundred texts, not the project's keys.
        EXPECT_LE(PropertyMap::sharedKeyCount(), keysBefore + 300) << path.toStdString();
    }
    if (before <= 0) // none here, or another allocator's (valgrind's) beside the C library's
        GTEST_SKIP() << "no count of the heap in use here";
    const std::int64_t after = heapInUse();
    EXPECT_GT(largest - before, before / 2) << "the projects must weigh, or the test shows nothing";
    EXPECT_LE(after, before + before / 20) << "before " << before << ", after " << after << ", largest " << largest;
}

// A release drops only what no map holds: a held key stays the one text
// every map shares (not a second copy made for the next map), and a key
// dropped and asked for again is made anew, whatever the thread had cached.
TEST(SharedKeys, AReleaseKeepsWhatMapsHoldAndForgetsWhatTheyDropped)
{
    PropertyMap::releaseSharedKeys();
    const std::size_t before = PropertyMap::sharedKeyCount();
    PropertyMap held;
    held.insert(QStringLiteral("Held:Alarming:HiHi:Limit"), 1);
    const QChar* heldText = held.begin()->key.constData();
    {
        PropertyMap dropped;
        for (int k = 0; k < 1000; ++k)
            dropped.insert(QStringLiteral("Dropped:K%1").arg(k), k); // each now in this thread's cache
    }
    PropertyMap::releaseSharedKeys();
    EXPECT_EQ(PropertyMap::sharedKey(QStringLiteral("Held:Alarming:HiHi:Limit")).constData(), heldText);
    EXPECT_EQ(PropertyMap::sharedKey(QLatin1String("Held:Alarming:HiHi:Limit")).constData(), heldText);
    std::vector<QString> others; // whatever the heap gives the freed texts to
    for (int k = 0; k < 1000; ++k)
        others.push_back(QStringLiteral("Other:K%1:%2").arg(k).arg(QString(40, QLatin1Char('x'))));
    for (int k = 0; k < 1000; k += 37)
        EXPECT_EQ(PropertyMap::sharedKey(QStringLiteral("Dropped:K%1").arg(k)), QStringLiteral("Dropped:K%1").arg(k));
    PropertyMap::releaseSharedKeys();
    EXPECT_EQ(PropertyMap::sharedKeyCount(), before + 1);
}

// Threads take texts from the pool (reading, saving in parts) while maps go
// and release what only the pool held: each text a thread gets is the key it
// asked for and stays whole while the thread holds it.
TEST(SharedKeys, ThreadsTakeKeysWhileAnotherReleasesThem)
{
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    const auto intern = [&](int thread) {
        std::vector<std::pair<QString, QString>> held; // asked for, given
        for (int round = 0; !stop.load() || round < 3; ++round) {
            for (int k = 0; k < 2000; ++k) {
                // Common keys (in the cache), and keys of this round only (dropped again).
                const QString key = k % 2 ? QStringLiteral("Alarming:HiHi:K%1").arg(k % 64)
                                          : QStringLiteral("T%1:R%2:K%3").arg(thread).arg(round).arg(k);
                const QByteArray latin1 = key.toLatin1();
                const QString shared = k % 4 == 1 ? PropertyMap::sharedKey(QLatin1String(latin1))
                                                  : PropertyMap::sharedKey(key);
                if (shared != key)
                    ++wrong;
                if (k % 3 == 0)
                    held.emplace_back(key, shared);
            }
            for (const auto& [asked, given] : held)
                if (given != asked)
                    ++wrong;
            if (held.size() > 4000)
                held.erase(held.begin(), held.begin() + 2000);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(intern, t);
    // Maps of keys their own dropped one after another: each drop may release.
    for (int round = 0; round < 200; ++round) {
        PropertyMap map;
        for (int k = 0; k < 300; ++k)
            map.insert(QStringLiteral("M%1:K%2").arg(round).arg(k), k);
        if (round % 10 == 0)
            PropertyMap::releaseSharedKeys();
    }
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
    PropertyMap::releaseSharedKeys();
    EXPECT_LE(PropertyMap::sharedKeyCount(), 1000u) << "the threads' own keys were given back";
}

} // namespace
