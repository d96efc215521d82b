#include "widgets/VariablePropertiesDialog.h"

#include "document/Document.h"
#include "widgets/ChangeHistoryReasonDialog.h"

#include "project/DataTypes.h"
#include "widgets/HelpBrowser.h"
#include "widgets/ReplayPane.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "pagehost/PageEvent.h"
#include "pagehost/PageHost.h"
#include "review/Review.h"
#include "source/dialog/EventListener.h"
#include "source/dialog/QtPage.h"
#include "source/dialog/AlarmingDefinitions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vel::host {
namespace {

namespace page = variable::dialog::plugins;

// Long enough for a few keystrokes in a row, short enough to follow an edit.
constexpr int reviewDelayMilliseconds = 300;

// As the table shows numbers: in the user's locale, without grouping.
QString number(double d)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(d, 'g', QLocale::FloatingPointShortest);
}

QString shown(const QJsonValue& value)
{
    if (value.isDouble())
        return number(value.toDouble());
    if (value.isString())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return QStringLiteral("null");
}

QMargins marginsBetween(const QRect& outer, const QRect& inner)
{
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

} // namespace

const char VariablePropertiesDialog::loadNotices[] = "load";
const char VariablePropertiesDialog::reviewNotices[] = "review";
const char VariablePropertiesDialog::codePageNotices[] = "codePage";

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

    m_notices = new NoticeBar;
    m_pageHost = new PageHost(services);
    // Hidden until the user picks a trace; it finds the page's table then.
    m_replay = new ReplayPane(m_working, m_pageHost, QString());
    // Scroll bars only when the screen is too small for the page.
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(m_pageHost);
    m_messages = new QListWidget;
    m_messages->setMaximumHeight(70);
    // Read, not worked in: the Tab key passes it by.
    m_messages->setFocusPolicy(Qt::NoFocus);
    m_messages->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    connect(buttons, &QDialogButtonBox::accepted, this, &VariablePropertiesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VariablePropertiesDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &VariablePropertiesDialog::showHelp);
    QPushButton* replay = buttons->addButton(tr("&Replay..."), QDialogButtonBox::ActionRole);
    connect(replay, &QPushButton::clicked, m_replay, &ReplayPane::chooseTrace);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_notices);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_scroll, 1);
    middle->addWidget(m_replay);
    layout->addLayout(middle, 1);
    layout->addWidget(m_messages);
    layout->addWidget(buttons);

    connect(services, &HostServices::messagesChanged, this, &VariablePropertiesDialog::onMessagesChanged);
    m_page = module.newPage();
    if (m_page) {
        // Before the shown page: the module posts its messages for the page built last.
        m_reviewPage = std::make_unique<HeadlessPage>(module, services);
        const std::size_t firstListener = services->listenerCount();
        m_page->createWidget(m_pageHost);
        m_listeners = services->listenersFrom(firstListener);
        m_page->load(&m_store);
        showCodePageNotice();
    }
    m_opened = savedState();
    m_changedOnLoad = changedOnLoad(variable);
    onMessagesChanged();
    orderTabStops(buttons);

    m_reviewDelay = new QTimer(this);
    m_reviewDelay->setSingleShot(true);
    m_reviewDelay->setInterval(reviewDelayMilliseconds);
    connect(m_reviewDelay, &QTimer::timeout, this, &VariablePropertiesDialog::updateNotices);
    updateNotices();
    watchEdits();
    // The desktop's key for help, as the Help button.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &VariablePropertiesDialog::showHelp);

    // The switch is what the page's events ask the store about.
    m_pageHost->setEnabled(m_alarming->isChecked());
    connect(m_alarming, &QCheckBox::toggled, this, &VariablePropertiesDialog::onAlarmingToggled);
    connect(m_dataType, &QComboBox::currentTextChanged, this, &VariablePropertiesDialog::onDataTypeChanged);
    // After the dialog's own: the working variable has the new switch or type then.
    const auto replayAgain = [this] { m_replay->setVariable(m_working); };
    connect(m_alarming, &QCheckBox::toggled, m_replay, replayAgain);
    connect(m_dataType, &QComboBox::currentTextChanged, m_replay, replayAgain);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        fitInto(screen->availableGeometry());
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

void VariablePropertiesDialog::showCodePageNotice()
{
    const QString text = m_store.outsideCodePageNotice();
    QVector<NoticeBar::Notice> notices;
    if (!text.isEmpty())
        notices.append({NoticeBar::Level::Info, text});
    m_notices->setNotices(QLatin1String(codePageNotices), notices);
}

void VariablePropertiesDialog::onDataTypeChanged(const QString& type)
{
    m_working.type = type;
    notifyVariableChanged();
    showCodePageNotice(); // a page of another table loads again from the store
    m_reviewDelay->start();
}

