// The module's one export: the page interface, by its identifier.
#include "source/dialog/plugins/alarming/AlarmingPage.h"
#include "vel/kor/WideChar.h"

#include <string>

#if defined(_WIN32)
#define ALARMING_EXPORT __declspec(dllexport)
#else
#define ALARMING_EXPORT __attribute__((visibility("default")))
#endif

extern "C" ALARMING_EXPORT vel::variable::dialog::QtPage* GetInterface(const vel::kor::WideChar* id)
{
    static const std::basic_string<vel::kor::WideChar> pageInterface = VEL_WIDE("vel.variable.dialog.Page");
    if (!id || pageInterface != id)
        return nullptr;
    // A new page each time, with no reference taken: the host's first addRef makes 1.
    return new vel::variable::dialog::plugins::AlarmingPage;
}
