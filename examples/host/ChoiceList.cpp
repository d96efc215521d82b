/*
 * Wraps the given wide texts in shared strings, in order, and hands that list out by reference.
 */
#include "ChoiceList.h"

namespace example {

ChoiceList::ChoiceList(std::initializer_list<const vel::kor::WideChar*> choices)
{
    for (const vel::kor::WideChar* choice : choices)
        m_choices.append(vel::kor::SharedWideString(choice));
}

const vel::kor::SharedWideStringList& ChoiceList::choices()
{
    return m_choices;
}

} // namespace example
