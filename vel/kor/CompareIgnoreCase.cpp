#include "vel/kor/CompareIgnoreCase.h"

#include "vel/kor/NumericCast.h"
#include "vel/kor/osdep/Platform.h"

#include <algorithm>
#include <cstring>

namespace vel::kor {
namespace {

// The system comparison of two segments; a failed call counts as equal.
std::int32_t systemCompare(const char* a, std::int64_t aCount, const char* b, std::int64_t bCount)
{
    const int result = osdep::CompareStringA(osdep::localeUserDefault, osdep::normIgnoreCase, a,
                                             NumericCast<std::int32_t>(aCount), b, NumericCast<std::int32_t>(bCount));
    if (result == osdep::compareLessThan)
        return -1;
    if (result == osdep::compareGreaterThan)
        return 1;
    return 0;
}

} // namespace

// The system comparison stops at NUL, so the ranges are compared a NUL-free
// segment at a time and the NULs themselves as bytes.
std::int32_t CompareIgnoreCase(const char* first1, const char* last1, const char* first2, const char* last2)
{
    while (first1 != last1 && first2 != last2) {
        // The first NUL of either before the shorter range ends; none: compare the rest whole.
        const std::size_t shorter = std::size_t(std::min(last1 - first1, last2 - first2));
        const char* nul1 = static_cast<const char*>(std::memchr(first1, 0, shorter));
        const std::size_t limit = nul1 ? std::size_t(nul1 - first1) : shorter;
        const char* nul2 = static_cast<const char*>(std::memchr(first2, 0, limit));
        if (!nul1 && !nul2)
            break;
        const std::int64_t n = std::int64_t(nul2 ? std::size_t(nul2 - first2) : limit);
        if (const std::int32_t result = systemCompare(first1, n, first2, n))
            return result;
        first1 += n;
        first2 += n;

        for (; first1 != last1 && first2 != last2 && (*first1 == 0 || *first2 == 0); ++first1, ++first2) {
            if (const int difference = static_cast<std::int8_t>(*first1) - static_cast<std::int8_t>(*first2))
                return difference;
        }
        if (first1 == last1 || first2 == last2) {
            if (const std::int32_t difference = NumericCast<std::int32_t>((last1 - first1) - (last2 - first2)))
                return difference;
            break;
        }
    }
    return systemCompare(first1, last1 - first1, first2, last2 - first2);
}

} // namespace vel::kor
