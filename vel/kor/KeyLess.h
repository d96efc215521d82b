#pragma once

#include "vel/kor/CompareIgnoreCase.h"
#include "vel/kor/SharedString.h"

namespace vel::kor {

// The order of property keys: case-insensitive under the user's locale, so keys
// that differ only in letter case are the same key.
inline bool keyLess(const SharedString& a, const SharedString& b)
{
    return CompareIgnoreCase(a.begin, a.end, b.begin, b.end) < 0;
}

struct KeyLess
{
    bool operator()(const SharedString& a, const SharedString& b) const { return keyLess(a, b); }
};

} // namespace vel::kor
