#pragma once

namespace vel::variable::dialog {
class HostContext;
}

namespace vel::variable::dialog::plugins {

class AlarmingPage;

// Set by createWidget; the records, models and views reach the host through them.
extern HostContext* currentHostContext;
extern AlarmingPage* currentPage;

} // namespace vel::variable::dialog::plugins
