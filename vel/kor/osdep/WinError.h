#pragma once

#include "vel/kor/osdep/OSException.h"

namespace vel::kor::osdep {

// Takes the calling thread's last system error and its text. Construct it
// right after the failing call, before anything can change the last error.
class WinError : public OSException
{
public:
    WinError();
    std::int32_t errorCode() const noexcept override;
};

} // namespace vel::kor::osdep
