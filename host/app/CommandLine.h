#pragma once

#include <QCommandLineOption>
#include <QString>

class QApplication;

namespace vel::host {

class ModuleLoader;

// What the program's commands share: how they report, the --module option,
// loading the module and the translations.
class CommandLine
{
public:
    // "alarming-host: text" on standard error.
    static void printError(const QString& text);

    // --module, the same for the window and the transfers.
    static QCommandLineOption moduleOption();

    // Says why on standard error when the module does not load.
    static bool loadModule(ModuleLoader* module, const QString& path);

    // The program's texts and Qt's in the language, where they are found.
    static void installTranslation(QApplication& app, const QString& language);
};

} // namespace vel::host
