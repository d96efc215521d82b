#pragma once

#include "source/dialog/HostWidget.h"

namespace example {

// The widget the page builds itself into; the page finds the host's services through it.
class PageFrame : public vel::variable::dialog::HostWidget
{
public:
    explicit PageFrame(vel::variable::dialog::HostContext* context, QWidget* parent = nullptr)
        : HostWidget(parent)
        , m_context(context)
    {
    }

    vel::variable::dialog::HostContext* hostContext() override { return m_context; }

private:
    vel::variable::dialog::HostContext* m_context;
};

} // namespace example
