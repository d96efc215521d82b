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
    // Construction in place (Qt's meta-type system does it) keeps working.
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}
};

} // namespace vel::kor
