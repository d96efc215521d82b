#pragma once

#include "vel/kor/WideChar.h"

namespace vel::variable::dialog {

class PropertyCategory;

// The host's property definitions, by category.
class PropertyDefinitions
{
public:
    virtual PropertyCategory* category(const vel::kor::WideChar* name) = 0;

protected:
    ~PropertyDefinitions() = default;
};

} // namespace vel::variable::dialog
