#pragma once

#include "review/Review.h"
#include "review/ReviewFinding.h"
#include "review/ReviewReport.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <QSaveFile>

#include <memory>
#include <optional>
#include <vector>

class QApplication;

namespace vel::host {

class ModuleLoader;
class Project;
class ReviewSettings;
struct ReviewResult;

// alarming-host review PROJECT [--baseline APPROVED] [--html FILE] [--json FILE]
// [--fail-on LEVEL] [--language LANGUAGE]: reviews the project headless, against
// the approved file if one is given, and exits 1 when a finding has the
// --fail-on level or a higher one, 2 when it cannot review at all.
class ReviewCommand
{
    Q_DECLARE_TR_FUNCTIONS(vel::host::ReviewCommand)

public:
    static bool handles(const char* word);

    static int run(QApplication& app);

private:
    ReviewCommand();

    // The --fail-on level; none, with the usage on standard error, when the
    // command line does not fit.
    std::optional<ReviewFinding::Level> check() const;
    void setLanguage(QApplication& app) const;
    bool readProject(const QString& path, Project* project, ReviewSettings* settings) const;
    static bool review(const ModuleLoader& module, Project& project, const ReviewSettings& settings,
                       std::optional<ReviewRun>* run);
    // --baseline, or else the approved file the project's settings name.
    QString baseline(const QString& projectPath, const ReviewSettings& settings) const;
    // A report file being written, committed only when whole.
    struct Report
    {
        std::unique_ptr<QSaveFile> file;
        std::unique_ptr<ReviewReportWriter> writer;
    };
    using Reports = std::vector<Report>;
    // --json and --html opened; false, with the reason on standard error, when one cannot be.
    bool openReports(Reports* reports) const;
    static bool closeReports(Reports& reports);

    QCommandLineParser m_parser;
    const QCommandLineOption m_baseline;
    const QCommandLineOption m_html;
    const QCommandLineOption m_json;
    const QCommandLineOption m_failOn;
    const QCommandLineOption m_language;
    const QCommandLineOption m_module;
};

} // namespace vel::host
