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

int systemCompare([[maybe_unused]] const std::string& locale, const std::string& a, const std::string& b)
{
#if defined(_WIN32)
    // CompareStringA is the comparison of the text in the ANSI code page, which
    // is UTF-8 in the Linux build but not under Windows: the text goes in
    // converted, to the form that names its locale.
    bool lengthAgrees = false;
    const std::u16string name = systemConvert(CP_UTF8, locale + '\0', &lengthAgrees);
    const std::u16string wa = systemConvert(CP_UTF8, a, &lengthAgrees);
    const std::u16string wb = systemConvert(CP_UTF8, b, &lengthAgrees);
    const int result = CompareStringEx(reinterpret_cast<const wchar_t*>(name.data()), NORM_IGNORECASE,
                                       reinterpret_cast<const wchar_t*>(wa.data()), int(wa.size()),
                                       reinterpret_cast<const wchar_t*>(wb.data()), int(wb.size()), nullptr, nullptr, 0);
#else
    const int result =
        CompareStringA(localeUserDefault, normIgnoreCase, a.data(), int(a.size()), b.data(), int(b.size()));
#endif
    return result == 0 ? 2 : result - compareEqual;
}

} // namespace vel::test
