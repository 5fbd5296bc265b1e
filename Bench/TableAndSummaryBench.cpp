// The table and summary views as the host builds them from their authored templates: a table of
// 2,000 rows of 8 columns (choosing the columns and fitting their widths alone, and the whole build
// with its layout; also at the default cap of 100 rows), and a summary of 300 cards.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableColumns.h"
#include "DataViz/Visualization/Views/TableLayout.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiTextLabel.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"

using namespace DataViz::Visualization;

namespace {

constexpr int SummaryCards = 300;

// Label, value and six extras that each tell something new: eight columns.
DataViz::Data::DataSetPtr Reports(int count) {
    auto set = std::make_shared<DataViz::Data::DataSet>();
    set->id = "citizen-reporter-trends";
    set->title = "Citizen reports";
    auto& series = set->series.emplace_back();
    series.unit = "reports";
    for (int i = 0; i < count; ++i) {
        auto& point = series.points.emplace_back("r" + std::to_string(i), "Ward " + std::to_string(i), float(100 + i % 977));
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
    auto& label = canvas.GetSceneObject().CreateChild("Label").AddComponent<Engine::UiTextLabel>();
    label.fontSize = 16;
    for (auto _ : state) {
        auto columns = Views::TableColumns::Build(data.get(), &data->series[0]);
        Views::TableLayout::AssignWidths(columns, &data->series[0], rows, &label,
                                         Views::TableLayout::StripWidth(&canvas, static_cast<int>(columns.size())));
        benchmark::DoNotOptimize(columns.data());
        state.counters["columns"] = static_cast<double>(columns.size());
    }
    Engine::DestroyImmediate(&canvas.GetSceneObject());
}

void TableBuild(benchmark::State& state) {
    const auto rows = static_cast<int>(state.range(0));
    const auto data = Reports(rows);
    auto parts = DataViz::Scenes::TableTemplate::Author(nullptr);
    TableConfig config;
    config.SetIdentity("Table");
    config.maxRows = rows;
    for (auto _ : state) {
        state.PauseTiming();
        auto& view = config.InstantiateTemplateOrView<Views::TableView>(nullptr, &parts.view);
        state.ResumeTiming();
        view.Bind(data, &config);
        state.PauseTiming();
        Engine::DestroyImmediate(&view.GetSceneObject());
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    Engine::DestroyImmediate(&parts.view.GetSceneObject());
}

void SummaryCardsBuild(benchmark::State& state) {
    const auto data = Reports(SummaryCards);
    auto& authored = DataViz::Scenes::SummaryTemplate::Author(nullptr);
    SummaryConfig config;
    config.SetIdentity("Summary");
    const std::vector<std::string> values = [] {
        std::vector<std::string> texts;
        for (int i = 0; i < SummaryCards; ++i) texts.push_back(std::to_string(1000 + i * 37) + " reports");
        return texts;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        auto& view = config.InstantiateTemplateOrView<Views::SummaryView>(nullptr, &authored);
        // Bound with a set without series: the view is wired and empty.
        view.Bind(std::make_shared<DataViz::Data::DataSet>(), &config);
        state.ResumeTiming();
        for (int i = 0; i < SummaryCards; ++i)
            view.CreateCard("Card " + std::to_string(i), values[static_cast<std::size_t>(i)], &data->series[0],
                            data->series[0].points[static_cast<std::size_t>(i)]);
        Engine::Canvas::ForceUpdateCanvases();
        view.content->RefreshScroll();
        state.PauseTiming();
        Engine::DestroyImmediate(&view.GetSceneObject());
        state.ResumeTiming();
    }
    state.counters["cards"] = SummaryCards;
    Engine::DestroyImmediate(&authored.GetSceneObject());
}

}  // namespace

BENCHMARK(TableColumnsAndWidths)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(TableBuild)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(SummaryCardsBuild)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
