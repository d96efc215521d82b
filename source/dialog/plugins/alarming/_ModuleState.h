#pragma once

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

} // namespace vel::variable::dialog::plugins
