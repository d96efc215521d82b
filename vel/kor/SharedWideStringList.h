#pragma once

#include "vel/kor/SharedWideString.h"

#include <cstdint>

namespace vel::kor {

// A growable array of wide strings on the task heap, same three-pointer
// layout (counted in elements). It owns its strings.
class SharedWideStringList
{
public:
    SharedWideStringList() noexcept = default;
    SharedWideStringList(const SharedWideStringList&) = delete;
    SharedWideStringList& operator=(const SharedWideStringList&) = delete;
    ~SharedWideStringList();

    // Appends a copy. On failure the list is as it was.
    void append(const SharedWideString& text);

    std::uint32_t size() const noexcept { return std::uint32_t(end - begin); }
    std::uint32_t capacity() const noexcept { return std::uint32_t(capacityEnd - begin); }
    const SharedWideString& operator[](std::uint32_t i) const noexcept { return begin[i]; }

    SharedWideString* begin = nullptr;
    SharedWideString* end = nullptr;
    SharedWideString* capacityEnd = nullptr;
};

} // namespace vel::kor
