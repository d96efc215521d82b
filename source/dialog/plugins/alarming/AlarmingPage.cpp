#include "source/dialog/plugins/alarming/AlarmingPage.h"

#include "source/dialog/HostContext.h"
#include "source/dialog/HostEnvironment.h"
#include "source/dialog/HostWidget.h"
#include "source/dialog/ListenerRegistry.h"
#include "source/dialog/PropertyDefinitions.h"
#include "source/dialog/VariableEvent.h"
#include "source/dialog/VariablePropertyStore.h"
#include "source/dialog/plugins/alarming/AnalogAlarmView.h"
#include "source/dialog/plugins/alarming/BitArrayAlarmView.h"
#include "source/dialog/plugins/alarming/BooleanAlarmView.h"
#include "source/dialog/plugins/alarming/DefaultAlarmView.h"
#include "source/dialog/plugins/alarming/TableModelBase.h"
#include "source/dialog/plugins/alarming/_AlarmingConstants.h"
#include "source/dialog/plugins/alarming/_ModuleState.h"
#include "vel/kor/SharedWideStringList.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>

namespace vel::variable::dialog::plugins {

using vel::kor::SharedString;

namespace {

PropertyCategory* alarmingCategory()
{
    return currentHostContext->definitions()->category(wideCategoryName);
}

const SharedString dataChangeKey(eventOnDataChangeKey);
const SharedString userInputOnlyKey(eventOnUserInputOnlyKey);
const SharedString alarmingCategoryName(categoryName);

struct CategoryList : vel::kor::SharedWideStringList
{
    CategoryList() { append(vel::kor::SharedWideString(wideCategoryName)); }
};

} // namespace

AlarmingPage::AlarmingPage() = default;

// The widgets belong to the host's parent. Messages posted after this go to no page.
AlarmingPage::~AlarmingPage()
{
    if (currentPage == this)
        currentPage = nullptr;
}

const vel::kor::SharedWideString& AlarmingPage::name()
{
    static const vel::kor::SharedWideString name(wideCategoryName);
    return name;
}

const vel::kor::SharedWideStringList& AlarmingPage::categories()
{
    static const CategoryList categories;
    return categories;
}

const vel::kor::SharedWideStringList& AlarmingPage::categoryNames()
{
    return static_cast<QtPage*>(this)->categories();
}

bool AlarmingPage::firstQuery()
{
    return true;
}

bool AlarmingPage::secondQuery()
{
    return true;
}

QVBoxLayout* AlarmingPage::makeCheckBoxRow(const QString& text, QCheckBox** out)
{
    auto* row = new QVBoxLayout;
    row->setSpacing(0);
    *out = new QCheckBox(text);
    row->addWidget(*out, 0, Qt::Alignment());
    return row;
}

void AlarmingPage::createWidget(QWidget* parent)
{
    // The views read the host's property definitions while they are set up.
    currentHostContext = static_cast<HostWidget*>(parent)->hostContext();
    currentPage = this;
    currentHostContext->listeners()->addListener(this);

    auto* outer = new QVBoxLayout;
    outer->setAlignment(Qt::AlignTop);
    outer->setContentsMargins(0, 0, 0, 0);

    m_stack = new QStackedWidget;
    std::unique_ptr<AlarmView> views[] = {std::make_unique<AnalogAlarmView>(), std::make_unique<BooleanAlarmView>(),
                                          std::make_unique<BitArrayAlarmView>(), std::make_unique<DefaultAlarmView>()};
    for (std::unique_ptr<AlarmView>& view : views) {
        view->setup();
        m_stack->addWidget(view.release());
    }

    auto* group = new QGroupBox(QObject::tr("Alarms"));
    auto* inner = new QVBoxLayout;
    inner->addWidget(m_stack, 1, Qt::Alignment());
    group->setLayout(inner);
    outer->addWidget(group, 1, Qt::Alignment());

    outer->addLayout(makeCheckBoxRow(QObject::tr("Generate event on value change"), &m_eventOnChangeBox), 0);
    QVBoxLayout* second = makeCheckBoxRow(QObject::tr("On user input only"), &m_userInputOnlyBox);
    second->setContentsMargins(10, 0, 0, 0); // set in under the first
    outer->addLayout(second, 0);
    parent->setLayout(outer);

    for (int i = 0; i < m_stack->count(); ++i) {
        const TableModelBase* model = static_cast<AlarmView*>(m_stack->widget(i))->alarmModel();
        for (int row = 0; row < model->rowCount(); ++row)
            m_alarmKeys.insert(model->alarmAt(row)->keyPrefix());
    }
    m_enabledKeys.reserve(m_alarmKeys.size());
    for (const SharedString& prefix : m_alarmKeys)
        m_enabledKeys.push_back(SharedString::concatenate(prefix, ":Enabled"));

    m_tableLoaded.assign(std::size_t(m_stack->count()), false);

    connect(m_eventOnChangeBox, &QCheckBox::stateChanged, this, &AlarmingPage::onOnDataChangeStateChanged);
}

void AlarmingPage::onOnDataChangeStateChanged(int state)
{
    m_userInputOnlyBox->setEnabled(state == Qt::Checked);
}

std::int32_t AlarmingPage::viewIndexForType(DataTypeHandle type)
{
    // A host that cannot classify leaves code as preset: the default table.
    std::int32_t code = -1;
    bool flag = false;
    currentHostContext->environment()->classifyType(type, &code, &flag, nullptr);
    return tableForType(code, flag);
}

void AlarmingPage::load(VariablePropertyStore* store)
{
    m_tableLoaded.assign(m_tableLoaded.size(), false);
    loadVariable(store, false);
}

void AlarmingPage::loadVariable(VariablePropertyStore* store, bool announceAll)
{
    const std::int32_t index = viewIndexForType(store->dataType());
    auto* view = static_cast<AlarmView*>(m_stack->widget(index));
    if (announceAll)
        view->alarmModel()->loadAlarms(store);
    else
        view->loadAlarms(store);
    m_tableLoaded[std::size_t(index)] = true;
    // A bulk job loads variable after variable of one kind: the table and the
    // boxes mostly stay as they are, and setting them again would cost more
    // than the store's reads.
    if (m_stack->currentIndex() != index)
        m_stack->setCurrentIndex(index);

    bool eventOnDataChange = defaultEventOnDataChange;
    store->getBool(dataChangeKey, &eventOnDataChange);
    bool userInputOnly = defaultEventOnUserInputOnly;
    store->getBool(userInputOnlyKey, &userInputOnly);
    if (m_eventOnChangeBox->isChecked() != eventOnDataChange)
        m_eventOnChangeBox->setChecked(eventOnDataChange);
    if (m_userInputOnlyBox->isChecked() != userInputOnly)
        m_userInputOnlyBox->setChecked(userInputOnly);
    // Set by hand exactly when the box is disabled by hand: then setEnabled would change nothing.
    if (m_userInputOnlyBox->testAttribute(Qt::WA_ForceDisabled) == eventOnDataChange)
        m_userInputOnlyBox->setEnabled(eventOnDataChange);
}

void AlarmingPage::save(VariablePropertyStore* store, bool alarmingOn)
{
    if (!alarmingOn) {
        store->disableCategory(alarmingCategory());
        return;
    }
    TableModelBase* model = static_cast<AlarmView*>(m_stack->currentWidget())->alarmModel();
    // Every alarm of every table off first; the shown table then writes its own.
    const bool off = false;
    for (const SharedString& key : m_enabledKeys)
        store->setBool(key, &off);
    model->saveAlarms(store);
    store->enableCategory(alarmingCategory());
    const bool eventOnDataChange = m_eventOnChangeBox->checkState() == Qt::Checked;
    store->setBool(dataChangeKey, &eventOnDataChange);
    const bool userInputOnly = m_userInputOnlyBox->checkState() == Qt::Checked;
    store->setBool(userInputOnlyKey, &userInputOnly);
}

void AlarmingPage::onEvent(VariableEvent* event)
{
    if (event->kind() != VariableChangedEvent)
        return;
    if (!event->variable()->isCategoryEnabled(alarmingCategoryName))
        return;
    const std::int32_t index = viewIndexForType(event->variable()->dataType());
    if (index == m_stack->currentIndex()) {
        // Another type of the same kind (float to uint8): the shown levels take its range.
        static_cast<AlarmView*>(m_stack->currentWidget())->alarmModel()->followDataType(event->variable());
        return;
    }
    // The variable now needs another table: show it, and store its alarms at once.
    // A table shown before in this dialog is not read again: the save of the
    // switch away wrote its alarms off, and the user expects them as left.
    if (m_tableLoaded[std::size_t(index)])
        m_stack->setCurrentIndex(index);
    else
        loadVariable(event->variable(), true);
    QtPage* page = this;
    page->save(event->variable(), true);
}

bool AlarmingPage::showHelp()
{
    const bool hostMode = currentHostContext->environment()->hostModeFlag();
    return currentHostContext->openHelp("alarms_page.html", hostMode ? "ketrol.chm" : "panvox.chm") == 0;
}

} // namespace vel::variable::dialog::plugins
