#include "source/dialog/plugins/alarming/_ModuleState.h"

namespace vel::variable::dialog::plugins {

HostContext* currentHostContext = nullptr;
AlarmingPage* currentPage = nullptr;

} // namespace vel::variable::dialog::plugins
