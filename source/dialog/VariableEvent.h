#pragma once

#include <cstdint>

namespace vel::variable::dialog {

class VariablePropertyStore;

// A change of the variable the dialog shows; kind 1 is a change of the variable itself.
class VariableEvent
{
public:
    virtual std::int32_t kind() = 0;
    virtual VariablePropertyStore*& variable() = 0;

protected:
    ~VariableEvent() = default;
};

} // namespace vel::variable::dialog
