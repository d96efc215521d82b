/*
 * Reports the message and system error number held in the exception.
 */
#include "vel/kor/osdep/OSException.h"

namespace vel::kor::osdep {

const char* OSException::what() const noexcept
{
    return m_message.c_str();
}

std::int32_t OSException::errorCode() const noexcept
{
    // WinError falls back on this for system errors it has no code for.
    return 42;
}

std::uint32_t OSException::osError() const noexcept
{
    return m_osError;
}

} // namespace vel::kor::osdep
