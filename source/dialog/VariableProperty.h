#pragma once

#include "source/dialog/SdkExport.h"

namespace vel::variable::dialog {

// A property definition of the host. Its only virtual is the destructor, so
// that the module can ask for its kind with dynamic_cast.
class VEL_DIALOG_SHARED_TYPE VariableProperty
{
public:
    virtual ~VariableProperty();
};

inline VariableProperty::~VariableProperty() = default;

} // namespace vel::variable::dialog
