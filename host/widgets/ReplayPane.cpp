/*
 * Replays a recorded trace against one variable's alarms and shows the outcome as a status line, a
 * table, a chart and suggestion buttons. openTrace reads the file into m_samples; refresh then
 * takes the settings from the page's table, feeds the samples through a VariableReplay and hands
 * the result to showCounts. Edits arrive by way of bindTable, which ties the page's model and
 * viewport to the single-shot m_delay timer that calls refresh. While m_loaded is false no replay
 * runs, so a trace has to be read to its end first. takeSuggestion goes the other way and writes a
 * deadband into the page's model.
 */
#include "widgets/ReplayPane.h"

#include "project/DataTypes.h"
#include "replay/VariableReplay.h"
#include "source/dialog/AlarmingDefinitions.h"
#include "widgets/ReplayChart.h"
#include "widgets/ReplayResultModel.h"
#include "widgets/TransferProgress.h"

#include <QAbstractItemView>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vel::host {
namespace {

namespace page = variable::dialog::plugins;

// The limit handed to each reader.read call. Progress is reported and Cancel noticed between two
// batches, so a larger value makes the dialog respond later.
constexpr std::size_t batchSize = 1 << 16;
constexpr int chartBuckets = 480;

// The path is hashed because QSettings takes slashes in a key as group separators. Making it
// absolute first lets a relative and a full path to the same project give the same key.
QString settingsKey(const QString& project)
{
    const QByteArray path = QFileInfo(project).absoluteFilePath().toUtf8();
    return QStringLiteral("replay/traces/")
        + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex());
}

// Named, not the application's: on Windows a QSettings without an organization
// reads and writes nothing.
QSettings traceSettings()
{
    return QSettings(QStringLiteral("Alarming"), QStringLiteral("alarming-host"));
}

// refresh skips the replay when this finds no difference. A field that influences the replay has
// to be compared here too, or editing it would leave the old counts standing.
bool sameAlarm(const ReplayVariable::Alarm& a, const ReplayVariable::Alarm& b)
{
    return a.id == b.id && a.type == b.type && a.name == b.name && a.priority == b.priority && a.area == b.area
        && a.rising == b.rising && a.limit == b.limit && a.deadband == b.deadband && a.seconds == b.seconds
        && a.alarmOn == b.alarmOn && a.invert == b.invert && a.select == b.select;
}

// The four-iterator std::equal also compares lengths, so two alarms against three are unequal
// without reading past the end. Order counts as well: the same alarms in another order are a
// change.
bool sameSettings(const ReplayVariable& a, const ReplayVariable& b)
{
    return a.name == b.name && a.type == b.type && a.alarming == b.alarming && a.values == b.values
        && a.hasRange == b.hasRange && a.low == b.low && a.high == b.high
        && std::equal(a.alarms.begin(), a.alarms.end(), b.alarms.begin(), b.alarms.end(), sameAlarm);
}

} // namespace

ReplayPane::ReplayPane(const Variable& variable, QWidget* pageArea, const QString& project, QWidget* parent)
    : QWidget(parent)
    , m_variable(variable)
    , m_project(project)
    , m_pageArea(pageArea)
    , m_delay(new QTimer(this))
    , m_status(new QLabel)
    , m_counts(new ReplayResultModel(this))
    , m_view(new QTableView)
    , m_suggestions(new QVBoxLayout)
    , m_chart(new ReplayChart)
{
    // Starting a running timer begins its interval again, so a burst of model changes ends in one
    // refresh, 250 ms after the last of them.
    m_delay->setSingleShot(true);
    m_delay->setInterval(refreshDelayMilliseconds);
    connect(m_delay, &QTimer::timeout, this, &ReplayPane::refresh);

    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_view->setModel(m_counts);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->verticalHeader()->hide();
    // The variable is the dialog's; area and priority are in the page beside.
    for (const int column : {ReplayResultModel::VariableColumn, ReplayResultModel::AreaColumn,
                             ReplayResultModel::PriorityColumn})
        m_view->hideColumn(column);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_status);
    layout->addWidget(m_view, 1);
    layout->addLayout(m_suggestions);
    layout->addWidget(m_chart, 1);

    bindTable();
    // An explicit hide keeps the pane closed when its parent is shown. openTrace opens it, and
    // uses isHidden to widen the dialog just when the pane appears.
    hide();
}

QString ReplayPane::rememberedTrace(const QString& project)
{
    return traceSettings().value(settingsKey(project)).toString();
}

void ReplayPane::rememberTrace(const QString& project, const QString& trace)
{
    // Stored as an absolute path, so that it still leads to the file when the program is started
    // from another working directory.
    traceSettings().setValue(settingsKey(project), QFileInfo(trace).absoluteFilePath());
}

