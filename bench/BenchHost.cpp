/*
 * Gives each property lookup the same three-entry choice list and reads strings back from the
 * store's map.
 */
#include "BenchHost.h"

namespace vel::bench {

BenchHost::Choices::Choices()
{
    for (const char* choice : {"Auto", "Manual", "None"})
        m_choices.append(kor::SharedWideString(choice));
}

BenchHost::BenchHost() = default;

variable::dialog::VariableProperty* BenchHost::property(const kor::WideChar*)
{
    return &m_choices;
}

bool BenchStore::getString(Key key, kor::SharedString* value)
{
    const auto it = values.find(std::string(key.begin, key.end));
    // A missing key and a value of another type both return false and leave *value untouched.
    if (it == values.end() || !std::holds_alternative<std::string>(it->second))
        return false;
    const std::string& s = std::get<std::string>(it->second);
    value->assign(s.data(), std::uint32_t(s.size()));
    return true;
}

} // namespace vel::bench
