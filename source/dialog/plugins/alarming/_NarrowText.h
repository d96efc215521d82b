#pragma once

#include "vel/kor/SharedString.h"
#include "vel/kor/SharedWideString.h"

#include <QString>

namespace vel::variable::dialog::plugins {

// The one conversion between QString and the host's narrow text (the system
// ANSI code page, UTF-8 on Linux), used both ways so that text comes back as typed.
QString fromNarrow(const vel::kor::SharedString& text);
vel::kor::SharedString toNarrow(const QString& text);
// The same conversions into what the caller has, reusing its buffer where it can.
// assignFromNarrow answers whether target now holds other text than before.
bool assignFromNarrow(QString& target, const vel::kor::SharedString& text);
void assignToNarrow(vel::kor::SharedString& target, const QString& text);

// Whether the host's narrow text can hold text as it is. The ANSI code page of
// Windows holds few characters ("≥" or Japanese are not in 1252, and would come
// back as "=" or "?"); UTF-8 holds every one.
bool canNarrow(const QString& text);
// The narrow text as a user knows it: "Windows code page 1252", "UTF-8".
QString narrowCodePageName();

// Wide text from the host, up to its terminating zero.
QString fromWide(const vel::kor::SharedWideString& text);
// Wide text for the host, made through the narrow form as every module text is.
vel::kor::SharedWideString toWide(const QString& text);

} // namespace vel::variable::dialog::plugins
