#pragma once

#include <cstdint>
#include <cstring>

namespace vel::kor {

// Narrow text whose buffer lives on the task heap, so that the host can read,
// replace or free it. Exactly three pointers; the buffer always holds a zero
// at end, and room for one more character than capacityEnd - begin.
class SharedString
{
public:
    SharedString(const char* text = nullptr);
    SharedString(const SharedString& other);
    SharedString& operator=(const SharedString& other);
    ~SharedString();

    // A null text appends nothing. Text inside this string's own buffer is allowed.
    void append(const char* text)
    {
        if (!text)
            return;
        const std::size_t n = std::strlen(text);
        if (n > std::size_t(capacityEnd - end)) {
            appendGrowing(text, n);
            return;
        }
        // Appending one character at a time is common: skip the copy call for it.
        if (n == 1)
            *end = *text;
        else
            std::memcpy(end, text, n);
        end += n;
        *end = 0;
    }
    // The string becomes the length bytes at data. Data may lie inside the
    // string itself (up to end), which truncates or moves in place.
    void assign(const char* data, std::uint32_t length);
    // Empties the string and keeps its buffer for what comes next.
    void clear() noexcept
    {
        end = begin;
        *end = 0;
    }
    // One exact buffer holding prefix followed by text: how property keys are formed.
    static SharedString concatenate(const SharedString& prefix, const char* text);

    const char* c_str() const noexcept { return begin; }
    std::uint32_t length() const noexcept { return std::uint32_t(end - begin); }
    std::uint32_t capacity() const noexcept { return std::uint32_t(capacityEnd - begin); }

    char* begin;
    char* end;
    char* capacityEnd;

private:
    SharedString(const char* first, std::uint32_t firstLength, const char* second, std::uint32_t secondLength);
    bool holds(const char* text) const noexcept;
    void grow(std::uint32_t extra);
    void appendGrowing(const char* text, std::size_t length);
};

} // namespace vel::kor
