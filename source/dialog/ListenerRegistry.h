/*
 * Registers listeners for variable events; the interface has no call to remove one.
 */
#pragma once

namespace vel::variable::dialog {

class EventListener;

class ListenerRegistry
{
public:
    virtual void addListener(EventListener* listener) = 0;

protected:
    ~ListenerRegistry() = default;
};

} // namespace vel::variable::dialog
