/*
 * Runs one replay from the command line to the exit code. The inputs are checked in order: project
 * and review bands, chart names, trace, page module. The first failure is printed to stderr and
 * ends the run. The page module then turns the project into replay variables, Replay fills a
 * ReplayResult from the trace, and the counts go to stdout as tab separated lines with a summary
 * below. JSON and HTML files follow when asked for.
 */
#include "replay/ReplayCommand.h"

#include "diff/DiffCommand.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "replay/Replay.h"
#include "replay/ReplayReport.h"
#include "review/ReviewSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLocale>

#include <cstdio>

namespace vel::host {
namespace {

constexpr int exitClean = 0;
// Given for wrong usage, unreadable input, a failed replay or a report that cannot be written.
// Warnings alone still end with exitClean.
constexpr int exitFailure = 2;

void printError(const QString& text)
{
    // The text is passed as an argument, not as the format, so a percent sign in a file name is
    // printed as it is.
    std::fprintf(stderr, "alarming-host: %s\n", qPrintable(text));
}

} // namespace

int ReplayCommand::run(QApplication& app, const QStringList& arguments, InstallTranslation installTranslation,
                       const Progress& progress)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Replay a recorded trace against the alarm settings of a project."));
    parser.addHelpOption();
    const QCommandLineOption traceOption(QStringLiteral("trace"), tr("The trace as CSV, long or wide form."),
                                         QStringLiteral("file"));
    const QCommandLineOption htmlOption(QStringLiteral("html"), tr("Write the report as HTML to this file."),
                                        QStringLiteral("file"));
    const QCommandLineOption jsonOption(QStringLiteral("json"), tr("Write the counts and figures as JSON to this file."),
                                        QStringLiteral("file"));
    const QCommandLineOption variableOption(QStringLiteral("variable"),
                                            tr("Draw the trace of this variable in the HTML report."),
                                            QStringLiteral("name"));
    const QCommandLineOption languageOption(QStringLiteral("language"), tr("The language of the texts (de)."),
                                            QStringLiteral("language"));
    const QCommandLineOption moduleOption(QStringLiteral("module"), tr("The page module to load."),
                                          QStringLiteral("path"), ModuleLoader::defaultPath());
    parser.addOptions({traceOption, htmlOption, jsonOption, variableOption, languageOption, moduleOption});
    parser.addPositionalArgument(QStringLiteral("replay"), tr("replay"));
    parser.addPositionalArgument(QStringLiteral("project"), tr("The project file."));
    // process() ends the program itself for --help and for unknown options, so the code below sees
    // only arguments that parsed.
    parser.process(arguments);

    const QStringList positional = parser.positionalArguments();
    // The word replay counts as the first positional argument and the project file as the second,
    // hence exactly two.
    if (positional.size() != 2 || !parser.isSet(traceOption)) {
        printError(tr("usage: alarming-host replay --trace FILE PROJECT [--html FILE] [--json FILE] "
                      "[--variable NAME]... [--language LANGUAGE]"));
        return exitFailure;
    }
    // Must come before the messages below: tr() translates at the moment of the call, and
    // QLocale() copies the default when it is made. With de an average of 1.25 is printed as 1,25.
    if (parser.isSet(languageOption)) {
        installTranslation(app, parser.value(languageOption));
        QLocale::setDefault(QLocale(parser.value(languageOption)));
    }

    const QString path = positional[1];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return exitFailure;
    }
    // Read once and parsed twice, so the alarm settings and the review bands come from the same
    // content.
    const QByteArray bytes = file.readAll();
    Project project;
    ReviewSettings bands;
    QString error;
    if (!ProjectFile::parse(project, bytes, &error) || !bands.readProjectFile(bytes, &error)) {
        printError(QStringLiteral("%1: %2").arg(path, error));
        return exitFailure;
    }
    // Checked before the trace is opened, so a mistyped name ends the run before any replaying.
    const QStringList charts = parser.values(variableOption);
    for (const QString& name : charts)
        if (!project.find(name)) {
            printError(tr("%1: the project has no variable %2").arg(path, name));
            return exitFailure;
        }
    const QString tracePath = parser.value(traceOption);
    QFile trace(tracePath);
    if (!trace.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: %2").arg(tracePath, trace.errorString()));
        return exitFailure;
    }
    ModuleLoader module;
    if (!module.load(parser.value(moduleOption), &error)) {
        printError(error);
        return exitFailure;
    }

    // The page is needed only to read the variables. The block ends it before the replay starts,
    // and before services and module, which it was built on.
    HostServices services(&project);
    std::vector<ReplayVariable> variables;
    {
        HeadlessPage page(module, &services);
        if (!page.isValid()) {
            printError(tr("the page module gives no page"));
            return exitFailure;
        }
        variables = Replay::variablesOf(project, page);
    }

    Replay replay(ReplaySettings(), bands);
    replay.setCharts(charts);
    ReplayResult result;
    if (!replay.run(&trace, variables, &result, &error, progress)) {
        printError(QStringLiteral("%1: %2").arg(tracePath, error));
        return exitFailure;
    }
    // The replay gets an open device and no paths, so both are filled in here, before the reports
    // read them for their titles.
    result.project = path;
    result.trace = tracePath;

    for (const QString& name : result.unknownVariables)
        printError(tr("warning: the project has no variable %1; its samples are skipped").arg(name));
    for (const QString& warning : result.warnings)
        printError(tr("warning: %1").arg(warning));
    for (const ReplayResult::Alarm& a : result.alarms)
        std::printf("%s\t%s\t%lld\t%lld\t%lld\n", qPrintable(a.variable), qPrintable(a.id),
                    static_cast<long long>(a.activations), static_cast<long long>(a.chattering),
                    static_cast<long long>(a.fleeting));
    // The plural form of tr() takes an int, so the count is capped at 1 << 30 (1073741824) for
    // this line alone; the JSON report gets the full count.
    std::printf("%s\n", qPrintable(tr("%n activation(s) of %1 alarms; %2 per 10 minutes on average, %3 at most.",
                                      nullptr, int(std::min<qint64>(result.total.activations, 1 << 30)))
                                       .arg(result.alarms.size())
                                       .arg(QLocale().toString(result.total.averagePerPeriod, 'f', 2))
                                       .arg(result.total.peakPerPeriod)));

    // A failed JSON report ends the run before the HTML report is tried; the lines on stdout are
    // already out by then.
    if (parser.isSet(jsonOption) && !DiffCommand::writeReport(parser.value(jsonOption), ReplayReport::toJson(result)))
        return exitFailure;
    if (parser.isSet(htmlOption)
        && !DiffCommand::writeReport(parser.value(htmlOption),
                                     ReplayReport::toHtml(result, parser.value(languageOption))))
        return exitFailure;
    return exitClean;
}

} // namespace vel::host
