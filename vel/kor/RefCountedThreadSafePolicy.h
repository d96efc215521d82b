#pragma once

#include "vel/kor/DLLAlloced.h"

#include <atomic>
#include <cstdint>

namespace vel::kor {

// The reference count of an object handed to a host, changed only by
// interlocked operations so references may be taken and dropped on any thread.
// Its virtual destructor is how the last release destroys the whole object.
class RefCountedThreadSafePolicy : public DLLAlloced
{
public:
    virtual ~RefCountedThreadSafePolicy() = default;

protected:
    RefCountedThreadSafePolicy() noexcept { m_count.store(0, std::memory_order_seq_cst); }
    RefCountedThreadSafePolicy(const RefCountedThreadSafePolicy&) = delete;
    RefCountedThreadSafePolicy& operator=(const RefCountedThreadSafePolicy&) = delete;

    std::int32_t increment() noexcept { return m_count.fetch_add(1, std::memory_order_seq_cst) + 1; }
    std::int32_t decrement() noexcept { return m_count.fetch_sub(1, std::memory_order_seq_cst) - 1; }

private:
    std::atomic<std::int32_t> m_count;
};

} // namespace vel::kor
