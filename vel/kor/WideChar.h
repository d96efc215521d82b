#pragma once

// The 16-bit (UTF-16) character that wide text crossing to the host is made of.
namespace vel::kor {
#if defined(_WIN32)
using WideChar = wchar_t;
#else
using WideChar = char16_t;
#endif
static_assert(sizeof(WideChar) == 2, "wide text is UTF-16");
} // namespace vel::kor

// A wide string literal of WideChar: VEL_WIDE("Alarming").
#if defined(_WIN32)
#define VEL_WIDE(text) L"" text
#else
#define VEL_WIDE(text) u"" text
#endif
