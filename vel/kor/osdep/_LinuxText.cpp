// Code-page conversion of the Linux build. Each code page is decoded here byte
// by byte so that bytes the code page does not allow come out as the system's
// MultiByteToWideChar gives them: how many substitute characters, which ones,
// and which bytes they swallow. Only the double-byte characters of cp932 come
// from ICU's table.
#include "vel/kor/osdep/Platform.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <cstring>

namespace vel::kor::osdep {
namespace {

constexpr std::uint32_t codePageUtf8 = 65001;
constexpr char16_t replacementCharacter = 0xFFFD;

// Counts the characters when there is no room to write them (a length query),
// otherwise writes them and fails once the room is full.
class Output
{
public:
    Output(WideChar* out, int capacity) noexcept
        : m_out(capacity > 0 ? out : nullptr)
        , m_capacity(capacity)
    {
    }

    bool put(char16_t unit) noexcept
    {
        if (m_out) {
            if (m_count == m_capacity)
                return false;
            m_out[m_count] = WideChar(unit);
        }
        ++m_count;
        return true;
    }

    int count() const noexcept { return m_count; }

private:
    WideChar* m_out;
    int m_capacity;
    int m_count = 0;
};

using Byte = unsigned char;

bool isContinuation(Byte byte) noexcept
{
    return byte >= 0x80 && byte <= 0xBF;
}

// The bytes a lead byte starts, 0 for bytes that start nothing (continuations,
// C0, C1 and F5 to FF).
int utf8Length(Byte lead) noexcept
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the second byte keeps the sequence short of overlong forms,
// surrogates and values past U+10FFFF.
bool isValidSecond(Byte lead, Byte second) noexcept
{
    switch (lead) {
    case 0xE0:
        return second >= 0xA0;
    case 0xED:
        return second <= 0x9F;
    case 0xF0:
        return second >= 0x90;
    case 0xF4:
        return second <= 0x8F;
    default:
        return true;
    }
}

// The system's UTF-8: one U+FFFD for a byte that starts nothing, for a lead
// byte and a second byte it does not allow (both swallowed), for a sequence cut
// short by a byte that does not continue it, and for everything that is left
// when the text ends before a sequence could.
bool decodeUtf8(const Byte* p, const Byte* end, Output& out) noexcept
{
    while (p != end) {
        const Byte lead = *p;
        if (lead < 0x80) {
            if (!out.put(lead))
                return false;
            ++p;
            continue;
        }
        const int length = utf8Length(lead);
        if (length == 0 || end - p < length || !isContinuation(p[1])) {
            if (!out.put(replacementCharacter))
                return false;
            p = length != 0 && end - p < length ? end : p + 1;
            continue;
        }
        if (!isValidSecond(lead, p[1])) {
            if (!out.put(replacementCharacter))
                return false;
            p += 2;
            continue;
        }
        int taken = 2;
        while (taken < length && isContinuation(p[taken]))
            ++taken;
        if (taken < length) {
            if (!out.put(replacementCharacter))
                return false;
            p += taken;
            continue;
        }
        char32_t value = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            value = (value << 6) | (p[i] & 0x3F);
        p += length;
        if (value < 0x10000) {
            if (!out.put(char16_t(value)))
                return false;
        } else {
            value -= 0x10000;
            if (!out.put(char16_t(0xD800 + (value >> 10))) || !out.put(char16_t(0xDC00 + (value & 0x3FF))))
                return false;
        }
    }
    return true;
}

// The system's US-ASCII clears the high bit rather than substituting.
bool decodeUsAscii(const Byte* p, const Byte* end, Output& out) noexcept
{
    for (; p != end; ++p)
        if (!out.put(char16_t(*p & 0x7F)))
            return false;
    return true;
}

// cp932 as Windows defines it. ICU's "windows-932" is an IBM table that differs
// in the single bytes and substitutes differently, so only its double-byte
// characters are used, read into a table once.
class ShiftJis
{
public:
    static constexpr char16_t defaultCharacter = 0x30FB; // the code page's own, not U+FFFD

