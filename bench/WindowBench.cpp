// The main window with a plant's project, offscreen, as a user meets it: the time
// from start to the window's first screen of rows, to the whole list usable, and
// from a change of the search text to its rows shown; the window's peak memory
// against the command line's for the same project. The program's own start is
// followed: the module loaded, the project opened, the window shown.
//
//   window_bench [--large]                  10^4 and 10^5 variables, each in a run of its own (--large: 10^6 too)
//   window_bench --variables N | --project FILE

#include "app/CommandLine.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"
#include "widgets/MainWindow.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>
#include <QStringMatcher>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace vel::host;

// Peak resident megabytes and wall seconds of a child run to its end.
bool runChild(std::vector<std::string> arguments, double* megabytes, double* seconds, bool quiet = true)
{
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    QElapsedTimer clock;
    clock.start();
    posix_spawn_file_actions_t silenced;
    posix_spawn_file_actions_init(&silenced);
    if (quiet)
        posix_spawn_file_actions_addopen(&silenced, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &silenced, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&silenced);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    *seconds = clock.nsecsElapsed() / 1e9;
    *megabytes = usage.ru_maxrss / 1024.0;
    return true;
}

// From the kernel's high-water mark of this process's memory: ru_maxrss here
// took over the children's, spawned before the window started.
double ownPeakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Counts the paints of the list's viewport and the rows it had at the last one.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QTableView* view) : m_view(view) { view->viewport()->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            rowsAtPaint = m_view->model()->rowCount();
        }
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
    int rowsAtPaint = -1;

private:
    QTableView* m_view;
};

// Steps through the measurement inside the event loop, polled every millisecond:
// the longest gap between two polls is how long the window froze.
class Driver : public QObject
{
public:
    Driver(MainWindow& window, PaintWatch& watch, const QElapsedTimer& start)
        : m_window(window), m_watch(watch), m_start(start)
    {
        m_poll.setInterval(1);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
    }

    // The project is the window's now: the names the searches are checked against.
    void opened()
    {
        for (const Variable& v : m_window.project().variables())
            m_names.push_back(v.name);
        m_opened = true;
    }

    void begin()
    {
        m_poll.start();
        m_lastPoll = m_start.nsecsElapsed();
    }

    double shown = -1, firstRows = -1, wholeList = -1, longestFreezeWhileFilling = 0;
    int rowsFirstShown = 0; // at the first paint with rows
    struct Search { QString text; int rows; double total, delay, longestFreeze; };
    std::vector<Search> searches;

private:
    QAbstractItemModel* list() const { return m_window.variableView()->model(); }
    double now() const { return m_start.nsecsElapsed() / 1e9; }

    int expectedRows(const QString& text) const
    {
        return int(std::count_if(m_names.begin(), m_names.end(),
                                 [&text](const QString& name) { return name.contains(text, Qt::CaseInsensitive); }));
    }

    // The window's single-shot timer that the text change started, the typing pause; null without one.
    QTimer* typingPause() const
    {
        QTimer* pause = nullptr;
        for (QTimer* timer : m_window.findChildren<QTimer*>())
            if (timer->isSingleShot() && timer->isActive() && (!pause || timer->interval() > pause->interval()))
                pause = timer;
        return pause;
    }

