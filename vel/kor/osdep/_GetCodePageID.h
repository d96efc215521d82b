#pragma once

#include <cstdint>

namespace vel::kor::osdep {

// The system code-page number for a code-page name: "" is the ANSI code page,
// "US-ASCII" 20127, "cp932" 932. Names match exactly; anything else throws
// InvalidLocale.
std::uint32_t GetCodePageID(const char* name);

} // namespace vel::kor::osdep
