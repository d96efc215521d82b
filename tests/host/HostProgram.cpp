/*
 * Runs a program as a separate process, waits for its end and hands back its exit code and output
 * as text. HostProgram holds what a run needs, and run can be called repeatedly because it starts
 * a new process each time. runHost and browse are short ways to it, for the alarming-host and for
 * Chromium.
 */
#include "tests/host/HostProgram.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <utility>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vel::test {

HostProgram::HostProgram()
    : HostProgram(QStringLiteral(ALARMING_HOST_PATH))
{
}

// Edits a copy of the environment; the test process keeps its own variables.
HostProgram::HostProgram(QString program)
    : program(std::move(program))
    , environment(QProcessEnvironment::systemEnvironment())
{
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
}

HostRun HostProgram::run(const QStringList& arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    HostRun run;
    // False on a timeout and also when the program could not start; the error string below tells
    // which. The exit code is read only after a real end.
    run.finished = process.waitForFinished(timeoutMs);
    EXPECT_TRUE(run.finished) << program.toStdString() << ": " << process.errorString().toStdString();
    if (run.finished)
        run.exitCode = process.exitCode();
    // Lines end in \n as on Linux: a Windows program's text output ends them in \r\n.
    run.out = QString::fromUtf8(process.readAllStandardOutput()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    run.err = QString::fromUtf8(process.readAllStandardError()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return run;
}

HostRun runHost(const QStringList& arguments)
{
    return HostProgram().run(arguments);
}

QString browse(const QString& chromium, const QString& profile, const QString& windowSize, const QStringList& what)
{
    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"),
                          QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                          QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                          QStringLiteral("--user-data-dir=") + profile, QStringLiteral("--window-size=") + windowSize};
#ifndef _WIN32
    if (getuid() == 0)
        arguments << QStringLiteral("--no-sandbox"); // chromium refuses its sandbox as root
#endif
    // The caller's arguments follow the fixed switches, so a page address can come last.
    const HostRun run = HostProgram(chromium).run(arguments + what);
    // EXPECT lets the function still return what was printed.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return run.out;
}

} // namespace vel::test
