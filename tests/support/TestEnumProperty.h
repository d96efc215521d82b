#pragma once

#include "source/dialog/VariablePropertyEnum.h"

#include <initializer_list>
#include <string>

namespace vel::test {

// An enumeration property definition with a fixed list of choices.
class TestEnumProperty : public variable::dialog::VariablePropertyEnum
{
public:
    explicit TestEnumProperty(std::initializer_list<std::u16string> choices);
    const kor::SharedWideStringList& choices() override;

    int timesAsked = 0;

private:
    kor::SharedWideStringList m_choices;
};

} // namespace vel::test
