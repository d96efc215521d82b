#pragma once

#include <cstdint>

namespace vel::kor {

// An unsigned 32-bit size whose arithmetic throws OutOfRange instead of wrapping.
// A failed operation leaves the value as it was.
class SafeInteger
{
public:
    constexpr SafeInteger(std::uint32_t value = 0) noexcept : m_value(value) {}

    constexpr std::uint32_t value() const noexcept { return m_value; }

    SafeInteger& operator+=(std::uint32_t addend)
    {
        if (addend > UINT32_MAX - m_value)
            throwOverflow(__LINE__);
        m_value += addend;
        return *this;
    }

    SafeInteger& operator*=(std::uint32_t factor)
    {
        const std::uint64_t product = std::uint64_t(m_value) * factor;
        if (product > UINT32_MAX)
            throwOverflow(__LINE__);
        m_value = std::uint32_t(product);
        return *this;
    }

    friend SafeInteger operator+(SafeInteger a, std::uint32_t b) { return a += b; }
    friend SafeInteger operator*(SafeInteger a, std::uint32_t b) { return a *= b; }

private:
    [[noreturn]] static void throwOverflow(int line);

    std::uint32_t m_value;
};

} // namespace vel::kor
