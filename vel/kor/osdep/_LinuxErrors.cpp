// The last-error number and its texts in the Linux build: a number per thread,
// set by the functions of this layer when they fail.
#include "vel/kor/osdep/Platform.h"

#include <cstdlib>
#include <cstring>

namespace vel::kor::osdep {
namespace {

thread_local std::uint32_t lastError = 0;

constexpr std::uint32_t errorMessageNotFound = 317;

const char* textOf(std::uint32_t error) noexcept
{
    switch (error) {
    case errorNotEnoughMemory:
        return "Not enough memory is available to complete this operation.\r\n";
    case errorInvalidParameter:
        return "The parameter is incorrect.\r\n";
    case errorInsufficientBuffer:
        return "The output buffer is too small for the result.\r\n";
    case errorMessageNotFound:
        return "No message text exists for this error number.\r\n";
    case errorInvalidFlags:
        return "The flags are not supported.\r\n";
    default:
        return nullptr;
    }
}

} // namespace

std::uint32_t GetLastError() noexcept
{
    return lastError;
}

void SetLastError(std::uint32_t error) noexcept
{
    lastError = error;
}

std::uint32_t FormatMessageA(std::uint32_t flags, const void* /*source*/, std::uint32_t messageId,
                             std::uint32_t /*languageId*/, char* buffer, std::uint32_t size,
                             va_list* /*arguments*/) noexcept
{
    if (!(flags & formatMessageFromSystem) || !buffer) {
        SetLastError(errorInvalidParameter);
        return 0;
    }
    const char* text = textOf(messageId);
    if (!text) {
        SetLastError(errorMessageNotFound);
        return 0;
    }
    const std::size_t length = std::strlen(text);
    char* out = buffer;
    if (flags & formatMessageAllocateBuffer) {
        // The buffer argument is where the address of the new block goes.
        out = static_cast<char*>(std::malloc(length + 1));
        if (!out) {
            SetLastError(errorNotEnoughMemory);
            return 0;
        }
        *reinterpret_cast<char**>(buffer) = out;
    } else if (size < length + 1) {
        SetLastError(errorInsufficientBuffer);
        return 0;
    }
    std::memcpy(out, text, length + 1);
    return std::uint32_t(length);
}

void* LocalFree(void* block) noexcept
{
    std::free(block);
    return nullptr;
}

} // namespace vel::kor::osdep