// A new type needs no special care here: if it reads values differently, refresh notices through
// m_readAs and reads the trace again.
void ReplayPane::setVariable(const Variable& variable)
{
    m_variable = variable;
    scheduleRefresh();
}

// The table the page shows now, and what tells of its edits: the model's
// signals, and for the kind-specific cells, whose model announces nothing, the
// table painting what it shows anew (after an editor closes, or a paste).
void ReplayPane::bindTable()
{
    // Bound again at each call, so the previous table's signals and event filter go first;
    // otherwise a table no longer shown would keep starting the timer.
    for (const QMetaObject::Connection& c : std::as_const(m_tableConnections))
        disconnect(c);
    m_tableConnections.clear();
    if (m_table)
        m_table->viewport()->removeEventFilter(this);
    // The page may be created after the pane, so the search is repeated at each call until a stack
    // is found. Once m_stack is set this block is skipped, which keeps currentChanged connected
    // once per stack.
    if (!m_stack && m_pageArea) {
        m_stack = m_pageArea->findChild<QStackedWidget*>();
        // Another type shows another table.
        if (m_stack)
            connect(m_stack, &QStackedWidget::currentChanged, this, [this] {
                bindTable();
                scheduleRefresh();
            });
    }
    // The cast gives null when the stack shows something other than an item view. shownSettings
    // then works without a table and takeSuggestion does nothing.
    m_table = m_stack ? qobject_cast<QAbstractItemView*>(m_stack->currentWidget()) : nullptr;
    m_tableModel = m_table ? m_table->model() : nullptr;
    if (!m_table || !m_tableModel)
        return;
    const auto later = [this] { scheduleRefresh(); };
    m_tableConnections << connect(m_tableModel, &QAbstractItemModel::dataChanged, this, later)
                       << connect(m_tableModel, &QAbstractItemModel::layoutChanged, this, later)
                       << connect(m_tableModel, &QAbstractItemModel::modelReset, this, later);
    // The filter sits on the viewport because an item view receives its paint events there, not on
    // the view itself.
    m_table->viewport()->installEventFilter(this);
}

// A paint starts the timer only when it is idle, as frequent repaints would otherwise push the
// refresh back again and again. A paint without an edit costs little, since refresh stops at
// sameSettings. The event is passed on in either case.
bool ReplayPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && m_table && watched == m_table->viewport() && m_loaded && !m_delay->isActive())
        m_delay->start();
    return QWidget::eventFilter(watched, event);
}

void ReplayPane::scheduleRefresh()
{
    if (m_loaded)
        m_delay->start();
}

// Without a bound table only the name and type are filled in; the remaining fields keep
// ReplayVariable's defaults.
ReplayVariable ReplayPane::shownSettings() const
{
    if (m_tableModel)
        return ReplayVariable::fromTable(m_variable, *m_tableModel);
    ReplayVariable bare;
    bare.name = m_variable.name;
    bare.type = m_variable.type;
    return bare;
}

void ReplayPane::chooseTrace()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Replay trace"), rememberedTrace(m_project),
                                                      tr("Traces (*.csv *.txt);;All files (*)"));
    if (path.isEmpty())
        return;
    // The text is not used here, because openTrace already puts it into the status label.
    QString error;
    openTrace(path, &error);
}

