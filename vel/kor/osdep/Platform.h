#pragma once

// The system services the support library is built on. The Windows build calls
// the real functions; elsewhere the project's own layer in this folder stands
// in for them with the same names, arguments and results.

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <objbase.h>

namespace vel::kor::osdep {
using ::CoTaskMemAlloc;
using ::CoTaskMemFree;
using ::CoTaskMemRealloc;
using ::CompareStringA;
using ::FormatMessageA;
using ::GetLastError;
using ::LocalFree;
using ::MultiByteToWideChar;
using ::SetLastError;
} // namespace vel::kor::osdep

#else

#include "vel/kor/WideChar.h"

namespace vel::kor::osdep {

// Task heap: one heap for the whole process, so module and host free each
// other's blocks.
void* CoTaskMemAlloc(std::size_t size) noexcept;
void* CoTaskMemRealloc(void* block, std::size_t size) noexcept;
void CoTaskMemFree(void* block) noexcept;

int MultiByteToWideChar(std::uint32_t codePage, std::uint32_t flags, const char* text, int byteCount,
                        WideChar* out, int outCapacity) noexcept;
int CompareStringA(std::uint32_t locale, std::uint32_t flags, const char* a, int aCount, const char* b,
                   int bCount) noexcept;

std::uint32_t GetLastError() noexcept;
void SetLastError(std::uint32_t error) noexcept;
std::uint32_t FormatMessageA(std::uint32_t flags, const void* source, std::uint32_t messageId,
                             std::uint32_t languageId, char* buffer, std::uint32_t size,
                             va_list* arguments) noexcept;
void* LocalFree(void* block) noexcept;

} // namespace vel::kor::osdep
#endif

namespace vel::kor::osdep {

// The numbers of the system interface, the same on every platform.
constexpr std::uint32_t codePageAnsi = 0;
constexpr std::uint32_t codePageUsAscii = 20127;
constexpr std::uint32_t codePageShiftJis = 932;

constexpr std::uint32_t localeUserDefault = 0x0400;
constexpr std::uint32_t normIgnoreCase = 0x00000001;
constexpr int compareLessThan = 1;
constexpr int compareEqual = 2;
constexpr int compareGreaterThan = 3;

constexpr std::uint32_t formatMessageAllocateBuffer = 0x00000100;
constexpr std::uint32_t formatMessageIgnoreInserts = 0x00000200;
constexpr std::uint32_t formatMessageFromSystem = 0x00001000;

constexpr std::uint32_t errorNotEnoughMemory = 8;
constexpr std::uint32_t errorInvalidParameter = 87;
constexpr std::uint32_t errorInsufficientBuffer = 122;
constexpr std::uint32_t errorInvalidFlags = 1004;

} // namespace vel::kor::osdep
