#include "widgets/VariablePropertiesDialog.h"

#include "project/DataTypes.h"
#include "widgets/HelpBrowser.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "pagehost/PageEvent.h"
#include "pagehost/PageHost.h"
#include "source/dialog/EventListener.h"
#include "source/dialog/QtPage.h"
#include "source/dialog/AlarmingDefinitions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace vel::host {

VariablePropertiesDialog::VariablePropertiesDialog(const Variable& variable, HostServices* services,
                                                   const ModuleLoader& module, Commit commit, QWidget* parent)
    : QDialog(parent)
    , m_working(variable)
    , m_store(&m_working, services->alarmingCategory())
    , m_services(services)
    , m_commit(std::move(commit))
{
    setWindowTitle(tr("Variable Properties - %1").arg(variable.name));

    m_dataType = new QComboBox;
    m_dataType->addItems(dataTypeNames());
    m_dataType->setCurrentText(m_working.type);
    m_alarming = new QCheckBox(tr("Alarming"));
    m_alarming->setChecked(m_working.alarming);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(tr("Data type:")));
    top->addWidget(m_dataType);
    top->addSpacing(16);
    top->addWidget(m_alarming);
    top->addStretch(1);

    m_pageHost = new PageHost(services);
    m_messages = new QListWidget;
    m_messages->setMaximumHeight(70);
    // Read, not worked in: the Tab key passes it by.
    m_messages->setFocusPolicy(Qt::NoFocus);
    m_messages->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::accepted, this, &VariablePropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VariablePropertiesDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &VariablePropertiesDialog::showHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pageHost, 1);
    layout->addWidget(m_messages);
    layout->addWidget(buttons);

    connect(services, &HostServices::messagesChanged, this, &VariablePropertiesDialog::onMessagesChanged);
    m_page = module.newPage();
    if (m_page) {
        const std::size_t firstListener = services->listenerCount();
        m_page->createWidget(m_pageHost);
        m_listeners = services->listenersFrom(firstListener);
        m_page->load(&m_store);
    }
    m_opened = savedState();
    onMessagesChanged();
    orderTabStops(buttons);

    // The switch is what the page's events ask the store about.
    m_pageHost->setEnabled(m_alarming->isChecked());
    connect(m_alarming, &QCheckBox::toggled, this, &VariablePropertiesDialog::onAlarmingToggled);
    connect(m_dataType, &QComboBox::currentTextChanged, this, &VariablePropertiesDialog::onDataTypeChanged);
    resize(1120, 540);
}

VariablePropertiesDialog::~VariablePropertiesDialog()
{
    // The page's listener goes with the page; its messages with it.
    m_services->removeListeners(m_listeners);
    if (m_page) {
        m_services->dropMessagesOf(m_page);
        m_page->release();
    }
}

void VariablePropertiesDialog::onDataTypeChanged(const QString& type)
{
    m_working.type = type;
    notifyVariableChanged();
}

// While the switch is off the page keeps what the user sees, but shows it disabled:
// OK then stores only the switch. On again, the page hears of a type changed meanwhile.
void VariablePropertiesDialog::onAlarmingToggled(bool on)
{
    m_working.alarming = on;
    m_pageHost->setEnabled(on);
    if (on)
        notifyVariableChanged();
}

void VariablePropertiesDialog::notifyVariableChanged()
{
    PageEvent event(variable::dialog::plugins::VariableChangedEvent, &m_store);
    for (variable::dialog::EventListener* listener : m_listeners)
        listener->onEvent(&event);
}

void VariablePropertiesDialog::onMessagesChanged()
{
    const QStringList texts = m_services->messagesFor(m_page);
    m_messages->clear();
    m_messages->addItems(texts);
    m_messages->setVisible(!texts.isEmpty());
}

void VariablePropertiesDialog::accept()
{
    if (m_page)
        m_page->save(&m_store, m_alarming->isChecked());
    const QString error = m_commit ? m_commit(m_working) : QString();
    if (!error.isEmpty()) {
        QMessageBox::warning(this, tr("Saving the project failed"), error);
        return;
    }
    QDialog::accept();
}

Variable VariablePropertiesDialog::savedState() const
{
    Variable probe = m_working;
    if (m_page) {
        ProjectStore store(&probe, m_services->alarmingCategory());
        m_page->save(&store, m_alarming->isChecked());
    }
    return probe;
}

bool VariablePropertiesDialog::hasUnsavedEdits() const
{
    const Variable now = savedState();
    return now.type != m_opened.type || now.alarming != m_opened.alarming || now.properties != m_opened.properties;
}

void VariablePropertiesDialog::reject()
{
    if (hasUnsavedEdits()) {
        const auto answer = QMessageBox::question(this, windowTitle(), tr("Discard the changes to %1?").arg(m_working.name),
                                                  QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Discard)
            return;
    }
    QDialog::reject();
}

void VariablePropertiesDialog::orderTabStops(QDialogButtonBox* buttons)
{
    QList<QWidget*> chain{m_dataType, m_alarming};
    for (QWidget* widget : m_pageHost->findChildren<QWidget*>())
        if (widget->focusPolicy() & Qt::TabFocus)
            chain << widget;
    for (const QDialogButtonBox::StandardButton which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel,
                                                          QDialogButtonBox::Help})
        chain << buttons->button(which);
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void VariablePropertiesDialog::showHelp()
{
    if (!m_page)
        return;
    // The page asks the host for its topic; this dialog shows it, beside itself.
    const QMetaObject::Connection shown =
        connect(m_services, &HostServices::helpRequested, this, &VariablePropertiesDialog::showHelpTopic);
    const bool opened = m_page->showHelp();
    disconnect(shown);
    if (!opened)
        QMessageBox::information(this, tr("Help"), tr("There is no help for this page."));
}

void VariablePropertiesDialog::showHelpTopic(const QString& topic)
{
    if (!m_help)
        m_help = new HelpBrowser(this);
    m_help->showTopic(topic, this);
}

} // namespace vel::host
