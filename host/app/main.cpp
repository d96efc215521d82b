// alarming-host: configure the alarms of a project's variables with the page module.
#include "app/CommandLine.h"
#include "app/ReviewCommand.h"
#include "app/TerminalProgress.h"
#include "app/TransferCommand.h"
#include "app/WindowCommand.h"
#include "diff/DiffCommand.h"
#include "replay/ReplayCommand.h"

#include <QApplication>
#include <QStringList>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstring>
#include <new>

namespace {

using namespace vel::host;

bool isDiffCommand(const char* word)
{
    return std::strcmp(word, "diff") == 0;
}

bool isReplayCommand(const char* word)
{
    return std::strcmp(word, "replay") == 0;
}

// A command without a window, which reads, changes and writes a project and ends.
bool isBatchCommand(const char* word)
{
    return TransferCommand::handles(word) || ReviewCommand::handles(word) || isDiffCommand(word)
        || isReplayCommand(word);
}

// A batch command frees and makes again blocks of up to some megabytes in
// many threads (a part's properties and texts). glibc hands such blocks back
// to the system and faults their pages in again, one at a time, until its
// own thresholds have grown to these; a batch command starts there (half the
// page faults of an import or an apply of 10^5 variables).
void keepFreedBlocksForBatch()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

int replay(QApplication& app)
{
    TerminalProgress progress(QCoreApplication::translate("main", "Replaying"));
    return ReplayCommand::run(app, QCoreApplication::arguments(), &CommandLine::installTranslation,
                              [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
}

// Without a display, the headless uses need Qt's offscreen platform, chosen
// before the application starts.
void chooseOffscreenWhenHeadless(int argc, char** argv)
{
    // A version-control system runs the diff's textconv without a display.
    bool headless = argc > 1 && isBatchCommand(argv[1]);
    // Nor does anyone who only asks how to call it.
    for (const char* option : {"--screenshot", "--help", "--help-all", "-h", "-?", "--version", "-v"})
        for (int i = 1; i < argc; ++i)
            headless = headless || std::strcmp(argv[i], option) == 0;
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The file a command works on, for a message of the program's own: its last
// argument that is neither an option nor an option's value.
QString fileOf(const QStringList& arguments, int first)
{
    static const QStringList withValue = {"csv",  "from",    "to",       "module", "separator", "baseline", "html",
                                          "json", "fail-on", "language", "trace",  "variable",  "screenshot"};
    QString file;
    for (int i = first; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!argument.startsWith(QLatin1Char('-'))) {
            file = argument;
        } else if (!argument.contains(QLatin1Char('='))
                   && withValue.contains(argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1))) {
            ++i;
        }
    }
    return file;
}

int runCommand(QApplication& app, const char* command)
{
    if (TransferCommand::handles(command))
        return TransferCommand::run(app);
    if (ReviewCommand::handles(command))
        return ReviewCommand::run(app);
    if (isDiffCommand(command))
        return DiffCommand::run(app, &CommandLine::installTranslation);
    if (isReplayCommand(command))
        return replay(app);
    return WindowCommand::run(app);
}

} // namespace

int main(int argc, char** argv)
{
    const char* command = argc > 1 ? argv[1] : "";
    if (isBatchCommand(command))
        keepFreedBlocksForBatch();
    chooseOffscreenWhenHeadless(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("alarming-host"));
    try {
        return runCommand(app, command);
    } catch (const std::bad_alloc&) {
        // What the command had made is gone by now; a save under way left the file as it was.
        const QString file = fileOf(QCoreApplication::arguments(), isBatchCommand(command) ? 2 : 1);
        const QString text = QCoreApplication::translate("main", "Out of memory");
        CommandLine::printError(file.isEmpty() ? text : QStringLiteral("%1: %2").arg(file, text));
        return 2;
    }
}

