/*
 * Starts the program with its window, or with --screenshot renders one variable's dialog to a file
 * and ends. run() parses the options, sets the language, loads the module and makes the window,
 * which both uses share. openProject() reads the project either directly or in the background and
 * reports a failure on standard error, for the shown window in a box as well. The exit code is 2
 * when the module, the project or the variable cannot be had, and 1 when the picture cannot be
 * written.
 */
#include "app/WindowCommand.h"

#include "app/CommandLine.h"
#include "pagehost/ModuleLoader.h"
#include "widgets/HelpBrowser.h"
#include "widgets/MainWindow.h"
#include "widgets/VariablePropertiesDialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>

namespace vel::host {

int WindowCommand::run(QApplication& app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("main", "Configure the alarms of a project's variables in a window.") + QLatin1String("\n\n")
        + QCoreApplication::translate("main",
                                      "Commands (alarming-host COMMAND --help tells more):\n"
                                      "  export   the alarm settings of a project as CSV\n"
                                      "  import   alarm settings from CSV into a project\n"
                                      "  apply    one variable's alarm settings to others\n"
                                      "  review   the alarms of every variable against good practice\n"
                                      "  diff     what changed in the alarms from one project file to another\n"
                                      "  replay   a recorded trace against the alarm settings"));
    parser.addHelpOption();
    const QCommandLineOption moduleOption = CommandLine::moduleOption();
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
    // Ends the program for --help or an unknown option, before a module is loaded.
    parser.process(app);

    // Done before the window is made, so that texts looked up while it is built can already be in
    // this language.
    if (parser.isSet(languageOption)) {
        CommandLine::installTranslation(app, parser.value(languageOption));
        HelpBrowser::setLanguage(parser.value(languageOption));
    }
    ModuleLoader module;
    if (!CommandLine::loadModule(&module, parser.value(moduleOption)))
        return 2;
    MainWindow window(module);
    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(screenshotOption)) {
        // A project that is given is opened first, so its own error is told before that of a
        // missing --variable.
        if (!positional.isEmpty() && !openProject(window, positional.first(), false))
            return 2;
        if (positional.isEmpty() || !parser.isSet(variableOption)) {
            CommandLine::printError(QCoreApplication::translate("main", "--screenshot needs --variable and a project"));
            return 2;
        }
        return screenshot(window, parser.value(variableOption), parser.value(screenshotOption));
    }
    // The window first, the project read behind it: a million variables take seconds.
    window.show();
    // The result is not used: after a failure the window stays, and the box is answered in the
    // event loop below.
    if (!positional.isEmpty())
        openProject(window, positional.first(), true);
    // Closed while the project was read (the window answers then): the program
    // ends, as its event loop would have; a new one would wait for no window.
    if (!window.isVisible())
        return 0;
    return app.exec();
}

bool WindowCommand::openProject(MainWindow& window, const QString& path, bool inBox)
{
    QString error;
    if (inBox ? window.openProjectInBackground(path, &error) : window.openProject(path, &error))
        return true;
    CommandLine::printError(error);
    // Started from a desktop entry, no one reads the standard error.
    if (!inBox)
        return false;
    // open() returns at once, so the box must outlive this call: it deletes itself when closed,
    // and otherwise goes with the window, its parent.
    auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("main", "Cannot open the project"),
                                error, QMessageBox::Ok, &window);
    box->setObjectName(QStringLiteral("openFailure"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return false;
}

int WindowCommand::screenshot(MainWindow& window, const QString& variable, const QString& file)
{
    // Null is taken as a name the project does not have. The dialog is deleted below on both ways
    // out, while the window still exists.
    VariablePropertiesDialog* dialog = window.propertiesDialog(variable);
    if (!dialog) {
        CommandLine::printError(QCoreApplication::translate("main", "no variable \"%1\" in the project").arg(variable));
        return 2;
    }
    dialog->show();
    // Lets the events that show() has queued run before the picture is taken.
    QApplication::processEvents();
    // The suffix of the file name chooses the image format; one that Qt cannot write makes save()
    // fail, and the command ends with 1.
    const bool saved = dialog->grab().save(file);
    delete dialog;
    if (!saved) {
        CommandLine::printError(QCoreApplication::translate("main", "cannot write %1").arg(file));
        return 1;
    }
    // A relative name is printed in full: shot.png given in /tmp comes out as /tmp/shot.png.
    std::printf("%s\n", qPrintable(QCoreApplication::translate("main", "Wrote %1").arg(QDir(file).absolutePath())));
    return 0;
}

} // namespace vel::host
