#pragma once

#include "tests/host/HostRun.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace vel::test {

// A program the host's tests start and wait for: the alarming-host built with
// them unless another is named. Under Wine the tests are Windows programs
// themselves, so the .exe starts as any program would, without the emulator.
class HostProgram
{
public:
    HostProgram();
    explicit HostProgram(QString program);

    // Fails the test when the program does not end within the timeout.
    HostRun run(const QStringList& arguments) const;

    QString program;
    // The tests' own without a display: the alarming-host must choose the
    // offscreen platform itself, and no other program may open a window.
    QProcessEnvironment environment;
    // The tests' own when empty.
    QString workingDirectory;
    int timeoutMs = 120000;
};

// The alarming-host built with the tests, as a user would start it.
HostRun runHost(const QStringList& arguments);

// Headless Chromium at the given window size, its profile in a folder of the
// test's: runs it with what more, fails the test unless it exits 0, and gives
// what it printed (a page's DOM for --dump-dom).
QString browse(const QString& chromium, const QString& profile, const QString& windowSize, const QStringList& what);

} // namespace vel::test
