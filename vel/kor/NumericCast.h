#pragma once

#include <cstdint>

namespace vel::kor {

namespace detail {
[[noreturn]] void throwNumericCastOutOfRange(int line);
}

// Checked narrowing of 64-bit sizes and pointer differences to the 32-bit
// numbers the task heap and the system text functions take.
template <typename Target>
Target NumericCast(std::uint64_t value) = delete;
template <typename Target>
Target NumericCast(std::int64_t value) = delete;

template <>
inline std::uint32_t NumericCast<std::uint32_t>(std::uint64_t value)
{
    if (value > UINT32_MAX)
        detail::throwNumericCastOutOfRange(__LINE__);
    return std::uint32_t(value);
}

template <>
inline std::int32_t NumericCast<std::int32_t>(std::int64_t value)
{
    if (std::uint64_t(value) + 2147483648u > UINT32_MAX)
        detail::throwNumericCastOutOfRange(__LINE__);
    return std::int32_t(value);
}

} // namespace vel::kor
