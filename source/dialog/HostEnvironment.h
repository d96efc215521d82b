#pragma once

#include "source/dialog/DataTypeHandle.h"

#include <cstdint>

namespace vel::variable::dialog {

class HostEnvironment
{
public:
    virtual bool hostModeFlag() = 0;
    // Writes the type code (0 to 9 numeric, 10 boolean, 13 bit array, ...);
    // writes flag only when given one. reserved is always null. 0 on success.
    virtual std::int32_t classifyType(DataTypeHandle type, std::int32_t* code, bool* flag, void* reserved) = 0;

protected:
    ~HostEnvironment() = default;
};

} // namespace vel::variable::dialog
