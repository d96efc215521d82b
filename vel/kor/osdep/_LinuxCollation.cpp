// Locale-aware comparison of the Linux build: ICU's collator for the user's
// locale, opened once. Ignoring case compares at secondary strength, which
// ignores letter case but also width, kana type and compatibility forms; texts
// it finds equal are then told apart by their case-folded forms at identical
// strength, so that "\uFF28i" and "Hi" or "\u2460" and "1" differ, as they do
// for the system's NORM_IGNORECASE. Identical rather than tertiary strength,
// because the Japanese order puts the difference of hiragana and katakana, and
// of full and half width, past the third level.
#include "vel/kor/osdep/Platform.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace vel::kor::osdep {
namespace {

// The collation locale as the C library reads it from the environment.
std::string userLocale()
{
    const char* name = nullptr;
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        name = std::getenv(variable);
        if (name && *name)
            break;
    }
    if (!name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0)
        return std::string(); // ICU's root order
    std::string locale(name);
    locale.erase(std::min(locale.find('.'), locale.find('@')));
    return locale;
}

class Collator
{
public:
    explicit Collator(UCollationStrength strength)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open(userLocale().c_str(), &status);
        if (U_FAILURE(status)) {
            m_collator = nullptr;
            return;
        }
        ucol_setStrength(m_collator, strength);
    }
    ~Collator()
    {
        if (m_collator)
            ucol_close(m_collator);
    }
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    const UCollator* get() const noexcept { return m_collator; }

private:
    UCollator* m_collator = nullptr;
};

// Room for a text on the stack when it is short, as keys and names are.
template<typename Unit>
class Buffer
{
public:
    static constexpr std::size_t stackSize = 256;

    Unit* reserve(std::size_t size) noexcept
    {
        if (size <= stackSize)
            return m_stack;
        m_heap.reset(new (std::nothrow) Unit[size]);
        return m_heap.get();
    }

private:
    Unit m_stack[stackSize];
    std::unique_ptr<Unit[]> m_heap;
};

