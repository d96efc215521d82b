#pragma once

#include "vel/kor/Exception.h"
#include "vel/kor/SharedString.h"

#include <cstdint>

namespace vel::kor::osdep {

// A failure of the operating system: its error number and its text.
class OSException : public exception::Exception
{
public:
    const char* what() const noexcept override;
    std::int32_t errorCode() const noexcept override;
    virtual std::uint32_t osError() const noexcept;

protected:
    SharedString m_message{"Unknown error"};
    std::uint32_t m_osError = 0;
};

} // namespace vel::kor::osdep
