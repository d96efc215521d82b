#pragma once

#include "source/dialog/HostWidget.h"

namespace vel::host {

// The widget a page builds itself into.
class PageHost : public variable::dialog::HostWidget
{
public:
    explicit PageHost(variable::dialog::HostContext* context, QWidget* parent = nullptr)
        : HostWidget(parent)
        , m_context(context)
    {
    }

    variable::dialog::HostContext* hostContext() override { return m_context; }

private:
    variable::dialog::HostContext* m_context;
};

} // namespace vel::host
