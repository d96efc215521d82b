/*
 * Builds zero-terminated UTF-16 text in task-heap blocks of exact size, either by copying wide
 * text or by converting narrow text. Each constructor ends in copyFrom or convertFrom, which set
 * the three pointers only after the allocation has succeeded.
 */
#include "vel/kor/SharedWideString.h"

#include "vel/kor/NumericCast.h"
#include "vel/kor/SafeInteger.h"
#include "vel/kor/SharedString.h"
#include "vel/kor/TaskHeap.h"
#include "vel/kor/osdep/AnsiToWide.h"

#include <cstring>
#include <string>
#include <utility>

namespace vel::kor {
namespace {

std::uint32_t byteSize(std::uint32_t length)
{
    // Bytes for the text and its terminator: length 3 gives (3 + 1) * 2 = 8.
    return ((SafeInteger(length) + 1) * sizeof(WideChar)).value();
}

} // namespace

SharedWideString::SharedWideString(const WideChar* text)
{
    const std::size_t length = text ? std::char_traits<WideChar>::length(text) : 0;
    copyFrom(text, NumericCast<std::uint32_t>(length));
}

SharedWideString::SharedWideString(const char* text)
{
    convertFrom(text, text ? text + std::strlen(text) : nullptr);
}

SharedWideString::SharedWideString(const SharedString& text)
{
    convertFrom(text.begin, text.end);
}

SharedWideString::SharedWideString(const SharedWideString& other)
{
    copyFrom(other.begin, other.length());
}

SharedWideString& SharedWideString::operator=(const SharedWideString& other)
{
    if (this != &other) {
        // The copy is made first, so a failed allocation leaves this string untouched; after the
        // swaps the old buffer is freed with the temporary.
        SharedWideString copy(other);
        std::swap(begin, copy.begin);
        std::swap(end, copy.end);
        std::swap(capacityEnd, copy.capacityEnd);
    }
    return *this;
}

SharedWideString::~SharedWideString()
{
    taskFree(begin);
    begin = nullptr;
}

void SharedWideString::copyFrom(const WideChar* text, std::uint32_t length)
{
    begin = static_cast<WideChar*>(taskAlloc(byteSize(length)));
    if (length)
        std::memcpy(begin, text, length * sizeof(WideChar));
    end = capacityEnd = begin + length;
    *end = 0;
}

void SharedWideString::convertFrom(const char* first, const char* last)
{
    // Covers null text as well, which arrives as two null pointers.
    if (first == last) {
        copyFrom(nullptr, 0);
        return;
    }
    // Measure first, then convert into a block of just that size.
    const std::uint32_t length = NumericCast<std::uint32_t>(std::uint64_t(osdep::AnsiToWideLength(first, last, "")));
    WideChar* buffer = static_cast<WideChar*>(taskAlloc(byteSize(length)));
    // Goes in as the end of the room and comes back as the end of the text.
    WideChar* written = buffer + length;
    try {
        osdep::AnsiToWide(first, last, "", buffer, written);
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the block must be freed
        // here.
        taskFree(buffer);
        throw;
    }
    *written = 0;
    begin = buffer;
    end = capacityEnd = written;
}

} // namespace vel::kor