// While the switch is off the page keeps what the user sees, but shows it disabled:
// OK then stores only the switch. On again, the page hears of a type changed meanwhile.
void VariablePropertiesDialog::onAlarmingToggled(bool on)
{
    m_working.alarming = on;
    m_pageHost->setEnabled(on);
    if (on)
        notifyVariableChanged();
    m_reviewDelay->start();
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
    QString reason;
    if (!askReason(&reason))
        return;
    QString error;
    if (m_log && m_log->changeLog().on)
        m_log->commit(m_working, &error, reason);
    else if (m_commit)
        error = m_commit(m_working);
    if (!error.isEmpty()) {
        QMessageBox::warning(this, tr("Saving the project failed"), error);
        return;
    }
    QDialog::accept();
}

bool VariablePropertiesDialog::askReason(QString* reason)
{
    if (!m_log || !m_log->changeLog().on)
        return true;
    const Variable* stored = m_log->variable(m_working.name);
    const QJsonArray entries = stored ? m_log->changeEntries({*stored}, {m_working}, QString()) : QJsonArray();
    if (entries.isEmpty())
        return true; // nothing the log would hold
    ChangeHistoryReasonDialog ask(m_working.name, int(entries.size()), m_log->changeLog().reasonRequired, this);
    if (ask.exec() != QDialog::Accepted)
        return false;
    *reason = ask.reason();
    return true;
}

