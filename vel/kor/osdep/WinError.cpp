#include "vel/kor/osdep/WinError.h"

#include "vel/kor/osdep/Platform.h"

#include <cstring>

namespace vel::kor::osdep {

WinError::WinError()
{
    m_osError = GetLastError();
    char* text = nullptr;
    const std::uint32_t length =
        FormatMessageA(formatMessageFromSystem | formatMessageIgnoreInserts | formatMessageAllocateBuffer, nullptr,
                       m_osError, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    if (length == 0)
        return;
    // System texts end in ".\r\n": drop the character before the first CR and all after it.
    const void* cr = std::memchr(text, '\r', length);
    const std::uint32_t kept = cr ? std::uint32_t(static_cast<const char*>(cr) - text) : length;
    try {
        m_message.assign(text, kept == 0 ? 0 : (cr ? kept - 1 : kept));
    } catch (...) {
        // Keep "Unknown error": a missing text never makes the exception fail.
    }
    LocalFree(text);
}

std::int32_t WinError::errorCode() const noexcept
{
    switch (m_osError) {
    case 0:
        return 0;
    case 2:
    case 3:
    case 15:
        return 7;
    case 4:
        return 11;
    case 5:
        return static_cast<std::int32_t>(0x80070005u);
    case 6:
    case 87:
        return 1;
    case 8:
    case 14:
        return 2;
    case 11:
        return 23;
    case 16:
    case 19:
    case 32:
    case 33:
        return 8;
    case 20:
        return 37;
    case 23:
        return -508;
    case 38:
        return 4;
    case 39:
        return 9;
    case 80:
        return -98;
    default:
        return OSException::errorCode();
    }
}

} // namespace vel::kor::osdep
