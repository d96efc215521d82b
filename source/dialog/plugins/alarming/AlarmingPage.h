#pragma once

#include "source/dialog/DataTypeHandle.h"
#include "source/dialog/EventListener.h"
#include "source/dialog/QtPage.h"
#include "vel/kor/KeyLess.h"
#include "vel/kor/RefCountedImplementation.h"
#include "vel/kor/SharedString.h"

#include <QObject>

#include <set>
#include <vector>

class QCheckBox;
class QStackedWidget;
class QVBoxLayout;

namespace vel::variable::dialog::plugins {

// The "Alarming" page: one table per kind of variable in a stack, the one
// that fits the variable shown, and the two event settings below it.
// Lives on the task heap; the host's last release destroys it.
class AlarmingPage : public QObject, public vel::kor::RefCountedImplementation<QtPage>, public EventListener
{
    Q_OBJECT

public:
    AlarmingPage();
    ~AlarmingPage() override;

    const vel::kor::SharedWideString& name() override;
    const vel::kor::SharedWideStringList& categories() override;
    const vel::kor::SharedWideStringList& categoryNames() override;
    void load(VariablePropertyStore* store) override;
    void save(VariablePropertyStore* store, bool alarmingOn) override;
    bool firstQuery() override;
    bool showHelp() override;
    bool secondQuery() override;
    void createWidget(QWidget* parent) override;

    void onEvent(VariableEvent* event) override;

    // The stack index of the table for a data type: 0 numeric, 1 boolean, 2 bit array, 3 any other.
    std::int32_t viewIndexForType(DataTypeHandle type);

private slots:
    void onOnDataChangeStateChanged(int state);

private:
    static QVBoxLayout* makeCheckBoxRow(const QString& text, QCheckBox** out);
    // Shows and loads the table of the store's type, and the two event settings.
    // The host's own load announces only a change of the table's cells; a
    // table switched to while the dialog is open announces its every cell.
    void loadVariable(VariablePropertyStore* store, bool announceAll);

    QStackedWidget* m_stack = nullptr;
    QCheckBox* m_eventOnChangeBox = nullptr;
    QCheckBox* m_userInputOnlyBox = nullptr;
    // The key prefix of every alarm of every table, each once.
    std::set<vel::kor::SharedString, vel::kor::KeyLess> m_alarmKeys;
    // Their ":Enabled" keys, in the same order: every save writes them all.
    std::vector<vel::kor::SharedString> m_enabledKeys;
    // By stack index: the table holds the variable's alarms as the user left
    // them since the host's last load. A type changed back shows them again.
    std::vector<bool> m_tableLoaded;
};

} // namespace vel::variable::dialog::plugins
