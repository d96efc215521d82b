// Code-page conversion of the Linux build through ICU's converters, which
// substitute bytes that are not valid in the code page as the system does.
#include "vel/kor/osdep/Platform.h"

#include <unicode/ucnv.h>

#include <cstring>

namespace vel::kor::osdep {
namespace {

const char* icuNameOf(std::uint32_t codePage) noexcept
{
    switch (codePage) {
    case codePageAnsi:
    case 65001: // UTF-8 by number
        return "UTF-8";
    case codePageUsAscii:
        return "US-ASCII";
    case codePageShiftJis:
        return "windows-932";
    default:
        return nullptr;
    }
}

// Converters are not thread-safe: each thread opens its own, once per code page.
class Converters
{
public:
    ~Converters()
    {
        for (Slot& slot : m_slots)
            if (slot.converter)
                ucnv_close(slot.converter);
    }

    UConverter* get(std::uint32_t codePage, const char* icuName) noexcept
    {
        for (Slot& slot : m_slots) {
            if (slot.converter && slot.codePage == codePage)
                return slot.converter;
            if (!slot.converter) {
                UErrorCode status = U_ZERO_ERROR;
                slot.converter = ucnv_open(icuName, &status);
                if (U_FAILURE(status))
                    slot.converter = nullptr;
                slot.codePage = codePage;
                return slot.converter;
            }
        }
        return nullptr;
    }

private:
    struct Slot
    {
        std::uint32_t codePage = 0;
        UConverter* converter = nullptr;
    };
    Slot m_slots[4];
};

thread_local Converters converters;

} // namespace

int MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags, const char* text, int byteCount,
                        WideChar* out, int outCapacity) noexcept
{
    if (flags != 0) {
        SetLastError(errorInvalidFlags);
        return 0;
    }
    const char* icuName = icuNameOf(codePage);
    if (!icuName || !text || byteCount == 0 || byteCount < -1 || outCapacity < 0 || (outCapacity > 0 && !out)) {
        SetLastError(errorInvalidParameter);
        return 0;
    }
    if (byteCount == -1)
        byteCount = int(std::strlen(text)) + 1; // the terminator is converted too
    UConverter* converter = converters.get(codePage, icuName);
    if (!converter) {
        SetLastError(errorNotEnoughMemory);
        return 0;
    }
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, outCapacity ? out : nullptr, outCapacity, text, byteCount, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        if (outCapacity == 0)
            return length; // only asked for the length
        SetLastError(errorInsufficientBuffer);
        return 0;
    }
    if (U_FAILURE(status)) {
        SetLastError(errorInvalidParameter);
        return 0;
    }
    return length;
}

} // namespace vel::kor::osdep