    static bool isLead(Byte byte) noexcept { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

    ShiftJis() noexcept
    {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("ibm-943_P15A-2003", &status);
        if (U_FAILURE(status))
            return;
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        for (int lead = 0; lead < 0x100; ++lead) {
            if (!isLead(Byte(lead)))
                continue;
            for (int trail = 0; trail < 0x100; ++trail) {
                const char pair[2] = {char(lead), char(trail)};
                UChar unit[2];
                status = U_ZERO_ERROR;
                ucnv_reset(converter);
                const int32_t length = ucnv_toUChars(converter, unit, 2, pair, 2, &status);
                m_pairs[indexOf(Byte(lead), Byte(trail))] =
                    isTrail(Byte(trail)) && U_SUCCESS(status) && length == 1 ? char16_t(unit[0]) : defaultCharacter;
            }
        }
        ucnv_close(converter);
        m_ready = true;
    }

    bool isReady() const noexcept { return m_ready; }

    // A lead byte takes whatever byte follows it but NUL: a pair the code page
    // has no character for is one default character.
    bool decode(const Byte* p, const Byte* end, Output& out) const noexcept
    {
        while (p != end) {
            const Byte byte = *p++;
            char16_t unit;
            if (!isLead(byte)) {
                unit = single(byte);
            } else if (p == end || *p == 0) {
                unit = defaultCharacter;
            } else {
                unit = m_pairs[indexOf(byte, *p)];
                ++p;
            }
            if (!out.put(unit))
                return false;
        }
        return true;
    }

private:
    static bool isTrail(Byte byte) noexcept { return byte >= 0x40 && byte <= 0xFC && byte != 0x7F; }

    static int indexOf(Byte lead, Byte trail) noexcept
    {
        const int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
        return row * 0x100 + trail;
    }

    static char16_t single(Byte byte) noexcept
    {
        if (byte <= 0x80)
            return byte;
        if (byte >= 0xA1 && byte <= 0xDF)
            return char16_t(0xFF61 + (byte - 0xA1)); // half-width katakana
        switch (byte) {
        case 0xA0:
            return 0xF8F0;
        case 0xFD:
            return 0xF8F1;
        case 0xFE:
            return 0xF8F2;
        default:
            return 0xF8F3;
        }
    }

    static constexpr int leadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
    char16_t m_pairs[leadCount * 0x100] = {};
    bool m_ready = false;
};

const ShiftJis& shiftJis() noexcept
{
    static const ShiftJis table;
    return table;
}

} // namespace

int MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags, const char* text, int byteCount,
                        WideChar* out, int outCapacity) noexcept
{
    if (flags != 0) {
        SetLastError(errorInvalidFlags);
        return 0;
    }
    const bool known = codePage == codePageAnsi || codePage == codePageUtf8 || codePage == codePageUsAscii ||
                       codePage == codePageShiftJis;
    if (!known || !text || byteCount == 0 || byteCount < -1 || outCapacity < 0 || (outCapacity > 0 && !out)) {
        SetLastError(errorInvalidParameter);
        return 0;
    }
    if (byteCount == -1)
        byteCount = int(std::strlen(text)) + 1; // the terminator is converted too
    const Byte* first = reinterpret_cast<const Byte*>(text);
    const Byte* last = first + byteCount;
    Output output(out, outCapacity);
    bool fits = true;
    if (codePage == codePageUsAscii) {
        fits = decodeUsAscii(first, last, output);
    } else if (codePage == codePageShiftJis) {
        const ShiftJis& table = shiftJis();
        if (!table.isReady()) {
            SetLastError(errorNotEnoughMemory);
            return 0;
        }
        fits = table.decode(first, last, output);
    } else {
        fits = decodeUtf8(first, last, output);
    }
    if (!fits) {
        SetLastError(errorInsufficientBuffer);
        return 0;
    }
    return output.count();
}

} // namespace vel::kor::osdep
