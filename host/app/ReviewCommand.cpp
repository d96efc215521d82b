#include "app/ReviewCommand.h"

#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "review/Review.h"
#include "review/ReviewReport.h"
#include "review/ReviewSettings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QLocale>
#include <QSaveFile>

#include <cstdio>

namespace vel::host {
namespace {

constexpr int exitClean = 0;
constexpr int exitFindings = 1;
constexpr int exitFailure = 2;

void printError(const QString& text)
{
    std::fprintf(stderr, "alarming-host: %s\n", qPrintable(text));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    printError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return false;
}

} // namespace

int ReviewCommand::run(QApplication& app, InstallTranslation installTranslation)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Review the alarms of every variable of a project."));
    parser.addHelpOption();
    const QCommandLineOption htmlOption(QStringLiteral("html"), tr("Write the report as HTML to this file."),
                                        QStringLiteral("file"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        tr("Write the findings and figures as JSON to this file."),
                                        QStringLiteral("file"));
    const QCommandLineOption failOnOption(QStringLiteral("fail-on"),
                                          tr("Exit with 1 when a finding has this level or a higher one: info, "
                                             "warning or error."),
                                          QStringLiteral("level"), QStringLiteral("info"));
    const QCommandLineOption languageOption(QStringLiteral("language"), tr("The language of the texts (de)."),
                                            QStringLiteral("language"));
    const QCommandLineOption moduleOption(QStringLiteral("module"), tr("The page module to load."),
                                          QStringLiteral("path"), ModuleLoader::defaultPath());
    parser.addOptions({htmlOption, jsonOption, failOnOption, languageOption, moduleOption});
    parser.addPositionalArgument(QStringLiteral("review"), tr("review"));
    parser.addPositionalArgument(QStringLiteral("project"), tr("The project file."));
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    const std::optional<ReviewFinding::Level> failOn = ReviewFinding::levelOf(parser.value(failOnOption));
    if (positional.size() != 2 || !failOn) {
        printError(tr("usage: alarming-host review PROJECT [--html FILE] [--json FILE] [--fail-on info|warning|error] "
                      "[--language LANGUAGE]"));
        return exitFailure;
    }
    if (parser.isSet(languageOption)) {
        installTranslation(app, parser.value(languageOption));
        // The report's numbers as the language writes them ("90,9 %").
        QLocale::setDefault(QLocale(parser.value(languageOption)));
    }

    const QString path = positional[1];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return exitFailure;
    }
    const QByteArray bytes = file.readAll();
    Project project;
    ReviewSettings settings;
    QString error;
    if (!ProjectFile::parse(project, bytes, &error) || !settings.readProjectFile(bytes, &error)) {
        printError(QStringLiteral("%1: %2").arg(path, error));
        return exitFailure;
    }
    ModuleLoader module;
    if (!module.load(parser.value(moduleOption), &error)) {
        printError(error);
        return exitFailure;
    }

    HostServices services(&project);
    ReviewResult result;
    {
        HeadlessPage page(module, &services);
        if (!page.isValid()) {
            printError(tr("the page module gives no page"));
            return exitFailure;
        }
        result = Review(page).run(project, settings);
    }
    result.project = path;

    for (const ReviewFinding& f : result.findings)
        std::printf("%s\t%s\t%s\t%s\t%s\n", qPrintable(ReviewFinding::levelName(f.level)), qPrintable(f.variable),
                    qPrintable(f.alarm), qPrintable(f.id), qPrintable(f.text));
    std::printf("%s\n", qPrintable(tr("%n finding(s) in %1 variables.", nullptr, result.findings.size())
                                       .arg(result.variables)));

    if (parser.isSet(jsonOption) && !writeFile(parser.value(jsonOption), ReviewReport::toJson(result)))
        return exitFailure;
    if (parser.isSet(htmlOption)
        && !writeFile(parser.value(htmlOption), ReviewReport::toHtml(result, parser.value(languageOption))))
        return exitFailure;
    return result.hasFindingsFrom(*failOn) ? exitFindings : exitClean;
}

} // namespace vel::host
