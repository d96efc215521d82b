#pragma once

#include <QWidget>

namespace vel::variable::dialog {

class HostContext;

// The parent widget a host hands to createWidget.
class HostWidget : public QWidget
{
public:
    using QWidget::QWidget;
    virtual HostContext* hostContext() = 0;
};

} // namespace vel::variable::dialog
