#pragma once

#include <cstdint>

namespace vel::kor {

// Three-way comparison of two byte ranges under the user's locale, ignoring
// letter case. NUL bytes are content, not terminators. Only the sign matters.
std::int32_t CompareIgnoreCase(const char* first1, const char* last1, const char* first2, const char* last2);

} // namespace vel::kor
