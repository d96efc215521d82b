#pragma once

#include "source/dialog/VariableProperty.h"
#include "vel/kor/SharedWideStringList.h"

namespace vel::variable::dialog {

// A property definition with a fixed list of choices, in display order.
class VEL_DIALOG_SHARED_TYPE VariablePropertyEnum : public VariableProperty
{
public:
    virtual const vel::kor::SharedWideStringList& choices() = 0;
};

} // namespace vel::variable::dialog
