#pragma once

#include "vel/kor/Exception.h"

namespace vel::kor::exception {

// A code-page name the text conversion does not know.
class InvalidLocale : public Exception
{
public:
    const char* what() const noexcept override;
    std::int32_t errorCode() const noexcept override;
};

} // namespace vel::kor::exception
