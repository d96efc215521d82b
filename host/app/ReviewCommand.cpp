#include "app/ReviewCommand.h"

#include "app/CommandLine.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"
#include "review/Review.h"
#include "review/ReviewBaseline.h"
#include "review/ReviewReport.h"
#include "review/ReviewSettings.h"

#include <QApplication>
#include <QLocale>
#include <QSaveFile>

#include <cstdio>
#include <cstring>

namespace vel::host {
namespace {

constexpr int exitClean = 0;
constexpr int exitFindings = 1;
constexpr int exitFailure = 2;

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    CommandLine::printError(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return false;
}

} // namespace

bool ReviewCommand::handles(const char* word)
{
    return std::strcmp(word, "review") == 0;
}

ReviewCommand::ReviewCommand()
    : m_baseline(QStringLiteral("baseline"),
                 tr("Compare with this approved project file: what departs from it is a finding."),
                 QStringLiteral("file"))
    , m_html(QStringLiteral("html"), tr("Write the report as HTML to this file."), QStringLiteral("file"))
    , m_json(QStringLiteral("json"), tr("Write the findings and figures as JSON to this file."), QStringLiteral("file"))
    , m_failOn(QStringLiteral("fail-on"),
               tr("Exit with 1 when a finding has this level or a higher one: info, "
                  "warning or error."),
               QStringLiteral("level"), QStringLiteral("info"))
    , m_language(QStringLiteral("language"), tr("The language of the texts (de)."), QStringLiteral("language"))
    , m_module(QStringLiteral("module"), tr("The page module to load."), QStringLiteral("path"),
               ModuleLoader::defaultPath())
{
    m_parser.setApplicationDescription(tr("Review the alarms of every variable of a project."));
    m_parser.addHelpOption();
    m_parser.addOptions({m_baseline, m_html, m_json, m_failOn, m_language, m_module});
    m_parser.addPositionalArgument(QStringLiteral("review"), tr("review"));
    m_parser.addPositionalArgument(QStringLiteral("project"), tr("The project file."));
}

int ReviewCommand::run(QApplication& app)
{
    ReviewCommand command;
    command.m_parser.process(app);
    const std::optional<ReviewFinding::Level> failOn = command.check();
    if (!failOn)
        return exitFailure;
    command.setLanguage(app);

    const QString path = command.m_parser.positionalArguments()[1];
    Project project;
    ReviewSettings settings;
    ModuleLoader module;
    ReviewResult result;
    if (!command.readProject(path, &project, &settings)
        || !CommandLine::loadModule(&module, command.m_parser.value(command.m_module))
        || !review(module, project, settings, &result))
        return exitFailure;
    result.project = path;
    result.baseline = command.baseline(path, settings);
    QString error;
    if (!result.baseline.isEmpty()
        && !ReviewBaseline::review(project, result.baseline, module, &result.findings, &error)) {
        CommandLine::printError(error);
        return exitFailure;
    }

    for (const ReviewFinding& f : result.findings)
        std::printf("%s\t%s\t%s\t%s\t%s\n", qPrintable(ReviewFinding::levelName(f.level)), qPrintable(f.variable),
                    qPrintable(f.alarm), qPrintable(f.id), qPrintable(f.text));
    std::printf("%s\n", qPrintable(tr("%n finding(s) in %1 variables.", nullptr, result.findings.size())
                                       .arg(result.variables)));
    if (!command.writeReports(result))
        return exitFailure;
    return result.hasFindingsFrom(*failOn) ? exitFindings : exitClean;
}

std::optional<ReviewFinding::Level> ReviewCommand::check() const
{
    const std::optional<ReviewFinding::Level> failOn = ReviewFinding::levelOf(m_parser.value(m_failOn));
    if (m_parser.positionalArguments().size() != 2 || !failOn) {
        CommandLine::printError(tr("usage: alarming-host review PROJECT [--baseline APPROVED] [--html FILE] "
                                   "[--json FILE] [--fail-on info|warning|error] [--language LANGUAGE]"));
        return std::nullopt;
    }
    return failOn;
}

void ReviewCommand::setLanguage(QApplication& app) const
{
    if (!m_parser.isSet(m_language))
        return;
    CommandLine::installTranslation(app, m_parser.value(m_language));
    // The report's numbers as the language writes them ("90,9 %").
    QLocale::setDefault(QLocale(m_parser.value(m_language)));
}

bool ReviewCommand::readProject(const QString& path, Project* project, ReviewSettings* settings) const
{
    // Read as the other commands read it (mapped, not one byte array, which
    // Qt 5 holds to 2 GB); the "review" object is among the root's members.
    QString error;
    if (!ProjectFile::load(*project, path, &error)) {
        CommandLine::printError(error);
        return false;
    }
    if (!settings->read(project->root(), &error)) {
        CommandLine::printError(QStringLiteral("%1: %2").arg(path, error));
        return false;
    }
    return true;
}

// Each variable through the page of the module, as its dialog would show it.
bool ReviewCommand::review(const ModuleLoader& module, Project& project, const ReviewSettings& settings,
                           ReviewResult* result)
{
    HostServices services(&project);
    HeadlessPage page(module, &services);
    if (!page.isValid()) {
        CommandLine::printError(tr("the page module gives no page"));
        return false;
    }
    *result = Review(page).run(project, settings);
    return true;
}

QString ReviewCommand::baseline(const QString& projectPath, const ReviewSettings& settings) const
{
    return m_parser.isSet(m_baseline) ? m_parser.value(m_baseline) : settings.baselineOf(projectPath);
}

bool ReviewCommand::writeReports(const ReviewResult& result) const
{
    if (m_parser.isSet(m_json) && !writeFile(m_parser.value(m_json), ReviewReport::toJson(result)))
        return false;
    return !m_parser.isSet(m_html)
        || writeFile(m_parser.value(m_html), ReviewReport::toHtml(result, m_parser.value(m_language)));
}

} // namespace vel::host
