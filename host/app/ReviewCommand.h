#pragma once

#include <QCoreApplication>

class QApplication;

namespace vel::host {

// alarming-host review PROJECT [--html FILE] [--json FILE] [--fail-on LEVEL]
// [--language LANGUAGE]: reviews the project headless and exits 1 when a finding
// has the --fail-on level or a higher one, 2 when it cannot review at all.
class ReviewCommand
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReviewCommand)

public:
    using InstallTranslation = void (*)(QApplication& app, const QString& language);

    static int run(QApplication& app, InstallTranslation installTranslation);
};

} // namespace vel::host
