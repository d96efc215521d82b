#pragma once

#include "vel/kor/Exception.h"

namespace vel::kor::exception {

// A size, length or value that does not fit its target type.
class OutOfRange : public Exception
{
public:
    const char* what() const noexcept override;
    std::int32_t errorCode() const noexcept override;
};

} // namespace vel::kor::exception
