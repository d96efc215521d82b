#include "project/LargeHeapSteps.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vel::host {
namespace {

#if defined(__GLIBC__)
// A thread's heap is at most 64 MiB; with a pad as large it is usable whole
// from its start, one call for it.
constexpr int largePad = 64 * 1024 * 1024;
constexpr int defaultPad = 128 * 1024; // glibc's own

std::mutex guardsLock;
int guards = 0;
#endif

} // namespace

LargeHeapSteps::LargeHeapSteps()
{
#if defined(__GLIBC__)
    const std::lock_guard<std::mutex> lock(guardsLock);
    if (guards++ == 0)
        mallopt(M_TOP_PAD, largePad);
#endif
}

LargeHeapSteps::~LargeHeapSteps()
{
#if defined(__GLIBC__)
    const std::lock_guard<std::mutex> lock(guardsLock);
    if (--guards == 0)
        mallopt(M_TOP_PAD, defaultPad);
#endif
}

} // namespace vel::host
