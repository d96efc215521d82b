// alarming-host: configure the alarms of a project's variables with the page module.
#include "widgets/HelpBrowser.h"
#include "widgets/MainWindow.h"
#include "pagehost/ModuleLoader.h"
#include "app/ReviewCommand.h"
#include "app/TerminalProgress.h"
#include "diff/DiffCommand.h"
#include "widgets/VariablePropertiesDialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

using namespace vel::host;

void printError(const QString& text)
{
    std::fprintf(stderr, "alarming-host: %s\n", qPrintable(text));
}

// --module, the same for every command.
QCommandLineOption moduleCommandLineOption()
{
    return QCommandLineOption(QStringLiteral("module"), QCoreApplication::translate("main", "The page module to load."),
                              QStringLiteral("path"), ModuleLoader::defaultPath());
}

// Says why on standard error when the module does not load.
bool loadModule(ModuleLoader* module, const QString& path)
{
    QString error;
    if (module->load(path, &error))
        return true;
    printError(error);
    return false;
}

bool isTransferCommand(const char* word)
{
    return std::strcmp(word, "export") == 0 || std::strcmp(word, "import") == 0 || std::strcmp(word, "apply") == 0;
}

// Without a display, the headless uses need Qt's offscreen platform, chosen
// before the application starts.
void chooseOffscreenWhenHeadless(int argc, char** argv)
{
    bool headless = argc > 1 && (isTransferCommand(argv[1]) || std::strcmp(argv[1], "review") == 0
                                || std::strcmp(argv[1], "diff") == 0);
    for (int i = 1; i < argc; ++i)
        headless = headless || std::strcmp(argv[i], "--screenshot") == 0;
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void installTranslation(QApplication& app, const QString& language)
{
    const QDir here(QCoreApplication::applicationDirPath());
    auto* ours = new QTranslator(&app);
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

int screenshot(MainWindow& window, const QString& variable, const QString& file)
{
    VariablePropertiesDialog* dialog = window.propertiesDialog(variable);
    if (!dialog) {
        printError(QCoreApplication::translate("main", "no variable \"%1\" in the project").arg(variable));
        return 2;
    }
    dialog->show();
    QApplication::processEvents();
    const bool saved = dialog->grab().save(file);
    delete dialog;
    if (!saved) {
        printError(QCoreApplication::translate("main", "cannot write %1").arg(file));
        return 1;
    }
    std::printf("%s\n", qPrintable(QCoreApplication::translate("main", "Wrote %1").arg(QDir(file).absolutePath())));
    return 0;
}

// The --separator and --bom options of an export; false with an error for anything else.
bool csvFormatOf(const QCommandLineParser& parser, const QCommandLineOption& separator, const QCommandLineOption& bom,
                 CsvFormat* format, QString* error)
{
    if (parser.isSet(separator)) {
        const QString value = parser.value(separator);
        if (value != QLatin1String(",") && value != QLatin1String(";")) {
            *error = QCoreApplication::translate("main", "--separator is ',' or ';', not '%1'").arg(value);
            return false;
        }
        format->separator = value[0];
    }
    format->byteOrderMark = parser.isSet(bom);
    return true;
}

// alarming-host apply --from NAME [--to NAME]... PROJECT: the alarm settings of
// one variable given to others (all of them without --to), headless.
int applyCommand(MainWindow& window, const QString& source, QStringList targets)
{
    if (targets.isEmpty())
        for (const Variable& v : window.project().variables())
            targets << v.name;
    if (!const_cast<Project&>(window.project()).find(source)) {
        printError(QCoreApplication::translate("main", "no variable \"%1\" in the project").arg(source));
        return 2;
    }
    QString error;
    TerminalProgress progress(QCoreApplication::translate("main", "Applying"));
    const AlarmTransfer::Applied applied = window.applyAlarmSettings(
        source, targets, &error, [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
    if (!error.isEmpty()) {
        printError(error);
        return 1;
    }
    std::printf("%s\n", qPrintable(QCoreApplication::translate("main", "Applied to %1 variable(s), skipped %2.")
                                       .arg(applied.changed.size())
                                       .arg(applied.skipped.size())));
    return 0;
}

// alarming-host export|import --csv FILE PROJECT: the alarm settings as CSV, headless.
int transferCommand(QApplication& app)
{
    const QString command = QCoreApplication::arguments().value(1);
    const bool exporting = command == QLatin1String("export");
    const bool apply = command == QLatin1String("apply");
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Export or import the alarm settings of a project as CSV, or apply "
                                            "those of one variable to others."));
    parser.addHelpOption();
    const QCommandLineOption csvOption(QStringLiteral("csv"), QCoreApplication::translate("main", "The CSV file."),
                                       QStringLiteral("file"));
    const QCommandLineOption fromOption(QStringLiteral("from"),
                                        QCoreApplication::translate("main", "apply: the variable whose settings are given."),
                                        QStringLiteral("name"));
    const QCommandLineOption toOption(QStringLiteral("to"),
                                      QCoreApplication::translate("main", "apply: a variable to give them to (default: all)."),
                                      QStringLiteral("name"));
    const QCommandLineOption moduleOption = moduleCommandLineOption();
    const QCommandLineOption separatorOption(
        QStringLiteral("separator"),
        QCoreApplication::translate("main", "Export: ',' (decimal point, the default) or ';' (decimal comma)."),
        QStringLiteral("character"));
    const QCommandLineOption bomOption(QStringLiteral("bom"),
                                       QCoreApplication::translate("main", "Export: begin with a UTF-8 byte-order mark."));
    parser.addOptions({csvOption, fromOption, toOption, moduleOption, separatorOption, bomOption});
    parser.addPositionalArgument(command, QCoreApplication::translate("main", "export, import or apply"));
    parser.addPositionalArgument(QStringLiteral("project"), QCoreApplication::translate("main", "The project file."));
    parser.process(app);
    const QStringList positional = parser.positionalArguments();
    if (apply ? !parser.isSet(fromOption) || positional.size() != 2 : !parser.isSet(csvOption) || positional.size() != 2) {
        printError(apply ? QCoreApplication::translate("main", "usage: alarming-host apply --from NAME [--to NAME]... PROJECT")
                         : QCoreApplication::translate("main", "usage: alarming-host %1 --csv FILE PROJECT").arg(command));
        return 2;
    }
    QString error;
    CsvFormat format;
    if (!exporting && (parser.isSet(separatorOption) || parser.isSet(bomOption))) {
        printError(QCoreApplication::translate("main", "--separator and --bom are for export; an import reads either form"));
        return 2;
    }
    if (!csvFormatOf(parser, separatorOption, bomOption, &format, &error)) {
        printError(error);
        return 2;
    }
    ModuleLoader module;
    if (!loadModule(&module, parser.value(moduleOption)))
        return 2;
    MainWindow window(module);
    window.setOffersUndo(false);
    if (!window.openProject(positional[1], &error)) {
        printError(error);
        return 2;
    }
    if (apply)
        return applyCommand(window, parser.value(fromOption), parser.values(toOption));
    TerminalProgress progress(exporting ? QCoreApplication::translate("main", "Exporting")
                                        : QCoreApplication::translate("main", "Importing"));
    const auto report = [&progress](qint64 done, qint64 total) { return progress.report(done, total); };
    AlarmTransfer::Imported imported;
    const bool done = exporting ? window.exportCsv(parser.value(csvOption), &error, format, report)
                                : window.importCsv(parser.value(csvOption), &error, &imported, report);
    if (!done) {
        printError(error);
        return 1;
    }
    for (const QString& warning : imported.warnings)
        printError(QCoreApplication::translate("main", "warning: %1").arg(warning));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    chooseOffscreenWhenHeadless(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("alarming-host"));
    if (argc > 1 && isTransferCommand(argv[1]))
        return transferCommand(app);
    if (argc > 1 && std::strcmp(argv[1], "review") == 0)
        return ReviewCommand::run(app, installTranslation);
    if (argc > 1 && std::strcmp(argv[1], "diff") == 0)
        return DiffCommand::run(app, installTranslation);

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate("main", "Configure the alarms of a project's variables."));
    parser.addHelpOption();
    const QCommandLineOption moduleOption = moduleCommandLineOption();
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QCoreApplication::translate("main", "The language of the texts (de)."),
                                            QStringLiteral("language"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QCoreApplication::translate("main", "Render the dialog of --variable to a PNG file and exit."),
        QStringLiteral("file"));
    const QCommandLineOption variableOption(QStringLiteral("variable"),
                                            QCoreApplication::translate("main", "The variable to show."),
                                            QStringLiteral("name"));
    parser.addOptions({moduleOption, languageOption, screenshotOption, variableOption});
    parser.addPositionalArgument(QStringLiteral("project"), QCoreApplication::translate("main", "The project file."));
    parser.process(app);

    if (parser.isSet(languageOption)) {
        installTranslation(app, parser.value(languageOption));
        HelpBrowser::setLanguage(parser.value(languageOption));
    }

    ModuleLoader module;
    if (!loadModule(&module, parser.value(moduleOption)))
        return 2;
    QString error;

    MainWindow window(module);
    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty() && !window.openProject(positional.first(), &error)) {
        printError(error);
        return 2;
    }

    if (parser.isSet(screenshotOption)) {
        if (positional.isEmpty() || !parser.isSet(variableOption)) {
            printError(QCoreApplication::translate("main", "--screenshot needs --variable and a project"));
            return 2;
        }
        return screenshot(window, parser.value(variableOption), parser.value(screenshotOption));
    }

    window.show();
    return app.exec();
}
