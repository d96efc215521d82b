#pragma once

#include <cstdint>

namespace vel::variable::dialog {

class HostEnvironment;
class ListenerRegistry;
class MessageService;
class PropertyDefinitions;

// The host's services for a page; valid while any page of the module exists.
class HostContext
{
public:
    virtual PropertyDefinitions* definitions() = 0;
    virtual HostEnvironment* environment() = 0;
    virtual MessageService* messages() = 0;
    virtual ListenerRegistry* listeners() = 0;
    // 0 when the topic is shown.
    virtual std::int32_t openHelp(const char* topic, const char* helpFile) = 0;

protected:
    ~HostContext() = default;
};

} // namespace vel::variable::dialog
