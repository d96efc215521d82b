#pragma once

#include "vel/kor/TaskHeap.h"

#include <cstddef>

namespace vel::kor {

// Objects of classes derived from this live on the task heap, so the host can
// drop the last reference and the storage goes back where it came from.
struct DLLAlloced
{
    static void* operator new(std::size_t size) { return taskAlloc(size); }
    static void operator delete(void* block) noexcept { taskFree(block); }
};

} // namespace vel::kor
