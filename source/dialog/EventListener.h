#pragma once

namespace vel::variable::dialog {

class VariableEvent;

// What a page registers with the host to hear of changes of the variable.
class EventListener
{
public:
    virtual ~EventListener() = default;
    virtual void onEvent(VariableEvent* event) = 0;
};

} // namespace vel::variable::dialog