Variable VariablePropertiesDialog::savedState() const
{
    Variable probe = m_working;
    if (m_page) {
        ProjectStore store(&probe, m_services->alarmingCategory());
        store.keepOriginalsOf(m_store); // as OK would store them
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

QTableView* VariablePropertiesDialog::shownView() const
{
    // As HeadlessPage finds it: the page this host ships with shows its
    // tables in one stack.
    auto* stack = m_pageHost->findChild<QStackedWidget*>();
    return stack ? qobject_cast<QTableView*>(stack->currentWidget()) : nullptr;
}

// Keys read "Alarming:<alarm>:<field>"; the notices follow the table's rows.
QVector<VariablePropertiesDialog::KeyNotice> VariablePropertiesDialog::changedOnLoad(const Variable& stored) const
{
    const std::optional<DataType> type = findDataType(m_opened.type);
    const QStringList ids = type ? alarmIdsOf(tableOf(*type)) : QStringList();
    const QTableView* view = shownView();
    const QAbstractItemModel* table = view ? view->model() : nullptr;
    const auto alarmType = [&](const QString& id) {
        const int row = int(ids.indexOf(id));
        if (!table || row < 0 || row >= table->rowCount())
            return id;
        return table->index(row, page::TypeColumn).data().toString();
    };
    std::vector<std::pair<int, KeyNotice>> ranked;
    for (const PropertyMap::Property& property : stored.properties) {
        const auto saved = m_opened.properties.find(property.key);
        if (saved == m_opened.properties.end() || PropertyMap::same(saved->value, property.value))
            continue;
        const QJsonValue was = PropertyMap::jsonOf(property.value);
        const QJsonValue will = saved.value();
        const QStringList parts = property.key.split(QLatin1Char(':'));
        const QString field = parts.size() == 3 ? parts[2] : QString();
        const bool numbers = type && was.isDouble() && will.isDouble();
        QString text;
        if (numbers && field == QLatin1String("Limit")) {
            const page::LimitRange range = page::limitRangeOf(type->code);
            const double limit = was.toDouble();
            text = (limit < range.lowest || limit > range.highest
                        ? tr("%1 limit %2 is outside %3 and will be stored as %4")
                        : tr("%1 limit %2 is rounded for %3 and will be stored as %4"))
                       .arg(alarmType(parts[1]), number(limit), m_opened.type, number(will.toDouble()));
        } else if (numbers && field == QLatin1String("Priority")) {
            text = tr("%1 priority %2 is outside %3 to %4 and will be stored as %5")
                       .arg(alarmType(parts[1]), number(was.toDouble()), QString::number(page::lowestPriority),
                            QString::number(page::highestPriority), number(will.toDouble()));
        } else {
            text = tr("%1 %2 will be stored as %3").arg(property.key, shown(was), shown(will));
        }
        const int row = parts.size() == 3 ? int(ids.indexOf(parts[1])) : -1;
        ranked.push_back({row < 0 ? int(ids.size()) : row, {property.key, {NoticeBar::Level::Warning, text}}});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<KeyNotice> notices;
    for (auto& r : ranked)
        notices.append(std::move(r.second));
    return notices;
}

// A value the load changed stays told until it is edited. The findings are the
// review's rules of a variable run over what OK would store, loaded as the next
// opening would; infos (a missing description) are no faults and left to the review.
void VariablePropertiesDialog::updateNotices()
{
    if (!m_reviewPage || !m_reviewPage->isValid())
        return;
    const Variable now = savedState();
    QVector<NoticeBar::Notice> changed;
    for (const KeyNotice& notice : m_changedOnLoad) {
        const auto at = now.properties.find(notice.key);
        const auto opened = m_opened.properties.find(notice.key);
        if (at != now.properties.end() && opened != m_opened.properties.end()
            && PropertyMap::same(at->value, opened->value))
            changed.append(notice.notice);
    }
    m_notices->setNotices(QLatin1String(loadNotices), changed);

    QVector<NoticeBar::Notice> notices;
    for (const ReviewFinding& finding : Review(*m_reviewPage).runVariable(now)) {
        if (finding.level == ReviewFinding::Level::Info)
            continue;
        const NoticeBar::Level level =
            finding.level == ReviewFinding::Level::Error ? NoticeBar::Level::Error : NoticeBar::Level::Warning;
        notices.append({level, finding.alarmType.isEmpty() ? finding.text
                                                           : tr("%1: %2").arg(finding.alarmType, finding.text)});
    }
    m_notices->setNotices(QLatin1String(reviewNotices), notices);
}

// The page's models tell only some changes (a limit's cell is painted as its
// editor closes, without dataChanged): its editors' commits and its keys
// (a paste) tell the rest.
void VariablePropertiesDialog::watchEdits()
{
    const auto later = qOverload<>(&QTimer::start);
    for (QAbstractItemView* view : m_pageHost->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (!model || qobject_cast<QHeaderView*>(view))
            continue;
        connect(model, &QAbstractItemModel::dataChanged, m_reviewDelay, later);
        connect(model, &QAbstractItemModel::layoutChanged, m_reviewDelay, later);
        connect(model, &QAbstractItemModel::modelReset, m_reviewDelay, later);
        QList<QAbstractItemDelegate*> delegates{view->itemDelegate()};
        for (int column = 0; column < model->columnCount(); ++column)
            delegates << view->itemDelegateForColumn(column);
        for (QAbstractItemDelegate* delegate : delegates)
            if (delegate)
                connect(delegate, &QAbstractItemDelegate::commitData, m_reviewDelay, later, Qt::UniqueConnection);
        view->installEventFilter(this);
    }
}

bool VariablePropertiesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        m_reviewDelay->start();
    return QDialog::eventFilter(watched, event);
}

QMargins VariablePropertiesDialog::windowFrame() const
{
    // The window manager's: the dialog's once shown, else the main window's.
    if (isVisible())
        return marginsBetween(frameGeometry(), geometry());
    const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
    if (main && main->isVisible())
        return marginsBetween(main->frameGeometry(), main->geometry());
    return {};
}

// The dialog's own rows as laid out, and the page as tall and wide as its
// table's columns and rows need: the sizes a hidden dialog already knows.
void VariablePropertiesDialog::fitInto(const QRect& available)
{
    QSize wanted = sizeHint();
    if (QTableView* view = shownView()) {
        const QAbstractItemView* cells = view; // QTableView hides the hint
        QHeaderView* columns = view->horizontalHeader();
        int contentWidth = 2 * view->frameWidth()
            + (view->verticalHeader()->isHidden() ? 0 : view->verticalHeader()->sizeHint().width());
        for (int column = 0; column < columns->count(); ++column)
            if (!view->isColumnHidden(column))
                contentWidth += std::max(cells->sizeHintForColumn(column), columns->sectionSizeHint(column));
        const int contentHeight = 2 * view->frameWidth() + (columns->isHidden() ? 0 : columns->sizeHint().height())
            + view->verticalHeader()->length();
        // Across, the margins and frames from the view out to the dialog's edge;
        // down, the page's other rows and the dialog's.
        int across = 0;
        for (const QWidget* widget = view->parentWidget(); widget; widget = widget->parentWidget()) {
            const QMargins own = widget->contentsMargins();
            // A stack lays its pages over its whole rectangle, whatever margins it reports.
            const QLayout* layout = qobject_cast<const QStackedWidget*>(widget) ? nullptr : widget->layout();
            const QMargins laidOut = layout ? layout->contentsMargins() : QMargins();
            across += own.left() + own.right() + laidOut.left() + laidOut.right();
            if (widget == this)
                break;
        }
        const int scrollFrame = 2 * m_scroll->frameWidth();
        const int pageHeight = m_pageHost->sizeHint().height() - view->sizeHint().height() + contentHeight;
        wanted.setWidth(std::max(wanted.width(), across + contentWidth));
        wanted.setHeight(wanted.height() - m_scroll->sizeHint().height() + scrollFrame + pageHeight);
        // Narrower than its columns, the table scrolls sideways: its bar takes the height of a line.
        if (wanted.width() > available.marginsRemoved(windowFrame()).width())
            wanted.rheight() += view->horizontalScrollBar()->sizeHint().height();
    }
    resize(wanted);
    keepWithin(available);
}

void VariablePropertiesDialog::keepWithin(const QRect& available)
{
    resize(size().boundedTo(available.marginsRemoved(windowFrame()).size()));
    if (!isVisible())
        return; // placed when shown, within the screen
    const QSize outer = frameGeometry().size();
    move(std::max(available.left(), std::min(x(), available.right() + 1 - outer.width())),
         std::max(available.top(), std::min(y(), available.bottom() + 1 - outer.height())));
}

// A size set before, by the constructor's fit or by hand, is kept as far as the screen allows.
void VariablePropertiesDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (const QScreen* screen = this->screen())
        keepWithin(screen->availableGeometry());
}

} // namespace vel::host
