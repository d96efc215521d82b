/*
 * Converts narrow bytes to UTF-16 through the system, with one function to measure and one to
 * write. A caller needing an exact buffer measures, allocates, then converts with the same code
 * page. Both look up the code page before testing for empty input, so an unknown name throws even
 * then.
 */
#include "vel/kor/osdep/AnsiToWide.h"

#include "vel/kor/NumericCast.h"
#include "vel/kor/osdep/Platform.h"
#include "vel/kor/osdep/WinError.h"
#include "vel/kor/osdep/_GetCodePageID.h"

namespace vel::kor::osdep {

std::int32_t AnsiToWideLength(const char* first, const char* last, const char* codePage)
{
    const std::uint32_t id = GetCodePageID(codePage);
    // The system treats a byte count of 0 as an error, so empty input is answered here.
    if (first == last)
        return 0;
    const std::int32_t bytes = NumericCast<std::int32_t>(std::int64_t(last - first));
    // With no output buffer and size 0, the call only returns the length needed.
    const int length = MultiByteToWideChar(id, 0, first, bytes, nullptr, 0);
    if (length == 0)
        exception::throwAt<WinError>("vel/kor/osdep/AnsiToWide", __LINE__);
    return length;
}

std::int32_t AnsiToWide(const char* first, const char* last, const char* codePage, WideChar* outFirst,
                        WideChar*& outLast)
{
    const std::uint32_t id = GetCodePageID(codePage);
    if (first == last) {
        outLast = outFirst;
        return 0;
    }
    const std::int32_t capacity = NumericCast<std::int32_t>(std::int64_t(outLast - outFirst));
    const std::int32_t bytes = NumericCast<std::int32_t>(std::int64_t(last - first));
    // To the system an output size of 0 asks for the length and writes nothing:
    // for an empty output that would pass for a conversion.
    if (capacity == 0) {
        // No system call has failed here, so the error is set by hand for WinError to pick up.
        SetLastError(errorInsufficientBuffer);
        exception::throwAt<WinError>("vel/kor/osdep/AnsiToWide", __LINE__);
    }
    const int written = MultiByteToWideChar(id, 0, first, bytes, outFirst, capacity);
    if (written == 0)
        exception::throwAt<WinError>("vel/kor/osdep/AnsiToWide", __LINE__);
    // With room for 10 and 4 written, outLast moves back from outFirst + 10 to outFirst + 4.
    outLast = outFirst + written;
    return written;
}

} // namespace vel::kor::osdep
