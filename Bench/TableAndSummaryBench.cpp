// The table and summary views as the host builds them from their authored templates: a table of
// 2,000 rows of 8 columns (choosing the columns and fitting their widths alone, and the whole build
// with its layout; also at the default cap of 100 rows), and summaries of 100, 300 and 2,000 cards;
// each built, and cleared after its first frame (the clear and the frame whose end destroys what it
// took). The goal: building and clearing grow linearly with the rows, 2,000 rows within 20x the time
// of 100.
//
// A loop that builds and clears the same 100 rows again and again finds them in the core's own cache
// each time (a 100-row table is about 1.9 MB); 2,000 rows (37 MB) never fit it. The ...Cold variants
// empty the caches, untimed, before each timed part, as a table built after a fetch meets them, which
// tells the growth of the work apart from the caches' sizes; their 100-row figure also carries
// bringing the code and shared tables back, which 2,000 rows spread thinner.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Elements/SummaryContentElement.h"
#include "DataViz/Visualization/Elements/TableContentElement.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableColumns.h"
#include "DataViz/Visualization/Views/TableLayout.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiTextLabel.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "Support/Caches.h"

using namespace DataViz::Visualization;

namespace {


// Label, value and six extras that each tell something new: eight columns.
DataViz::Data::DataSetPtr Reports(int count) {
    // The set holds one series, so the reference to it stays valid while points are added. The
    // reference to a point is used just within its own round, since the next emplace_back may move
    // the points.
    auto set = std::make_shared<DataViz::Data::DataSet>();
    set->id = "citizen-reporter-trends";
    set->title = "Citizen reports";
    auto& series = set->series.emplace_back();
    series.unit = "reports";
    for (int i = 0; i < count; ++i) {
        auto& point = series.points.emplace_back("r" + std::to_string(i), "Ward " + std::to_string(i), float(100 + i % 977));
        // The extras repeat at different intervals, so no column mirrors another: row 0 is
        // monthly, female and open, row 3 is weekly, female and closed, and row 5 is weekly, male
        // and open.
        point.SetExtra("period", i % 2 == 0 ? "monthly" : "weekly");
        point.SetExtra("gender", i % 3 == 0 ? "female" : "male");
        point.SetExtra("status", i % 5 == 0 ? "open" : "closed");
        point.SetExtra("unique_households", std::to_string(40 + i % 61));
        point.SetExtra("individuals", std::to_string(150 + i % 307));
        point.SetExtra("children", std::to_string(60 + i % 113));
    }
    return set;
}

void TableColumnsAndWidths(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const auto data = Reports(rows);
    auto& canvas = Engine::SceneObject::Create("Canvas").AddComponent<Engine::Canvas>();
    canvas.GetRectTransform().SetSizeDelta({720, 560});
    // This label is handed to the width fitting below. It is made once, outside the loop, so its
    // creation is not timed.
    auto& label = canvas.GetSceneObject().CreateChild("Label").AddComponent<Engine::UiTextLabel>();
    label.fontSize = 16;
    for (auto _ : state) {
        // Columns are built anew each round, so the fitting starts from unfitted ones. Build has
        // to come first, because the strip width depends on how many columns it chose.
        auto columns = Views::TableColumns::Build(data.get(), &data->series[0]);
        Views::TableLayout::AssignWidths(columns, &data->series[0], rows, &label,
                                         Views::TableLayout::StripWidth(&canvas, static_cast<int>(columns.size())));
        benchmark::DoNotOptimize(columns.data());
        // Overwritten each round, so the report shows the last count, which tells whether the data
        // still yields the intended columns.
        state.counters["columns"] = static_cast<double>(columns.size());
    }
    Engine::DestroyImmediate(&canvas.GetSceneObject());
}

// What the engine's pools handed out for the build, per row or card: the scene objects, their
// components and their lists.
void CountPoolBytes(benchmark::State& state, std::ptrdiff_t before, int count) {
    const auto grown = static_cast<double>(Engine::BlockPool::ThreadBytesInUse() - before);
    state.counters["pool_bytes_each"] = grown / count;
}

// What is timed of a view: its build, or its clear; and whether the caches are emptied before it.
enum class Timed { Build, Clear };
enum class Caches { AsLeft, Evicted };

void BeforeTimed(Caches caches) {
    if (caches == Caches::Evicted) BenchSupport::EvictCaches();
}

// A view's first frame, timed in neither its build nor its clear.
void FirstFrame() { Engine::Runtime::Step(1.0 / 90.0); }

// The table bound to the rows; with Timed::Clear the build goes untimed and the clear is timed.
void Table(benchmark::State& state, Timed timed, Caches caches) {
    const auto rows = static_cast<int>(state.range(0));
    const auto data = Reports(rows);
    auto parts = DataViz::Scenes::TableTemplate::Author(nullptr);
    TableConfig config;
    config.SetIdentity("Table");
    config.maxRows = rows;
    for (auto _ : state) {
        state.PauseTiming();
        auto& view = config.InstantiateTemplateOrView<Views::TableView>(nullptr, &parts.view);
        const std::ptrdiff_t pooled = Engine::BlockPool::ThreadBytesInUse();
        if (timed == Timed::Build) BeforeTimed(caches);
        if (timed == Timed::Build) state.ResumeTiming();
        view.Bind(data, &config);
        if (timed == Timed::Build) state.PauseTiming();
        CountPoolBytes(state, pooled, rows);
        // The table's first frame (its components' Start) is the build's, as a shown table has had it.
        if (timed == Timed::Clear) FirstFrame();
        if (timed == Timed::Clear) BeforeTimed(caches);
        if (timed == Timed::Clear) state.ResumeTiming();
        view.Clear();
        Engine::Runtime::Step(1.0 / 90.0);
        if (timed == Timed::Clear) state.PauseTiming();
        Engine::DestroyImmediate(&view.GetSceneObject());
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    Engine::DestroyImmediate(&parts.view.GetSceneObject());
}

void TableBuild(benchmark::State& state) { Table(state, Timed::Build, Caches::AsLeft); }
void TableClear(benchmark::State& state) { Table(state, Timed::Clear, Caches::AsLeft); }
void TableBuildCold(benchmark::State& state) { Table(state, Timed::Build, Caches::Evicted); }
void TableClearCold(benchmark::State& state) { Table(state, Timed::Clear, Caches::Evicted); }

// The summary's cards one by one, as the view makes them, then laid out.
void AddCards(Views::SummaryView& view, const DataViz::Data::DataSeries& series, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        view.CreateCard("Card " + std::to_string(i), values[i], &series, series.points[i]);
    Engine::Canvas::ForceUpdateCanvases();
    view.content->RefreshScroll();
}

void Summary(benchmark::State& state, Timed timed, Caches caches) {
    const auto cards = static_cast<int>(state.range(0));
    const auto data = Reports(cards);
    auto& authored = DataViz::Scenes::SummaryTemplate::Author(nullptr);
    SummaryConfig config;
    config.SetIdentity("Summary");
    std::vector<std::string> values;
    for (int i = 0; i < cards; ++i) values.push_back(std::to_string(1000 + i * 37) + " reports");
    for (auto _ : state) {
        state.PauseTiming();
        auto& view = config.InstantiateTemplateOrView<Views::SummaryView>(nullptr, &authored);
        // Bound with a set without series: the view is wired and empty.
        view.Bind(std::make_shared<DataViz::Data::DataSet>(), &config);
        const std::ptrdiff_t pooled = Engine::BlockPool::ThreadBytesInUse();
        if (timed == Timed::Build) BeforeTimed(caches);
        if (timed == Timed::Build) state.ResumeTiming();
        AddCards(view, data->series[0], values);
        if (timed == Timed::Build) state.PauseTiming();
        CountPoolBytes(state, pooled, cards);
        if (timed == Timed::Clear) FirstFrame();
        if (timed == Timed::Clear) BeforeTimed(caches);
        if (timed == Timed::Clear) state.ResumeTiming();
        view.Clear();
        Engine::Runtime::Step(1.0 / 90.0);
        if (timed == Timed::Clear) state.PauseTiming();
        Engine::DestroyImmediate(&view.GetSceneObject());
        state.ResumeTiming();
    }
    state.counters["cards"] = cards;
    Engine::DestroyImmediate(&authored.GetSceneObject());
}

void SummaryCardsBuild(benchmark::State& state) { Summary(state, Timed::Build, Caches::AsLeft); }
void SummaryCardsClear(benchmark::State& state) { Summary(state, Timed::Clear, Caches::AsLeft); }
void SummaryCardsBuildCold(benchmark::State& state) { Summary(state, Timed::Build, Caches::Evicted); }
void SummaryCardsClearCold(benchmark::State& state) { Summary(state, Timed::Clear, Caches::Evicted); }

}  // namespace

BENCHMARK(TableColumnsAndWidths)->Arg(2000)->Unit(benchmark::kMillisecond);
// 500 to 4,000 tell where the cost per row stops growing: the 100-row table fits the core's cache.
BENCHMARK(TableBuild)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(TableClear)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryCardsBuild)->Arg(100)->Arg(300)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryCardsClear)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(TableBuildCold)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TableClearCold)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryCardsBuildCold)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryCardsClearCold)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
