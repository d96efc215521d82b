/*
 * Runs the command line that compares two project files, or prints one as lines for git. The
 * arguments are checked first, then language and number format are set, then the page module is
 * loaded, and through it the projects are read into snapshots. A comparison goes to standard
 * output as text and, when asked for, to JSON and HTML files. Errors go to standard error, and the
 * exit code tells a script the outcome.
 */
#include "diff/DiffCommand.h"

#include "diff/AlarmDiff.h"
#include "diff/AlarmSnapshot.h"
#include "diff/DiffReport.h"
#include "pagehost/ModuleLoader.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <cstdio>

namespace vel::host {
namespace {

constexpr int exitSame = 0;
constexpr int exitDiffer = 1;
constexpr int exitFailure = 2;

// Standard error keeps messages out of the report on standard output. Unlike print, this uses the
// local encoding.
void printError(const QString& text)
{
    std::fprintf(stderr, "alarming-host: %s\n", qPrintable(text));
}

// UTF-8 whatever the terminal's code page: the texts have arrows and umlauts.
void print(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout);
}

} // namespace

bool DiffCommand::writeReport(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes to a temporary file that replaces the target at commit(). Leaving before
    // that, after a short write say, discards it and keeps the older file.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    printError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return false;
}

int DiffCommand::run(QApplication& app, InstallTranslation installTranslation)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Show what changed in the alarms from one project file to another."));
    parser.addHelpOption();
    const QCommandLineOption htmlOption(QStringLiteral("html"), tr("Write the changes as HTML to this file."),
                                        QStringLiteral("file"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), tr("Write the changes as JSON to this file."),
                                        QStringLiteral("file"));
    const QCommandLineOption textconvOption(
        QStringLiteral("textconv"), tr("Print the alarm settings of one project file as sorted lines, for git."));
    const QCommandLineOption languageOption(QStringLiteral("language"), tr("The language of the texts (de)."),
                                            QStringLiteral("language"));
    const QCommandLineOption moduleOption(QStringLiteral("module"), tr("The page module to load."),
                                          QStringLiteral("path"), ModuleLoader::defaultPath());
    parser.addOptions({htmlOption, jsonOption, textconvOption, languageOption, moduleOption});
    parser.addPositionalArgument(QStringLiteral("diff"), tr("diff"));
    parser.addPositionalArgument(QStringLiteral("base"), tr("The project file to compare with (the approved one)."));
    parser.addPositionalArgument(QStringLiteral("project"), tr("The project file as it is now."));
    // process() ends the program itself on --help or an unknown option, so the options must be
    // declared before it.
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    const bool textconv = parser.isSet(textconvOption);
    // The word diff is itself the first positional argument, hence 3 for a comparison and 2 for
    // --textconv. The reads of positional[1] and positional[2] below rely on this check.
    if (positional.size() != (textconv ? 2 : 3)
        || (textconv && (parser.isSet(htmlOption) || parser.isSet(jsonOption)))) {
        printError(tr("usage: alarming-host diff BASE PROJECT [--html FILE] [--json FILE] [--language LANGUAGE] "
                      "or alarming-host diff --textconv FILE"));
        return exitFailure;
    }
    // The numbers as the language writes them; without one, the same on every machine.
    if (parser.isSet(languageOption)) {
        installTranslation(app, parser.value(languageOption));
        QLocale::setDefault(QLocale(parser.value(languageOption)));
    } else {
        QLocale::setDefault(QLocale::c());
    }

    ModuleLoader module;
    QString error;
    if (!module.load(parser.value(moduleOption), &error)) {
        printError(error);
        return exitFailure;
    }
    if (textconv) {
        AlarmSnapshot snapshot;
        if (!snapshot.read(positional[1], module, &error)) {
            printError(error);
            return exitFailure;
        }
        QFile out;
        // Written data may still sit in a buffer, so a full disk can show only at flush(); without
        // that check the command could report success on cut output.
        if (!out.open(stdout, QIODevice::WriteOnly) || !DiffReport::textconv(snapshot, &out) || !out.flush()) {
            printError(out.errorString());
            return exitFailure;
        }
        // Success is 0 here whatever the file holds, as git takes another code from a textconv
        // program for a failure.
        return exitSame;
    }

    AlarmSnapshot base;
    AlarmSnapshot project;
    // The second file is not read when the first fails, so error holds the message of the one that
    // did.
    if (!base.read(positional[1], module, &error) || !project.read(positional[2], module, &error)) {
        printError(error);
        return exitFailure;
    }
    AlarmDiffResult result = AlarmDiff::compare(base, project);
    // The comparison sees snapshots alone; the paths are added for the report's title and its
    // JSON.
    result.base = positional[1];
    result.project = positional[2];
    print(DiffReport::toText(result));

    // The text is already printed by now. A file that cannot be written turns the exit code to 2
    // even when the alarms differ, and a failed JSON file leaves the HTML unwritten.
    if (parser.isSet(jsonOption) && !writeReport(parser.value(jsonOption), DiffReport::toJson(result)))
        return exitFailure;
    if (parser.isSet(htmlOption)
        && !writeReport(parser.value(htmlOption), DiffReport::toHtml(result, parser.value(languageOption))))
        return exitFailure;
    return result.same() ? exitSame : exitDiffer;
}

} // namespace vel::host
