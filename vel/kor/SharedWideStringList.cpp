/*
 * Grows an array of owned wide strings by copying them into a larger block and destroying the old
 * ones. The list switches to the new block only after every copy has succeeded.
 */
#include "vel/kor/SharedWideStringList.h"

#include "vel/kor/SafeInteger.h"
#include "vel/kor/TaskHeap.h"

#include <new>

namespace vel::kor {
namespace {

void destroy(SharedWideString* first, SharedWideString* last) noexcept
{
    for (; first != last; ++first)
        first->~SharedWideString();
}

} // namespace

SharedWideStringList::~SharedWideStringList()
{
    destroy(begin, end);
    taskFree(begin);
}

void SharedWideStringList::append(const SharedWideString& text)
{
    if (end < capacityEnd) {
        // end moves only after the copy is built, so a throw adds no element.
        new (end) SharedWideString(text);
        ++end;
        return;
    }
    // Capacity runs 0, 1, 3, 7, 15; the + 1 gets an empty list started.
    const std::uint32_t newCapacity = (SafeInteger(capacity()) * 2 + 1).value();
    const std::uint32_t bytes = (SafeInteger(newCapacity) * sizeof(SharedWideString)).value();
    auto* fresh = static_cast<SharedWideString*>(taskAlloc(bytes));
    SharedWideString* built = fresh;
    try {
        for (const SharedWideString* old = begin; old != end; ++old, ++built)
            new (built) SharedWideString(*old);
        // Copied before the old elements are destroyed, so text may be an element of this list.
        new (built) SharedWideString(text);
        ++built;
    } catch (...) {
        // built stands just after the last finished copy, so only finished strings are destroyed.
        destroy(fresh, built);
        taskFree(fresh);
        throw;
    }
    destroy(begin, end);
    taskFree(begin);
    begin = fresh;
    end = built;
    capacityEnd = fresh + newCapacity;
}

} // namespace vel::kor
