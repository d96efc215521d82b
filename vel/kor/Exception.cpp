/*
 * Supplies the fallback text and error code for exceptions that override neither.
 */
#include "vel/kor/Exception.h"

namespace vel::kor::exception {

const char* Exception::what() const noexcept
{
    return "unspecified exception";
}

std::int32_t Exception::errorCode() const noexcept
{
    return -1;
}

} // namespace vel::kor::exception
