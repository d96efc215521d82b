/*
 * Holds the steps the commands have in common: error lines on standard error, the module option,
 * loading the module, and installing translators for a language. None of it keeps state of its
 * own; the translators live on as children of the application.
 */
#include "app/CommandLine.h"

#include "pagehost/ModuleLoader.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

namespace vel::host {

void CommandLine::printError(const QString& text)
{
    std::fprintf(stderr, "alarming-host: %s\n", qPrintable(text));
}

QCommandLineOption CommandLine::moduleOption()
{
    return QCommandLineOption(QStringLiteral("module"), QCoreApplication::translate("main", "The page module to load."),
                              QStringLiteral("path"), ModuleLoader::defaultPath());
}

bool CommandLine::loadModule(ModuleLoader* module, const QString& path)
{
    QString error;
    if (module->load(path, &error))
        return true;
    printError(error);
    return false;
}

void CommandLine::installTranslation(QApplication& app, const QString& language)
{
    const QDir here(QCoreApplication::applicationDirPath());
    // Owned by the application, since a translator must outlive this call to stay in use.
    auto* ours = new QTranslator(&app);
    // The first directory that has a file wins: the one beside the program, then from bin
    // ../share/alarming/translations. Qt shortens a name that does not fit, so de_AT can still
    // find alarming_de.qm.
    for (const QString& dir : {here.filePath(QStringLiteral("translations")),
                               here.filePath(QStringLiteral("../share/alarming/translations"))})
        if (ours->load(QStringLiteral("alarming_") + language, dir))
            break;
    app.installTranslator(ours);
    auto* qt = new QTranslator(&app);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString qtTranslations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString qtTranslations = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    if (qt->load(QStringLiteral("qtbase_") + language, qtTranslations))
        app.installTranslator(qt);
}

} // namespace vel::host
