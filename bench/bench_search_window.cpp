// The player search window on the generated full world (about 75,000 persons):
// from opening the result window to the first rows in its list, and to the whole
// result listed, with the window's own event loop running meanwhile.
#include "GeneratedWorld.h"

#include "app/Document.h"
#include "ui/assistants/DlgSearchResult.h"
#include "world/Installation.h"
#include "world/World.h"

#include <QApplication>
#include <QElapsedTimer>


#include <benchmark/benchmark.h>

#include <memory>

namespace {

CDocument& LoadedDocument()
{
    static std::unique_ptr<CDocument> doc = [] {
        auto d = std::make_unique<CDocument>();
        LoadInstallation(d->World(), TGeneratedInstall::Get().dir);
        d->Reset();
        return d;
    }();
    return *doc;
}

const TSearchCriteria kCriteria[] = {
    {"", "M*", ""},
    {"", "*", ""},
};

void BM_SearchWindowFirstRows(benchmark::State& state)
{
    if (!TGeneratedInstall::Get().Ok()) {
        state.SkipWithError(TGeneratedInstall::Get().error.c_str());
        return;
    }
    CDocument& doc = LoadedDocument();
    for (auto _ : state) {
        CDlgSearchResult dialog(doc, kCriteria[state.range(0)]);
        while (dialog.ListRowCount() == 0 && dialog.Searching())
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        state.PauseTiming();
        dialog.WaitForSearch();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SearchWindowFirstRows)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_SearchWindowWhole(benchmark::State& state)
{
    if (!TGeneratedInstall::Get().Ok()) {
        state.SkipWithError(TGeneratedInstall::Get().error.c_str());
        return;
    }
    CDocument& doc = LoadedDocument();
    int rows = 0;
    for (auto _ : state) {
        CDlgSearchResult dialog(doc, kCriteria[state.range(0)]);
        dialog.WaitForSearch();
        rows = dialog.ListRowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_SearchWindowWhole)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
