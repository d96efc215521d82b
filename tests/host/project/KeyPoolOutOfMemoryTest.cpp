// A program of its own: its operator new fails on demand, for the whole program.
#include "project/PropertyMap.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<long> allocationsLeft{-1}; // -1: no end

void* allocate(std::size_t size)
{
    long left = allocationsLeft.load();
    while (left > 0 && !allocationsLeft.compare_exchange_weak(left, left - 1)) {
    }
    if (left == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using vel::host::PropertyMap;

bool newCanFail()
{
    allocationsLeft = 0;
    bool failed = false;
    try {
        ::operator delete(::operator new(16)); // a call, which no compiler leaves out
    } catch (const std::bad_alloc&) {
        failed = true;
    }
    allocationsLeft = -1;
    return failed;
}

// A map that goes lets the key pool drop the keys no map holds any more,
// also while an exception for memory unwinds. A drop that finds no memory
// itself leaves the pool as it was, at whichever allocation it failed; it
// never ends the program from the map's destructor.
TEST(KeyPoolOutOfMemory, AMapFreedWithoutMemoryLeavesThePoolWhole)
{
    if (!newCanFail())
        GTEST_SKIP() << "this allocator replaces operator new (valgrind)";
    bool released = false;
    for (long allowed = 0; !released; ++allowed) {
        ASSERT_LT(allowed, 1000) << "no release ever found its memory";
        const QString prefix = QStringLiteral("Round%1:").arg(allowed);
        auto map = std::make_unique<PropertyMap>();
        for (int k = 0; k < 400; ++k)
            map->set(prefix + QString::number(k), QVariant(true));
        const QString held = PropertyMap::sharedKey(prefix + QStringLiteral("7"));
        const std::size_t pooled = PropertyMap::sharedKeyCount();

        allocationsLeft = allowed;
        map.reset(); // its keys now only the pool's: enough for a release
        allocationsLeft = -1;

        released = PropertyMap::sharedKeyCount() < pooled;
        if (!released) {
            EXPECT_EQ(PropertyMap::sharedKeyCount(), pooled) << allowed;
        }
        // The held key is the pool's text still, and a key asked for again
        // reads as itself, whether the drop went through or not.
        EXPECT_EQ(PropertyMap::sharedKey(prefix + QStringLiteral("7")).constData(), held.constData()) << allowed;
        for (int k : {0, 123, 399})
            EXPECT_EQ(PropertyMap::sharedKey(prefix + QString::number(k)), prefix + QString::number(k)) << allowed;
        PropertyMap::releaseSharedKeys();
    }
}

} // namespace