// error must not be null, as it is cleared at once. The former samples and counts are dropped
// before the file is opened, so a failure or a cancel leaves an empty pane, not figures of an
// older trace.
bool ReplayPane::openTrace(const QString& path, QString* error)
{
    error->clear();
    if (isHidden()) {
        // Beside the page, not over it: the dialog grows by the pane.
        show();
        if (QWidget* dialog = window(); dialog != this)
            dialog->resize(dialog->width() + sizeHint().width(), dialog->height());
    }
    bindTable();
    const ReplayVariable shown = shownSettings();
    // Reset before the progress dialog runs, since that dialog handles events. With m_loaded
    // false, a timer or paint arriving meanwhile cannot start a replay of half-read data.
    m_loaded = false;
    m_replayed = false;
    m_samples.clear();
    m_result = ReplayResult();
    m_counts->setAlarms({});
    m_chart->clear();
    showSuggestions();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("%1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        m_status->setText(*error);
        return false;
    }
    // The reader is told how to interpret values by the settings shown at this moment; m_readAs
    // keeps that choice for refresh to compare with.
    TraceReader reader(&file, {m_variable.name}, {shown.values});
    std::vector<TraceReader::Sample> samples;
    bool stopped = false;
    if (reader.start()) {
        // A trace of many variables is read through once; only this one's samples stay.
        TransferProgress progress(tr("Reading the trace..."), window());
        const qint64 size = file.size();
        std::vector<TraceReader::Sample> batch;
        batch.reserve(batchSize + 1024);
        bool more = true;
        while (more && !stopped) {
            batch.clear();
            more = reader.read(&batch, batchSize);
            // Appended before the loop condition is tested, so the samples of the last batch, for
            // which read returns false, are kept too.
            samples.insert(samples.end(), batch.begin(), batch.end());
            stopped = !progress.report(reader.position(), size);
        }
        progress.finish();
    }
    if (stopped) {
        m_status->setText(tr("Reading the trace was cancelled."));
        return false;
    }
    if (reader.failed()) {
        *error = tr("%1: %2").arg(QDir::toNativeSeparators(path), reader.error());
        m_status->setText(*error);
        return false;
    }

    // The members take over the new trace only from here on, after cancel and read errors have
    // been ruled out.
    m_trace = path;
    m_readAs = shown.values;
    m_samples = std::move(samples);
    m_samples.shrink_to_fit();
    m_start = reader.firstTime();
    m_end = reader.lastTime();
    // Low above high stands for "no good value"; refresh tests for it with m_traceLow <=
    // m_traceHigh.
    m_traceLow = 0.0;
    m_traceHigh = -1.0;
    bool any = false;
    // The first good value sets both ends, so the initial 0 and -1 never enter the range. Values
    // 5, 3, 8 give low 5, 3, 3 and high 5, 5, 8.
    for (const TraceReader::Sample& s : m_samples)
        if (s.hasValue && s.quality != TraceReader::Quality::Bad) {
            m_traceLow = any ? std::min(m_traceLow, s.value) : s.value;
            m_traceHigh = any ? std::max(m_traceHigh, s.value) : s.value;
            any = true;
        }
    m_loaded = true;
    // Remembered only after a complete read, so a file that fails does not replace the last usable
    // one.
    rememberTrace(m_project, path);
    refresh();
    return true;
}

void ReplayPane::refresh()
{
    // refresh is also called directly, and a timer still pending from the same edit would only
    // repeat the work.
    m_delay->stop();
    if (!m_loaded)
        return;
    const ReplayVariable shown = shownSettings();
    if (shown.values != m_readAs) {
        // Another type reads the trace's values otherwise.
        QString error;
        // openTrace sets m_readAs before it calls refresh itself, so that inner call passes the
        // test above and does the replay. m_trace goes in by reference and has to stay unchanged
        // until openTrace assigns it.
        openTrace(m_trace, &error);
        return;
    }
    if (m_replayed && sameSettings(shown, m_replayedSettings))
        return;

    // The project's range wins. Without one the good values of the trace give the span, say 3 to
    // 8; with no good value it is 0 to 0.
    double spanLow = shown.low;
    double spanHigh = shown.high;
    if (!shown.hasRange) {
        spanLow = m_traceLow <= m_traceHigh ? m_traceLow : 0.0;
        spanHigh = m_traceLow <= m_traceHigh ? m_traceHigh : 0.0;
    }
    const ReplaySettings settings;
    VariableReplay replay(shown, settings, spanLow, spanHigh);
    // The order matters: the chart is set up before the first sample, finish follows the last one,
    // and the outcomes are read after that.
    replay.chart(m_start, chartBuckets);
    for (const TraceReader::Sample& s : m_samples)
        replay.feed(s);
    replay.finish(m_end);

    ReplayResult r;
    r.trace = m_trace;
    r.settings = settings;
    r.start = m_start;
    r.end = m_end;
    r.samples = qint64(m_samples.size());
    r.variables = 1;
    ReplayResult::Chart chart = replay.chartOutcome();
    for (int a = 0; a < replay.alarmCount(); ++a) {
        ReplayResult::Alarm alarm = replay.outcome(a);
        // A configured range counts as Project whatever its width. A span taken from the trace
        // needs two different values: 3 to 8 is Trace, 5 to 5 is None.
        alarm.spanSource = shown.hasRange  ? ReplayResult::SpanSource::Project
            : spanHigh > spanLow           ? ReplayResult::SpanSource::Trace
                                           : ReplayResult::SpanSource::None;
        // Holds indexes into r.alarms, not copies. The size before the append is the index the
        // alarm is about to get, 0 for the first.
        chart.alarms << r.alarms.size();
        r.alarms.append(alarm);
    }
    r.charts.append(chart);
    m_result = r;
    // Set before showCounts, which reads the alarming switch from it.
    m_replayedSettings = shown;
    m_replayed = true;
    showCounts();
}

