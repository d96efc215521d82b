#pragma once

#include "source/dialog/HostWidget.h"

#include <string>
#include <vector>

namespace vel::test {

// The parent widget a host hands to createWidget; records that it was asked.
class TestHostWidget : public variable::dialog::HostWidget
{
public:
    TestHostWidget(variable::dialog::HostContext* context, std::vector<std::string>* calls)
        : m_context(context)
        , m_calls(calls)
    {
    }

    variable::dialog::HostContext* hostContext() override
    {
        m_calls->push_back("hostContext");
        return m_context;
    }

private:
    variable::dialog::HostContext* m_context;
    std::vector<std::string>* m_calls;
};

} // namespace vel::test
