#pragma once

#include <cstddef>

// The process-wide heap for everything that crosses to the host and may be
// freed by the other side: page objects and shared-string buffers.
namespace vel::kor {

// Throws std::bad_alloc ("bad allocation") when the heap has no memory.
void* taskAlloc(std::size_t size);
void taskFree(void* block) noexcept;
// Null on failure; the block passed in then stays valid.
void* taskRealloc(void* block, std::size_t size) noexcept;
// Throws std::bad_alloc on failure, except that a size of 0 may answer null.
void* taskReallocOrThrow(void* block, std::size_t size);

} // namespace vel::kor
