#pragma once

#include "source/dialog/plugins/alarming/AlarmView.h"

namespace vel::variable::dialog::plugins {

// The alarms of a boolean variable.
class BooleanAlarmView : public AlarmView
{
    Q_OBJECT

public:
    using AlarmView::AlarmView;

    void setup() override;

protected:
    void installDelegates() override;
};

} // namespace vel::variable::dialog::plugins
