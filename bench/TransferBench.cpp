// Exporting and importing the alarms of a large project: 10^4 variables.
#include "RatioReporter.h"

#include "transfer/AlarmTransfer.h"
#include "pagehost/HeadlessPage.h"
#include "pagehost/HostServices.h"
#include "pagehost/ModuleLoader.h"
#include "project/Project.h"
#include "projectfile/ProjectFile.h"

#include <QApplication>

#include <cstdio>
#include <memory>

using namespace vel::host;

namespace {

// Times the export of a large project's alarms to CSV and their import from it. Both benchmarks
// share one Fixture, which multiplies the sample project's variables up to this count and exports
// the CSV that the import then reads. Throughput is reported in variables.
constexpr int variableCount = 10000;

struct Fixture
{
    Fixture()
    {
        QString error;
        if (!module.load(ALARMING_MODULE_PATH, &error))
            std::fprintf(stderr, "%s\n", qPrintable(error));
        ProjectFile::load(project, ALARMING_SAMPLE_PROJECT, &error);
        // Forty groups of the sample's kinds of variables, as an ordinary project has them.
        const std::vector<Variable> kinds = project.variables();
        // A reference to the project's own list, which is cleared next; kinds has to be a copy
        // taken before that.
        std::vector<Variable>& all = project.variables();
        all.clear();
        for (int i = 0; all.size() < std::size_t(variableCount); ++i) {
            Variable v = kinds[std::size_t(i) % kinds.size()];
            // The group number rises after each pass through kinds: with 4 kinds, i = 9 gives the
            // second kind in Group2.
            v.name = QStringLiteral("Group%1.%2").arg(i / int(kinds.size())).arg(v.name);
            all.push_back(v);
        }
        services = std::make_unique<HostServices>(&project);
        page = std::make_unique<HeadlessPage>(module, services.get());
        csv = AlarmTransfer(*page).exportCsv(project);
    }

    // The order matters: services points to project, and page is built on module and services, so
    // page is destroyed first.
    ModuleLoader module;
    Project project;
    std::unique_ptr<HostServices> services;
    std::unique_ptr<HeadlessPage> page;
    QByteArray csv;
};

Fixture& fixture()
{
    // Built on the first call, hence after main() has made the QApplication, and outside the timed
    // loops.
    static Fixture f;
    return f;
}

void exportCsv(benchmark::State& state)
{
    Fixture& f = fixture();
    AlarmTransfer transfer(*f.page);
    for (auto _ : state)
        benchmark::DoNotOptimize(transfer.exportCsv(f.project).size());
    state.SetItemsProcessed(state.iterations() * variableCount);
}
BENCHMARK(exportCsv)->Name("export_10000_variables")->Unit(benchmark::kMillisecond);

void importCsv(benchmark::State& state)
{
    Fixture& f = fixture();
    AlarmTransfer transfer(*f.page);
    for (auto _ : state) {
        // Each import starts from the same unchanged project. Making and destroying the copy is
        // part of the time.
        Project copy = f.project;
        QString error;
        if (!transfer.importCsv(copy, f.csv, &error))
            state.SkipWithError(qPrintable(error));
    }
    state.SetItemsProcessed(state.iterations() * variableCount);
}
BENCHMARK(importCsv)->Name("import_10000_variables")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Without goals the reporter prints no ratio lines.
    return vel::bench::runWithRatios(argc, argv, {});
}
