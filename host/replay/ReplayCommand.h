#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <functional>

class QApplication;

namespace vel::host {

// alarming-host replay --trace FILE PROJECT [--html FILE] [--json FILE]
// [--variable NAME]... [--language LANGUAGE]: replays a recorded trace against
// the project's alarm settings; exits 2 when the input cannot be read.
class ReplayCommand
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReplayCommand)

public:
    using InstallTranslation = void (*)(QApplication& app, const QString& language);
    // Told the bytes done of the total; answers false to stop.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    // arguments as QCoreApplication::arguments() gives them, the program first.
    static int run(QApplication& app, const QStringList& arguments, InstallTranslation installTranslation,
                   const Progress& progress = Progress());
};

} // namespace vel::host
