#include "tests/kor/SystemCalls.h"

#include "vel/kor/WideChar.h"
#include "vel/kor/osdep/Platform.h"

#include <vector>

namespace vel::test {

using namespace vel::kor::osdep;

std::u16string systemConvert(std::uint32_t codePage, const std::string& bytes, bool* lengthAgrees)
{
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::vector<vel::kor::WideChar> out(std::size_t(length) + 1);
    const int written = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), out.data(), length);
    *lengthAgrees = written == length;
    return std::u16string(out.begin(), out.begin() + written);
}

int systemCompare(const std::string& a, const std::string& b)
{
#if defined(_WIN32)
    // CompareStringA is CompareStringW on the text in the ANSI code page, which
    // is UTF-8 in the Linux build but not under Windows: the text goes in converted.
    bool lengthAgrees = false;
    const std::u16string wa = systemConvert(CP_UTF8, a, &lengthAgrees);
    const std::u16string wb = systemConvert(CP_UTF8, b, &lengthAgrees);
    const int result = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, reinterpret_cast<const wchar_t*>(wa.data()),
                                      int(wa.size()), reinterpret_cast<const wchar_t*>(wb.data()), int(wb.size()));
#else
    const int result =
        CompareStringA(localeUserDefault, normIgnoreCase, a.data(), int(a.size()), b.data(), int(b.size()));
#endif
    return result == 0 ? 2 : result - compareEqual;
}

} // namespace vel::test
