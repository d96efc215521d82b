/*
 * Copies the given choices into one shared list, returns that same list on each request and counts
 * the requests in timesAsked.
 */
#include "tests/support/TestEnumProperty.h"

namespace vel::test {

TestEnumProperty::TestEnumProperty(std::initializer_list<std::u16string> choices)
{
    for (const std::u16string& choice : choices)
        m_choices.append(kor::SharedWideString(reinterpret_cast<const kor::WideChar*>(choice.c_str())));
}

const kor::SharedWideStringList& TestEnumProperty::choices()
{
    ++timesAsked;
    return m_choices;
}

} // namespace vel::test
