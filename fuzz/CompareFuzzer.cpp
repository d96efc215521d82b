// The case-insensitive order on arbitrary bytes, NULs included: it must be an order.
#include "vel/kor/CompareIgnoreCase.h"

#include <cstdint>
#include <cstdlib>

namespace {

int sign(std::int32_t v)
{
    return (v > 0) - (v < 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks where the rest is cut. With size 5 and a first byte of 7, split is 2: a
    // gets one byte and b the other three. Splits 0 and 1 both leave a empty.
    const std::size_t split = data[0] % size;
    const char* a = reinterpret_cast<const char*>(data + 1);
    const char* aEnd = a + (split == 0 ? 0 : split - 1);
    const char* b = aEnd;
    const char* bEnd = reinterpret_cast<const char*>(data + size);
    using vel::kor::CompareIgnoreCase;
    if (CompareIgnoreCase(a, aEnd, a, aEnd) != 0 || CompareIgnoreCase(b, bEnd, b, bEnd) != 0)
        std::abort();
    // Only the signs must mirror; the magnitudes may differ.
    if (sign(CompareIgnoreCase(a, aEnd, b, bEnd)) != -sign(CompareIgnoreCase(b, bEnd, a, aEnd)))
        std::abort();
    return 0;
}
