#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Views/ViewFactories.h"
#include "DataViz/Visualization/Views/VisualizationBase.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"

using namespace DataViz::Visualization;

namespace {

// A fresh runtime with the scene's chart style and the application's views.
Engine::SceneObject& ChartStage() {
    Engine::Runtime::Reset();
    Views::ViewFactories::RegisterAll();
    Engine::SceneObject& stage = Engine::SceneObject::Create("VisualizationStage");
    DataViz::Scenes::ChartStyleTemplate::Author(stage);
    return stage;
}

// One series of count points, labelled as the mappers label them.
DataViz::Data::DataSetPtr Points(int count) {
    auto data = std::make_shared<DataViz::Data::DataSet>();
    data->id = "food-security-trends";
    auto& series = data->series.emplace_back();
    series.name = "Households";
    for (int i = 0; i < count; ++i) {
        series.points.emplace_back("p" + std::to_string(i), "Region " + std::to_string(i), static_cast<float>(i % 97 + 1));
    }
    return data;
}

// The timed steps, apart so that a profiler can count each alone.
[[gnu::noinline]] void Build(Views::VisualizationBase& view, const DataViz::Data::DataSetPtr& data,
                             const VisualizationConfig& config) {
    view.Bind(data, &config);
}
[[gnu::noinline]] void ClearAndStep(Views::VisualizationBase& view) {
    view.Clear();
    Engine::Runtime::Step(1.0 / 90.0);
}

// Binding builds the whole chart (grid, elements, labels); clearing destroys it, which takes effect
// in the frame's deferred destruction. The two are timed apart, with the chart's first frame (its
// components' Start) between them timed in neither.
void Measure(benchmark::State& state, const VisualizationConfig& config, int points, bool timeClear) {
    Engine::SceneObject& stage = ChartStage();
    const auto data = Points(points);
    Views::VisualizationBase* view = config.CreateView(&stage.GetTransform());
    if (view == nullptr) throw std::runtime_error("no view for the configuration");
    for (auto _ : state) {
        if (timeClear) state.PauseTiming();
        Build(*view, data, config);
        if (!timeClear) state.PauseTiming();
        if (view->GetSceneObject().GetChildCount() < static_cast<std::size_t>(points)) throw std::runtime_error("chart not built");
        Engine::Runtime::Step(1.0 / 90.0);
        if (timeClear) state.ResumeTiming();
        ClearAndStep(*view);
        if (!timeClear) state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * points);
    Engine::Runtime::Reset();
}

// One frame of the standing scene; apart, so that a profiler can count it alone.
[[gnu::noinline]] void StandingFrame() { Engine::Runtime::Step(1.0 / 90.0); }

// A frame of the scene while the chart stands in it: every element's per-frame work included.
void BarChartFrame(benchmark::State& state) {
    Engine::SceneObject& stage = ChartStage();
    BarChartConfig config;
    config.SetIdentity("Bars");
    const auto points = static_cast<int>(state.range(0));
    const auto data = Points(points);
    config.CreateView(&stage.GetTransform())->Bind(data, &config);
    Engine::Runtime::Step(1.0 / 90.0);
    for (auto _ : state) StandingFrame();
    Engine::Runtime::Reset();
}

// The chart of a kind with the defaults, labels on or off.
void Chart(benchmark::State& state, VisualizationKind kind, bool labels, bool timeClear) {
    std::unique_ptr<ChartVisualizationConfig> config;
    if (kind == VisualizationKind::Pie) {
        config = std::make_unique<PieChartConfig>();
    } else {
        config = std::make_unique<BarChartConfig>();
    }
    config->SetIdentity(VisualizationKindName(kind));
    config->showLabels = labels;
    Measure(state, *config, static_cast<int>(state.range(0)), timeClear);
}

}  // namespace

// The goal: a 10,000-point bar chart builds within one 90 Hz frame (11.1 ms).
BENCHMARK_CAPTURE(Chart, BarBuild, VisualizationKind::Bar, true, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, BarClear, VisualizationKind::Bar, true, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// What the labels (a template clone and a text measure each) add.
BENCHMARK_CAPTURE(Chart, BarBuildUnlabelled, VisualizationKind::Bar, false, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BarChartFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, PieBuild, VisualizationKind::Pie, true, false)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, PieClear, VisualizationKind::Pie, true, true)->Arg(200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
