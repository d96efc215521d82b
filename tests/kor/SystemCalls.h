#pragma once

#include <cstdint>
#include <string>

namespace vel::test {

// MultiByteToWideChar without flags: the length query first, then the
// conversion into exactly that room. *lengthAgrees tells whether both gave the
// same length.
std::u16string systemConvert(std::uint32_t codePage, const std::string& bytes, bool* lengthAgrees);

// CompareStringA with the user's locale and NORM_IGNORECASE on two UTF-8 texts,
// as -1, 0 or 1; 2 when the call fails.
int systemCompare(const std::string& a, const std::string& b);

} // namespace vel::test
