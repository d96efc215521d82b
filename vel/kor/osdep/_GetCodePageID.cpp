/*
 * Maps a code-page name to its system number by exact, case-sensitive comparison. A null name
 * skips the comparisons and ends in the same throw as an unknown one.
 */
#include "vel/kor/osdep/_GetCodePageID.h"

#include "vel/kor/InvalidLocale.h"
#include "vel/kor/osdep/Platform.h"

#include <cstring>

namespace vel::kor::osdep {

std::uint32_t GetCodePageID(const char* name)
{
    if (name) {
        if (*name == 0)
            return codePageAnsi;
        if (std::strcmp(name, "US-ASCII") == 0)
            return codePageUsAscii;
        if (std::strcmp(name, "cp932") == 0)
            return codePageShiftJis;
    }
    exception::throwAt<exception::InvalidLocale>("vel/kor/osdep/_GetCodePageID", __LINE__);
}

} // namespace vel::kor::osdep