bool isAscii(const char* text, std::size_t count) noexcept
{
    return std::all_of(text, text + count, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ASCII case folding: the capitals made small.
void lowerAscii(const char* text, std::size_t count, char* out) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = text[i] >= 'A' && text[i] <= 'Z' ? char(text[i] + ('a' - 'A')) : text[i];
}

// UTF-8 to UTF-16 with U+FFFD for what is not UTF-8, as the collator reads it,
// then case-folded. Null when out of memory.
const UChar* foldUtf8(const char* text, std::size_t count, Buffer<UChar>& buffer, int32_t* length) noexcept
{
    constexpr std::size_t foldExpansion = 3; // full case folding makes at most three units of one
    if (count > std::size_t(INT32_MAX) / foldExpansion)
        return nullptr;
    Buffer<UChar> utf16;
    UChar* units = utf16.reserve(count);
    UChar* folded = buffer.reserve(count * foldExpansion);
    if (!units || !folded)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    int32_t unitCount = 0;
    u_strFromUTF8WithSub(units, int32_t(count), &unitCount, text, int32_t(count), 0xFFFD, nullptr, &status);
    *length = u_strFoldCase(folded, int32_t(count * foldExpansion), units, unitCount, U_FOLD_CASE_DEFAULT, &status);
    return U_SUCCESS(status) ? folded : nullptr;
}

// The order with letter case ignored: texts as they are at secondary strength,
// and where that finds them equal, their case-folded forms at identical strength:
// equal texts are those whose folded forms are canonically equivalent.
// The two steps make one order, that of the one sort key that has both levels,
// and the first costs what a single comparison costs. Where folding changes
// more than the third level (ICU tells "\u00DF" from "ss" at the second, Danish
// "aA" is not the contraction "AA" is), the texts as written decide.
class CaselessOrder
{
public:
    CaselessOrder()
        : m_secondary(UCOL_SECONDARY)
        , m_identical(UCOL_IDENTICAL)
    {
    }

    bool isReady() const noexcept { return m_secondary.get() && m_identical.get(); }

    // False when out of memory.
    bool compare(const char* a, std::size_t aCount, const char* b, std::size_t bCount,
                 UCollationResult* result) const noexcept
    {
        UErrorCode status = U_ZERO_ERROR;
        *result = ucol_strcollUTF8(m_secondary.get(), a, int32_t(aCount), b, int32_t(bCount), &status);
        if (U_FAILURE(status))
            return false;
        if (*result != UCOL_EQUAL || (aCount == bCount && std::memcmp(a, b, aCount) == 0))
            return true;
        if (isAscii(a, aCount) && isAscii(b, bCount))
            return compareLoweredAscii(a, aCount, b, bCount, result);
        return compareFolded(a, aCount, b, bCount, result);
    }

private:
    bool compareLoweredAscii(const char* a, std::size_t aCount, const char* b, std::size_t bCount,
                             UCollationResult* result) const noexcept
    {
        Buffer<char> aLower, bLower;
        char* aOut = aLower.reserve(aCount);
        char* bOut = bLower.reserve(bCount);
        if (!aOut || !bOut)
            return false;
        lowerAscii(a, aCount, aOut);
        lowerAscii(b, bCount, bOut);
        UErrorCode status = U_ZERO_ERROR;
        *result = ucol_strcollUTF8(m_identical.get(), aOut, int32_t(aCount), bOut, int32_t(bCount), &status);
        return U_SUCCESS(status);
    }

    bool compareFolded(const char* a, std::size_t aCount, const char* b, std::size_t bCount,
                       UCollationResult* result) const noexcept
    {
        Buffer<UChar> aBuffer, bBuffer;
        int32_t aLength = 0, bLength = 0;
        const UChar* aFolded = foldUtf8(a, aCount, aBuffer, &aLength);
        const UChar* bFolded = foldUtf8(b, bCount, bBuffer, &bLength);
        if (!aFolded || !bFolded)
            return false;
        *result = ucol_strcoll(m_identical.get(), aFolded, aLength, bFolded, bLength);
        return true;
    }

    Collator m_secondary;
    Collator m_identical;
};

const CaselessOrder* caselessOrder()
{
    static const CaselessOrder order;
    return order.isReady() ? &order : nullptr;
}

const UCollator* exactCollator()
{
    static const Collator collator(UCOL_TERTIARY);
    return collator.get();
}

} // namespace

int CompareStringA(std::uint32_t locale, std::uint32_t flags, const char* a, int aCount, const char* b,
                   int bCount) noexcept
{
    if (flags & ~normIgnoreCase) {
        SetLastError(errorInvalidFlags);
        return 0;
    }
    if (locale != localeUserDefault || !a || !b || aCount < -1 || bCount < -1) {
        SetLastError(errorInvalidParameter);
        return 0;
    }
    const std::size_t aLength = aCount == -1 ? std::strlen(a) : std::size_t(aCount);
    const std::size_t bLength = bCount == -1 ? std::strlen(b) : std::size_t(bCount);
    UCollationResult result = UCOL_EQUAL;
    try {
        if (flags & normIgnoreCase) {
            const CaselessOrder* order = caselessOrder();
            if (!order || !order->compare(a, aLength, b, bLength, &result)) {
                SetLastError(errorNotEnoughMemory);
                return 0;
            }
        } else {
            const UCollator* order = exactCollator();
            if (!order) {
                SetLastError(errorNotEnoughMemory);
                return 0;
            }
            UErrorCode status = U_ZERO_ERROR;
            result = ucol_strcollUTF8(order, a, int32_t(aLength), b, int32_t(bLength), &status);
            if (U_FAILURE(status)) {
                SetLastError(errorInvalidParameter);
                return 0;
            }
        }
    } catch (...) { // opening the collators the first time
        SetLastError(errorNotEnoughMemory);
        return 0;
    }
    return result == UCOL_LESS ? compareLessThan : result == UCOL_GREATER ? compareGreaterThan : compareEqual;
}

} // namespace vel::kor::osdep
