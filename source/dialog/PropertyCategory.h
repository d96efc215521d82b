#pragma once

#include "vel/kor/WideChar.h"

namespace vel::variable::dialog {

class VariableProperty;

// A category of property definitions ("Alarming").
class PropertyCategory
{
public:
    virtual VariableProperty* property(const vel::kor::WideChar* key) = 0;

protected:
    ~PropertyCategory() = default;
};

} // namespace vel::variable::dialog