void ReplayPane::showCounts()
{
    const ReplayResult& r = m_result;
    m_counts->setAlarms(r.alarms);
    m_view->resizeColumnsToContents();
    // value(0) yields a default chart when there is none, where an index would be out of range.
    m_chart->setChart(r.charts.value(0), r.alarms, r.start, r.end);
    showSuggestions();

    // The plural form takes an int, so the count is capped at 1 << 30 before the cast.
    QString text = tr("%1: %n sample(s) of %2 over %3.", nullptr, int(std::min<std::size_t>(m_samples.size(), 1 << 30)))
                       .arg(QDir::toNativeSeparators(m_trace), m_variable.name,
                            ReplayResultModel::duration(std::max(0.0, r.end - r.start)));
    if (!m_replayedSettings.alarming)
        text += QLatin1Char(' ') + tr("Alarming is off: no alarm is raised.");
    else if (r.alarms.isEmpty())
        text += QLatin1Char(' ') + tr("No alarm is enabled.");
    const bool levels = std::any_of(r.alarms.begin(), r.alarms.end(),
                                    [](const ReplayResult::Alarm& a) { return a.kind == QLatin1String("level"); });
    if (levels) {
        // levels being true means the list is not empty. The first alarm can speak for them all on
        // the source, which refresh derives from one span.
        const ReplayResult::Alarm& a = r.alarms.front();
        const QString low = QLocale().toString(a.spanLow, 'g', 6);
        const QString high = QLocale().toString(a.spanHigh, 'g', 6);
        switch (a.spanSource) {
        case ReplayResult::SpanSource::Project:
            text += QLatin1Char(' ') + tr("Deadbands are of the variable's range, %1 to %2.").arg(low, high);
            break;
        case ReplayResult::SpanSource::Trace:
            text += QLatin1Char(' ') + tr("Deadbands are of the range the trace shows, %1 to %2.").arg(low, high);
            break;
        case ReplayResult::SpanSource::None:
            text += QLatin1Char(' ') + tr("The trace shows a single value: the deadbands are 0.");
            break;
        }
    }
    m_status->setText(text);
}

void ReplayPane::showSuggestions()
{
    // deleteLater: the button clicked may be among them.
    for (QPushButton* button : std::as_const(m_suggestionButtons)) {
        // Hidden at once, because the deletion waits for the event loop and the old buttons would
        // otherwise show beside the new ones.
        button->hide();
        button->deleteLater();
    }
    m_suggestionButtons.clear();
    for (const ReplayResult::Alarm& a : std::as_const(m_result.alarms)) {
        // A negative deadband marks an alarm for which no candidate helped, so there is nothing to
        // offer.
        if (!a.suggested || a.suggestion.deadband < 0.0)
            continue;
        auto* button = new QPushButton(tr("Deadband %1 % for %2: %n activation(s), none chattering", nullptr,
                                          int(std::min<qint64>(a.suggestion.activations, 1 << 30)))
                                           .arg(QLocale().toString(a.suggestion.deadband, 'g', 3), a.type));
        button->setToolTip(tr("Puts this deadband into the page; OK stores it, Cancel drops it."));
        // Copied, since a refresh replaces m_result and a reference into it would dangle by the
        // time of the click.
        const QString id = a.id;
        connect(button, &QPushButton::clicked, this, [this, id] { takeSuggestion(id); });
        m_suggestions->addWidget(button);
        m_suggestionButtons.insert(id, button);
    }
}

void ReplayPane::takeSuggestion(const QString& alarmId)
{
    const auto found = std::find_if(m_result.alarms.begin(), m_result.alarms.end(),
                                    [&alarmId](const ReplayResult::Alarm& a) { return a.id == alarmId; });
    // Checked again although the buttons are filtered already: this is a public slot and can be
    // called with any id.
    if (found == m_result.alarms.end() || !found->suggested || found->suggestion.deadband < 0.0 || !m_tableModel)
        return;
    const std::optional<DataType> type = findDataType(m_variable.type);
    // The position of the id in the type's alarm list serves as the table row. An unknown type
    // falls back to the default list.
    const int row = alarmIdsOf(type ? tableOf(*type) : AlarmTable::Default).indexOf(alarmId);
    if (row < 0)
        return;
    const QModelIndex cell = m_tableModel->index(row, page::firstKindColumn + page::DeadbandColumn);
    if (!m_tableModel->setData(cell, found->suggestion.deadband, Qt::EditRole))
        return;
    // Painted again as an editor closing over the cell would have it.
    if (m_table)
        m_table->update(cell);
    // Replays without the delay. found points into m_result, which this call may replace, so it
    // must not be used afterwards.
    refresh();
}

} // namespace vel::host
