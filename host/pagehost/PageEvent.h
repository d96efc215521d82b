#pragma once

#include "source/dialog/VariableEvent.h"

namespace vel::host {

// A change of the variable a dialog shows, for the page's listener.
class PageEvent : public variable::dialog::VariableEvent
{
public:
    PageEvent(std::int32_t kind, variable::dialog::VariablePropertyStore* store)
        : m_kind(kind)
        , m_store(store)
    {
    }

    std::int32_t kind() override { return m_kind; }
    variable::dialog::VariablePropertyStore*& variable() override { return m_store; }

private:
    std::int32_t m_kind;
    variable::dialog::VariablePropertyStore* m_store;
};

} // namespace vel::host
