#pragma once

#include <cstdint>

namespace vel::variable::dialog {

// The host's opaque name of a variable's data type; only classifyType reads it.
using DataTypeHandle = std::uint64_t;

} // namespace vel::variable::dialog
