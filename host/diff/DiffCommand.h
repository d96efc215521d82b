#pragma once

#include <QCoreApplication>

class QApplication;

namespace vel::host {

// alarming-host diff BASE PROJECT [--html FILE] [--json FILE] [--language
// LANGUAGE]: what changed in the alarms, read through the page; exits 0 when
// they are the same, 1 when they differ, 2 when a file cannot be read.
// alarming-host diff --textconv FILE: a project's alarms as sorted lines, for
// a version-control system's diff.
class DiffCommand
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::DiffCommand)

public:
    using InstallTranslation = void (*)(QApplication& app, const QString& language);

    static int run(QApplication& app, InstallTranslation installTranslation);

    // Writes a command's report file whole or not at all, never half over an
    // older one; when it cannot, says why on standard error and answers false.
    static bool writeReport(const QString& path, const QByteArray& bytes);
};

} // namespace vel::host
