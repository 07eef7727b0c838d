// Cost of the report for a whole world: a check of 200 countries, 3,000 clubs and
// 75,000 players that reports every player (far more than a real world gives),
// then sorting it by name and rendering it through the bundled template.
#include "report/ReportHtml.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kCountries = 200;
constexpr int kClubsPerCountry = 15;
constexpr int kPlayersPerClub = 25;

void Fill(CReportModel& report)
{
    report.SetReportTitle("Analisi database");
    report.SetProgressRange(0, kCountries);
    const ReportHandle players = report.AddCategory(0, "Giocatore");
    for (int c = 0; c < kCountries; ++c) {
        report.StepProgress(1);
        const ReportHandle country = report.AddCategory(players, "Paese " + std::to_string(kCountries - c));
        for (int k = 0; k < kClubsPerCountry; ++k) {
            const ReportHandle club = report.AddCategory(country, "Club " + std::to_string(k * 7919 % 1000));
            for (int p = 0; p < kPlayersPerClub; ++p)
                report.AddEntry(club, RITYPE_WARNING, "Cognome " + std::to_string(p * 31 % 97) + ", Nome",
                                "L'ultima data nel curriculum del giocatore si riferisce al passato\r\n"
                                "La data di nascita \xE8 una data predefinita.");
        }
    }
}

void BM_FillReport(benchmark::State& state)
{
    for (auto _ : state) {
        CReportModel report;
        Fill(report);
        benchmark::DoNotOptimize(report.ItemCount());
    }
}
BENCHMARK(BM_FillReport)->Unit(benchmark::kMillisecond);

void BM_SortReportByName(benchmark::State& state)
{
    CReportModel report;
    Fill(report);
    for (auto _ : state) {
        report.SortByName();
        report.SortByType();
    }
}
BENCHMARK(BM_SortReportByName)->Unit(benchmark::kMillisecond);

void BM_RenderReportHtml(benchmark::State& state)
{
    CReportModel report;
    Fill(report);
    CReportTemplate tmpl;
    // The bundled template, found from this source file (CMake passes absolute paths).
    const std::string source = __FILE__;
    const std::string installDir = source.substr(0, source.rfind("/bench/")) + "/data/install";
    if (LoadReportTemplate(ReportTemplatePath(installDir), tmpl) != TemplateLoad::Ok) {
        state.SkipWithError("ReportTemplate.html not found");
        return;
    }
    for (auto _ : state) {
        const std::string html = RenderReportHtml(report.Snapshot(), tmpl);
        benchmark::DoNotOptimize(html.data());
        state.counters["bytes"] = static_cast<double>(html.size());
    }
}
BENCHMARK(BM_RenderReportHtml)->Unit(benchmark::kMillisecond);

}  // namespace
