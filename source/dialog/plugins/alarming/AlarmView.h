#pragma once

#include "vel/kor/WideChar.h"

#include <QStringList>
#include <QTableView>

namespace vel::variable::dialog::plugins {

class TableModelBase;

// The table view of one kind of variable: its model, a delegate on each
// column that needs its own editor, columns sized once to their contents.
class AlarmView : public QTableView
{
    Q_OBJECT

public:
    explicit AlarmView(QWidget* parent = nullptr);

    // Called once, after the page has taken the host context.
    virtual void setup();

    TableModelBase* alarmModel() const;

protected:
    virtual void installDelegates();
    // Model, delegates and column widths: what every view's setup does.
    void setupWith(TableModelBase* model);
    // The host's alarm-on choices for key, in display order; none when it has none.
    static QStringList alarmOnChoices(const vel::kor::WideChar* key);
};

} // namespace vel::variable::dialog::plugins
