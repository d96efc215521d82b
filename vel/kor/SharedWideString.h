#pragma once

#include "vel/kor/WideChar.h"

#include <cstdint>

namespace vel::kor {

class SharedString;

// Wide (UTF-16) twin of SharedString: three pointers, task-heap buffer,
// always zero-terminated at end.
class SharedWideString
{
public:
    SharedWideString(const WideChar* text = nullptr);
    // Narrow text in the system ANSI code page, converted to wide.
    explicit SharedWideString(const char* text);
    explicit SharedWideString(const SharedString& text);
    SharedWideString(const SharedWideString& other);
    SharedWideString& operator=(const SharedWideString& other);
    ~SharedWideString();

    const WideChar* c_str() const noexcept { return begin; }
    std::uint32_t length() const noexcept { return std::uint32_t(end - begin); }
    std::uint32_t capacity() const noexcept { return std::uint32_t(capacityEnd - begin); }

    WideChar* begin;
    WideChar* end;
    WideChar* capacityEnd;

private:
    void copyFrom(const WideChar* text, std::uint32_t length);
    void convertFrom(const char* first, const char* last);
};

} // namespace vel::kor
