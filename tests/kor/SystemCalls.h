#pragma once

#include <cstdint>
#include <string>

namespace vel::test {

// MultiByteToWideChar without flags: the length query first, then the
// conversion into exactly that room. *lengthAgrees tells whether both gave the
// same length.
std::u16string systemConvert(std::uint32_t codePage, const std::string& bytes, bool* lengthAgrees);

// The case-insensitive comparison (NORM_IGNORECASE) of two UTF-8 texts in a
// locale ("en-US"), as -1, 0 or 1; 2 when the call fails. Windows is asked for
// that locale; our layer reads the user's locale, which must be that one.
int systemCompare(const std::string& locale, const std::string& a, const std::string& b);

} // namespace vel::test
