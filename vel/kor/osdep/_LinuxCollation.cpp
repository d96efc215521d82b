// Locale-aware comparison of the Linux build: ICU's collator for the user's
// locale, opened once. Secondary strength ignores letter case but not accents.
#include "vel/kor/osdep/Platform.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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

const UCollator* caselessCollator()
{
    static const Collator collator(UCOL_SECONDARY);
    return collator.get();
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
    const UCollator* order = nullptr;
    try {
        order = (flags & normIgnoreCase) ? caselessCollator() : exactCollator();
    } catch (...) {
    }
    if (!order) {
        SetLastError(errorNotEnoughMemory);
        return 0;
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = ucol_strcollUTF8(order, a, aCount, b, bCount, &status);
    if (U_FAILURE(status)) {
        SetLastError(errorInvalidParameter);
        return 0;
    }
    return result == UCOL_LESS ? compareLessThan : result == UCOL_GREATER ? compareGreaterThan : compareEqual;
}

} // namespace vel::kor::osdep
