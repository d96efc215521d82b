#pragma once

#include "source/dialog/Page.h"

class QWidget;

namespace vel::variable::dialog {

// The page interface GetInterface hands out: a Page that builds Qt widgets.
class QtPage : public Page
{
public:
    // parent is the host's HostWidget, which owns everything built into it.
    virtual void createWidget(QWidget* parent) = 0;

protected:
    ~QtPage() = default;
};

} // namespace vel::variable::dialog
