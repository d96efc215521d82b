#pragma once

#include "source/dialog/plugins/alarming/AlarmView.h"

namespace vel::variable::dialog::plugins {

// The alarms of any other variable.
class DefaultAlarmView : public AlarmView
{
    Q_OBJECT

public:
    using AlarmView::AlarmView;

    void setup() override;
};

} // namespace vel::variable::dialog::plugins
