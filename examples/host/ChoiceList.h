#pragma once

#include "source/dialog/VariablePropertyEnum.h"

#include <initializer_list>

namespace example {

// A property definition with a fixed list of choices: the page fills its
// drop-down lists from these.
class ChoiceList : public vel::variable::dialog::VariablePropertyEnum
{
public:
    explicit ChoiceList(std::initializer_list<const vel::kor::WideChar*> choices);
    const vel::kor::SharedWideStringList& choices() override;

private:
    vel::kor::SharedWideStringList m_choices;
};

} // namespace example
