// Narrow-to-wide length and conversion in the three code pages, on any bytes.
#include "vel/kor/SharedString.h"
#include "vel/kor/SharedWideString.h"
#include "vel/kor/osdep/AnsiToWide.h"
#include "vel/kor/osdep/WinError.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* first = reinterpret_cast<const char*>(data);
    const char* last = first + size;
    for (const char* codePage : {"", "US-ASCII", "cp932"}) {
        const std::int32_t length = vel::kor::osdep::AnsiToWideLength(first, last, codePage);
        // A byte gives at most one wide unit, so five bytes may give 1 to 5 units but never 0 or
        // 6.
        if (length < 0 || (size > 0 && length == 0) || std::size_t(length) > size)
            std::abort();
        // The spare element keeps data() a real pointer when the length is 0.
        std::vector<vel::kor::WideChar> out(std::size_t(length) + 1);
        vel::kor::WideChar* outLast = out.data() + length;
        // outLast goes in as the end of the room and must come back as the end of the text.
        if (vel::kor::osdep::AnsiToWide(first, last, codePage, out.data(), outLast) != length
            || outLast != out.data() + length)
            std::abort();
        if (length > 0) {
            vel::kor::WideChar* small = out.data() + length - 1;
            try {
                vel::kor::osdep::AnsiToWide(first, last, codePage, out.data(), small);
                std::abort(); // one too small must fail
            } catch (const vel::kor::osdep::WinError&) {
            }
            // The failed call must also leave the caller's end pointer where it was.
            if (small != out.data() + length - 1)
                std::abort();
        }
    }
    vel::kor::SharedString narrow;
    narrow.assign(first, std::uint32_t(size));
    // Widening through the string class must leave a terminator at end, even for empty input.
    const vel::kor::SharedWideString wide(narrow);
    if (*wide.end != 0)
        std::abort();
    return 0;
}
