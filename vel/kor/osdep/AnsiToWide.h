#pragma once

#include "vel/kor/WideChar.h"

#include <cstdint>

namespace vel::kor::osdep {

// How many wide characters the narrow bytes [first, last) become in the named
// code page (see GetCodePageID). Bytes the code page does not allow become a
// substitute character, never an error.
std::int32_t AnsiToWideLength(const char* first, const char* last, const char* codePage);

// Converts [first, last) into [outFirst, outLast) and moves outLast to just
// after the last character written; writes no terminator. Throws WinError when
// the output is too small, leaving outLast as it was.
std::int32_t AnsiToWide(const char* first, const char* last, const char* codePage, WideChar* outFirst,
                        WideChar*& outLast);

} // namespace vel::kor::osdep
