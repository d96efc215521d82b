// The task heap of the Linux build: the C heap, which like the COM task heap is
// one heap for the whole process.
#include "vel/kor/osdep/Platform.h"

#include <cstdlib>

namespace vel::kor::osdep {

void* CoTaskMemAlloc(std::size_t size) noexcept
{
    // A request for nothing still answers a block of its own.
    return std::malloc(size ? size : 1);
}

void* CoTaskMemRealloc(void* block, std::size_t size) noexcept
{
    if (!block)
        return CoTaskMemAlloc(size);
    if (size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, size);
}

void CoTaskMemFree(void* block) noexcept
{
    std::free(block);
}

} // namespace vel::kor::osdep
