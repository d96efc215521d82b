/*
 * Gives this failure its own text and a fixed code, negative once cast to int32.
 */
#include "vel/kor/InvalidLocale.h"

namespace vel::kor::exception {

const char* InvalidLocale::what() const noexcept
{
    return "Invalid locale";
}

std::int32_t InvalidLocale::errorCode() const noexcept
{
    return static_cast<std::int32_t>(0x8ABC7024u);
}

} // namespace vel::kor::exception
