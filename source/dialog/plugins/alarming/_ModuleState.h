#pragma once

#include "vel/kor/WideChar.h"

#include <QStringList>

#include <cstdint>

class QString;

namespace vel::variable::dialog {
class HostContext;
class QtPage;
}

namespace vel::variable::dialog::plugins {

class AlarmingPage;

// Set by createWidget; the records, models and views reach the host through them.
extern HostContext* currentHostContext;
extern AlarmingPage* currentPage;

// currentPage as the interface the host knows it by; null while there is none.
QtPage* currentPageInterface();

// Posts text for the current page and answers its id.
std::int32_t postValidationMessage(const QString& text);
// Clears a message posted before; id -1 means none and does nothing.
void clearValidationMessage(std::int32_t& id);

// The choices of the host's enumeration property key in the page's category,
// in display order; none when there is no host or no such enumeration.
QStringList hostEnumChoices(const vel::kor::WideChar* key);

} // namespace vel::variable::dialog::plugins
