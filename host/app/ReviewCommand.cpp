/*
 * Runs a project review from the command line: run() parses and checks the words, reads the
 * project and its settings, loads the module and streams the review through a headless page.
 * Findings against a baseline are gathered in memory first, because the report writers need the
 * final counts at their beginning, while the run's own findings are read back one at a time. The
 * reports are committed last, so a failure before that leaves existing report files as they were.
 */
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
// run() returns this only after closeReports() has succeeded; a report that cannot be written
// gives 2 whatever was found.
constexpr int exitFindings = 1;
constexpr int exitFailure = 2;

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
    // Only the help uses these two; Qt does not count positional arguments, so check() does.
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
    std::optional<ReviewRun> run;
    // The order matters: the settings are read from the loaded project, and the review needs
    // project, settings and module. The first step that fails prints its reason and stops the
    // rest.
    if (!command.readProject(path, &project, &settings)
        || !CommandLine::loadModule(&module, command.m_parser.value(command.m_module))
        || !review(module, project, settings, &run))
        return exitFailure;
    ReviewResult result = run->result();
    result.project = path;
    result.baseline = command.baseline(path, settings);
    QString error;
    QVector<ReviewFinding> againstBaseline;
    // Compared before a report is opened, and kept in a list because its levels must be in the
    // counts given to begin(). An empty baseline means no comparison.
    if (!result.baseline.isEmpty()
        && !ReviewBaseline::review(project, result.baseline, module, &againstBaseline, &error)) {
        CommandLine::printError(error);
        return exitFailure;
    }
    ReviewReportWriter::Counts counts{};
    // Indexed by the level's number. Two infos and one warning from the run and one error against
    // the baseline make a total of 4 below.
    for (const ReviewFinding::Level level :
         {ReviewFinding::Level::Info, ReviewFinding::Level::Warning, ReviewFinding::Level::Error})
        counts[std::size_t(level)] = run->countOf(level);
    for (const ReviewFinding& f : againstBaseline)
        ++counts[std::size_t(f.level)];

    // The findings go to the summary and the reports as they are read back,
    // so that none of them is held; a report is only there when whole.
    Reports reports;
    if (!command.openReports(&reports))
        return exitFailure;
    for (Report& report : reports)
        report.writer->begin(result, counts);
    const auto each = [&reports](const ReviewFinding& f) {
        std::printf("%s\t%s\t%s\t%s\t%s\n", qPrintable(ReviewFinding::levelName(f.level)), qPrintable(f.variable),
                    qPrintable(f.alarm), qPrintable(f.id), qPrintable(f.text));
        for (Report& report : reports)
            report.writer->add(f);
    };
    // A failure here leaves the lines already printed, but no report: without commit() QSaveFile
    // discards what was written.
    if (!run->forEachFinding(each, &error)) {
        CommandLine::printError(error);
        return exitFailure;
    }
    for (const ReviewFinding& f : againstBaseline)
        each(f);
    const int total = counts[0] + counts[1] + counts[2];
    std::printf("%s\n", qPrintable(tr("%n finding(s) in %1 variables.", nullptr, total).arg(result.variables)));
    if (!closeReports(reports))
        return exitFailure;
    // Relies on the enumerators rising with severity. With --fail-on warning, three infos alone
    // end in 0, and a single error ends in 1.
    for (std::size_t level = std::size_t(*failOn); level < counts.size(); ++level)
        if (counts[level] > 0)
            return exitFindings;
    return exitClean;
}

std::optional<ReviewFinding::Level> ReviewCommand::check() const
{
    const std::optional<ReviewFinding::Level> failOn = ReviewFinding::levelOf(m_parser.value(m_failOn));
    // The word review is itself a positional argument, so a fitting line has exactly two and run()
    // can take the project at index 1. Without --fail-on the default, info, goes through levelOf()
    // as well.
    if (m_parser.positionalArguments().size() != 2 || !failOn) {
        CommandLine::printError(tr("usage: alarming-host review PROJECT [--baseline APPROVED] [--html FILE] "
                                   "[--json FILE] [--fail-on info|warning|error] [--language LANGUAGE]"));
        return std::nullopt;
    }
    return failOn;
}

void ReviewCommand::setLanguage(QApplication& app) const
{
    // Without --language both the translators and the default locale stay as they are.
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
                           std::optional<ReviewRun>* run)
{
    // The page is given a pointer to the services, and these one to the project; declared in this
    // order, the page is destroyed before the services.
    HostServices services(&project);
    HeadlessPage page(module, &services);
    if (!page.isValid()) {
        CommandLine::printError(tr("the page module gives no page"));
        return false;
    }
    run->emplace(Review(page).stream(project, settings));
    return true;
}

QString ReviewCommand::baseline(const QString& projectPath, const ReviewSettings& settings) const
{
    // A --baseline= with nothing after it still counts as set: the empty result makes run() skip
    // the comparison even when the settings name a file.
    return m_parser.isSet(m_baseline) ? m_parser.value(m_baseline) : settings.baselineOf(projectPath);
}

bool ReviewCommand::openReports(Reports* reports) const
{
    const auto open = [this, reports](const QCommandLineOption& option, ReviewReportWriter::Format format) {
        if (!m_parser.isSet(option))
            return true;
        Report report;
        report.file = std::make_unique<QSaveFile>(m_parser.value(option));
        if (!report.file->open(QIODevice::WriteOnly)) {
            CommandLine::printError(QStringLiteral("%1: %2").arg(report.file->fileName(), report.file->errorString()));
            return false;
        }
        // The writer gets a plain pointer to the file. It stays valid when the report moves into
        // the vector, as only the unique_ptr moves, not the file.
        report.writer = std::make_unique<ReviewReportWriter>(report.file.get(), format, m_parser.value(m_language));
        reports->push_back(std::move(report));
        return true;
    };
    return open(m_json, ReviewReportWriter::Format::Json) && open(m_html, ReviewReportWriter::Format::Html);
}

bool ReviewCommand::closeReports(Reports& reports)
{
    // end() must succeed before commit() puts the file in place. JSON was opened first and is
    // committed first, so when the HTML then fails, the JSON is already there.
    for (Report& report : reports)
        if (!report.writer->end() || !report.file->commit()) {
            CommandLine::printError(QStringLiteral("%1: %2").arg(report.file->fileName(), report.file->errorString()));
            return false;
        }
    return true;
}

} // namespace vel::host
