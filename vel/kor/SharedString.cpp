/*
 * Builds, grows and replaces zero-terminated narrow text held by three pointers into one task-heap
 * block. Constructors and concatenate meet in the four-argument constructor, which allocates an
 * exact buffer. The inline append comes here only when the text does not fit, and grow then makes
 * room, with some to spare if it can. Added sizes go through SafeInteger before they reach the
 * heap in 32 bits, so an oversized length throws instead of wrapping to a small block.
 */
#include "vel/kor/SharedString.h"

#include "vel/kor/NumericCast.h"
#include "vel/kor/OutOfRange.h"
#include "vel/kor/SafeInteger.h"
#include "vel/kor/TaskHeap.h"

#include <cstring>
#include <functional>

namespace vel::kor {
namespace {

std::uint32_t lengthOf(const char* text)
{
    return text ? NumericCast<std::uint32_t>(std::strlen(text)) : 0;
}

} // namespace

SharedString::SharedString(const char* text)
    : SharedString(text, lengthOf(text), nullptr, 0)
{
}

SharedString::SharedString(const SharedString& other)
    : SharedString(other.begin, other.length(), nullptr, 0)
{
}

SharedString::SharedString(const char* first, std::uint32_t firstLength, const char* second,
                           std::uint32_t secondLength)
{
    // "ab" and "cde" give length 5 and a block of 6 bytes, the last one for the terminator.
    const std::uint32_t length = (SafeInteger(firstLength) + secondLength).value();
    begin = static_cast<char*>(taskAlloc((SafeInteger(length) + 1).value()));
    // An empty part may come with a null pointer, which memcpy must not be given.
    if (firstLength)
        std::memcpy(begin, first, firstLength);
    if (secondLength)
        std::memcpy(begin + firstLength, second, secondLength);
    end = capacityEnd = begin + length;
    *end = 0;
}

SharedString& SharedString::operator=(const SharedString& other)
{
    if (this != &other)
        assign(other.begin, other.length());
    return *this;
}

SharedString::~SharedString()
{
    taskFree(begin);
    begin = nullptr;
}

SharedString SharedString::concatenate(const SharedString& prefix, const char* text)
{
    return SharedString(prefix.begin, prefix.length(), text, lengthOf(text));
}

bool SharedString::holds(const char* text) const noexcept
{
    // std::less_equal orders unrelated pointers too, where the built-in operator promises nothing.
    // The address of the terminator counts as inside.
    const std::less_equal<const char*> le;
    return le(begin, text) && le(text, end);
}

// Makes room for extra more characters. On failure nothing has changed.
void SharedString::grow(std::uint32_t extra)
{
    const std::uint32_t oldLength = length();
    const std::uint32_t required = (SafeInteger(oldLength) + extra).value();
    char* moved = nullptr;
    std::uint32_t capacity = 0;
    // Doubling keeps repeated appends linear; fall back to the exact size when
    // twice the size does not fit or the heap cannot give that much.
    if (required <= INT32_MAX) {
        // The limit keeps the doubled size within 32 bits: 2 * 2147483647 is 4294967294. A
        // required length of 10 gives capacity 20 and 21 bytes.
        capacity = 2 * required;
        moved = static_cast<char*>(taskRealloc(begin, std::size_t(capacity) + 1));
    }
    if (!moved) {
        capacity = required;
        moved = static_cast<char*>(taskReallocOrThrow(begin, (SafeInteger(required) + 1).value()));
    }
    // The members change only once a block is in hand; end is rebuilt from the saved length
    // because the old pointers may now dangle.
    begin = moved;
    end = moved + oldLength;
    capacityEnd = moved + capacity;
}

void SharedString::appendGrowing(const char* text, std::size_t length)
{
    const std::uint32_t n = NumericCast<std::uint32_t>(length);
    // The text may be part of this string; the buffer can move under it.
    const bool own = holds(text);
    // Must be taken before grow, while text and begin still point into the same buffer.
    const std::ptrdiff_t offset = own ? text - begin : 0;
    grow(n);
    if (own)
        text = begin + offset;
    // Own text stops at the old end, so source and target do not overlap.
    std::memcpy(end, text, n);
    end += n;
    *end = 0;
}

void SharedString::assign(const char* data, std::uint32_t length)
{
    if (!data) {
        data = "";
        length = 0;
    }
    if (data == begin && length == this->length())
        return;
    const bool own = holds(data);
    // A part of this string must end by its end: from begin + 3 in a text of 5, at most 2
    // characters.
    if (own && length > std::uint32_t(end - data))
        exception::throwAt<exception::OutOfRange>("vel/kor/SharedString", __LINE__);

    const std::uint32_t oldCapacity = capacity();
    // The buffer is replaced when too small or more than twice the new length: capacity 10 stays
    // for length 5 but goes for length 4. The 64-bit product cannot wrap.
    if (oldCapacity < length || std::uint64_t(oldCapacity) > 2 * std::uint64_t(length)) {
        const std::uint32_t size = (SafeInteger(length) + 1).value();
        if (own) {
            // Copy out of the old buffer before it goes.
            char* fresh = static_cast<char*>(taskAlloc(size));
            std::memcpy(fresh, data, length);
            taskFree(begin);
            begin = fresh;
        } else {
            begin = static_cast<char*>(taskReallocOrThrow(begin, size));
            std::memcpy(begin, data, length);
        }
        capacityEnd = begin + length;
    } else {
        // Data may overlap the target when it is part of this string, hence memmove.
        std::memmove(begin, data, length);
    }
    end = begin + length;
    *end = 0;
}

} // namespace vel::kor