    // The pause's end: its timer event comes before its timeout starts the search.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer && m_pauseEnded < 0)
            m_pauseEnded = now();
        return QObject::eventFilter(watched, event);
    }

    void startSearch()
    {
        static const QString texts[] = {QStringLiteral("Pump7"), QString(), QStringLiteral("Temperature"),
                                        QString(), QStringLiteral("Area3.Unit2"), QString()};
        if (searches.size() == std::size(texts)) {
            m_poll.stop();
            QCoreApplication::quit();
            return;
        }
        const QString text = texts[searches.size()];
        // The reference count first: its scan is the benchmark's, no freeze of the window.
        const int expected = expectedRows(text);
        m_lastPoll = m_start.nsecsElapsed();
        m_freeze = 0;
        m_paintsBefore = m_watch.paints;
        m_searchStarted = now();
        m_window.searchBox()->setText(text);
        m_pauseEnded = -1;
        if (QTimer* pause = typingPause())
            pause->installEventFilter(this);
        else
            m_pauseEnded = m_searchStarted;
        searches.push_back({text, expected, -1, -1, 0});
    }

    void poll()
    {
        const qint64 at = m_start.nsecsElapsed();
        m_freeze = std::max(m_freeze, (at - m_lastPoll) / 1e9);
        m_lastPoll = at;
        const int rows = list()->rowCount();
        if (shown < 0) {
            if (m_watch.paints > 0)
                shown = now();
        } else if (firstRows < 0) {
            if (m_watch.paints > 0 && m_watch.rowsAtPaint > 0) {
                firstRows = now();
                rowsFirstShown = m_watch.rowsAtPaint;
            }
        } else if (wholeList < 0) {
            if (m_opened && rows == int(m_names.size())) {
                wholeList = now();
                longestFreezeWhileFilling = m_freeze;
                startSearch();
            }
        } else if (m_watch.paints > m_paintsBefore && m_watch.rowsAtPaint == searches.back().rows) {
            searches.back().total = now() - m_searchStarted;
            searches.back().delay = m_pauseEnded - m_searchStarted;
            searches.back().longestFreeze = m_freeze;
            startSearch();
        } else if (now() - m_searchStarted > giveUpSeconds) {
            m_poll.stop(); // reported as not reached
            QCoreApplication::quit();
        }
        if (shown < 0)
            m_freeze = 0; // until the window is up, a gap is the start, not a freeze
    }

    static constexpr double giveUpSeconds = 600;

    MainWindow& m_window;
    PaintWatch& m_watch;
    const QElapsedTimer& m_start;
    QTimer m_poll;
    std::vector<QString> m_names;
    qint64 m_lastPoll = 0;
    double m_freeze = 0;
    double m_searchStarted = 0;
    double m_pauseEnded = -1;
    int m_paintsBefore = 0;
    bool m_opened = false;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer start;
    start.start();
    long variables = 0;
    bool large = false;
    QString project;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--large") == 0)
            large = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--variables") == 0)
            variables = std::atol(argv[++i]);
        else if (i + 1 < argc && std::strcmp(argv[i], "--project") == 0)
            project = QString::fromLocal8Bit(argv[++i]);
    }
    // Each size in a process of its own: a peak is one window's, not the largest so far.
    if (variables == 0 && project.isEmpty()) {
        std::vector<long> sizes{10000, 100000};
        if (large)
            sizes.push_back(1000000);
        for (const long size : sizes) {
            double megabytes = 0, seconds = 0;
            if (!runChild({"/proc/self/exe", "--variables", std::to_string(size)}, &megabytes, &seconds, false))
                return 2;
            std::fflush(stdout);
        }
        return 0;
    }

    // The project made and the command line's figure taken before this process grows.
    QTemporaryDir work;
    double made = 0, megabytes = 0;
    if (project.isEmpty()) {
        project = work.filePath(QStringLiteral("plant.json"));
        // Compact where indented it would reach 2 GiB, which Qt 5 does not read.
        const bool compact = variables * 2320.0 >= 2147483648.0;
        if (!runChild({"/usr/bin/python3", ALARMING_PLANT_PROJECT, compact ? "--compact" : "--indented",
                       std::to_string(variables), project.toStdString()}, &megabytes, &made)) {
            std::fprintf(stderr, "window_bench: cannot make the project\n");
            return 2;
        }
    }
    const std::string csv = work.filePath(QStringLiteral("alarms.csv")).toStdString();
    double commandMegabytes = 0, commandSeconds = 0;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!runChild({ALARMING_HOST_PROGRAM, "export", "--csv", csv, project.toStdString()}, &commandMegabytes,
                  &commandSeconds)) {
        std::fprintf(stderr, "window_bench: the command line's export failed\n");
        return 2;
    }

    start.restart(); // the window's start: the program's, from here on
    QApplication app(argc, argv);
    ModuleLoader module;
    if (!CommandLine::loadModule(&module, QString::fromUtf8(ALARMING_MODULE_PATH)))
        return 2;
    MainWindow window(module);
    PaintWatch watch(window.variableView());
    Driver driver(window, watch, start);
    // As the program starts: the window shown, then the project read behind it.
    window.show();
    driver.begin();
    double opened = -1;
    QTimer::singleShot(0, &window, [&] {
        QString error;
        if (!window.openProjectInBackground(project, &error)) {
            std::fprintf(stderr, "window_bench: %s\n", qPrintable(error));
            QCoreApplication::exit(2);
            return;
        }
        opened = start.nsecsElapsed() / 1e9;
        driver.opened();
    });
    if (app.exec() != 0)
        return 2;

    const double peak = ownPeakMegabytes();
    const int count = int(window.project().variables().size());
    std::printf("Main window, %d variables (offscreen; project made in %.1f s)\n", count, made);
    std::printf("  start to the window shown                     %7.3f s   (goal <= 1 s) %s\n", driver.shown,
                driver.shown >= 0 && driver.shown <= 1.0 ? "met" : "MISSED");
    std::printf("  start to the project read (behind the window) %7.3f s\n", opened);
    std::printf("  start to the first screen of rows             %7.3f s   (goal <= 1 s) %s; %d rows then\n",
                driver.firstRows, driver.firstRows >= 0 && driver.firstRows <= 1.0 ? "met" : "MISSED",
                driver.rowsFirstShown);
    std::printf("  start to the whole list usable                %7.3f s   (goal <= 3 s) %s; longest freeze while "
                "reading and filling %.3f s\n",
                driver.wholeList, driver.wholeList >= 0 && driver.wholeList <= 3.0 ? "met" : "MISSED",
                driver.longestFreezeWhileFilling);
    std::printf("  search text to its rows shown, after the typing pause (from the change of the text, less the "
                "pause: until its timer fired; goal <= 0.1 s):\n");
    for (const Driver::Search& s : driver.searches)
        std::printf("    %-14s %7d rows  %7.3f s  (pause %.3f s, total %.3f s, longest freeze %.3f s) %s\n",
                    s.text.isEmpty() ? "(cleared)" : qPrintable(QLatin1Char('"') + s.text + QLatin1Char('"')),
                    s.rows, s.total - s.delay, s.delay, s.total, s.longestFreeze,
                    s.total >= 0 && s.total - s.delay <= 0.1 ? "met" : "MISSED");
    std::printf("  peak memory %.1f MB; the command line's export of the same project %.1f MB (%.2f s): %.2fx "
                "(goal <= 1.5x) %s\n",
                peak, commandMegabytes, commandSeconds, peak / commandMegabytes,
                peak <= 1.5 * commandMegabytes ? "met" : "MISSED");

    // Where a search's time goes: the model's scan and reset alone (best of three),
    // against the same scan on one thread; the rest of the figures above is the view's.
    std::printf("  the search in the model (scan and reset, best of 3) and its scan on one thread:\n");
    for (const QString& text : {QStringLiteral("Pump7"), QStringLiteral("Temperature"), QStringLiteral("Area3.Unit2")}) {
        double model = 1e9, single = 1e9;
        for (int run = 0; run < 3; ++run) {
            window.setNameFilter(QString());
            QElapsedTimer clock;
            clock.start();
            window.setNameFilter(text);
            model = std::min(model, clock.nsecsElapsed() / 1e9);
            clock.restart();
            const QStringMatcher matcher(text, Qt::CaseInsensitive);
            int rows = 0;
            for (const Variable& v : window.project().variables())
                rows += matcher.indexIn(v.name) >= 0;
            single = std::min(single, clock.nsecsElapsed() / 1e9);
            if (rows != window.variableView()->model()->rowCount())
                std::fprintf(stderr, "window_bench: %d rows for %s, the scan finds %d\n",
                             window.variableView()->model()->rowCount(), qPrintable(text), rows);
        }
        std::printf("    %-14s model %.3f s, one thread %.3f s\n",
                    qPrintable(QLatin1Char('"') + text + QLatin1Char('"')), model, single);
    }

    // The selection goes across a search: the worst case is all of it, then the
    // matching rows scattered over the whole list when the search is cleared.
    window.setNameFilter(QString());
    window.variableView()->selectAll();
    std::printf("  everything selected, then (the selection kept, without the paint):");
    for (const QString& text : {QStringLiteral("Pump7"), QString(), QStringLiteral("Temperature"), QString()}) {
        QElapsedTimer clock;
        clock.start();
        window.setNameFilter(text);
        const double seconds = clock.nsecsElapsed() / 1e9;
        std::printf(" %s %.3f s (%d selected);", text.isEmpty() ? "cleared" : qPrintable(text), seconds,
                    int(window.variableView()->selectionModel()->selectedRows().size()));
    }
    std::printf("\n");
    return 0;
}
