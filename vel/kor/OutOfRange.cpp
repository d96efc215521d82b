/*
 * Gives the out-of-range exception its fixed text and a fixed error code, negative as a signed
 * number.
 */
#include "vel/kor/OutOfRange.h"

namespace vel::kor::exception {

const char* OutOfRange::what() const noexcept
{
    return "Out of range";
}

std::int32_t OutOfRange::errorCode() const noexcept
{
    return static_cast<std::int32_t>(0x8ABC7007u);
}

} // namespace vel::kor::exception
