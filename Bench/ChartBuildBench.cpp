#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "Bench/Support/Heap.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Configs/PieChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "Engine/Core/BlockPool.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextMeasure.h"

using namespace DataViz::Visualization;

namespace {

// A fresh runtime with the scene's chart style and the application's views.
Engine::SceneObject& ChartStage() {
    Engine::Runtime::Reset();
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

// Whether each build finds its labels shaped already (every build after the first) or shapes them
// anew, as the first chart of a session does.
enum class Labels { Known, New };

// What the chart holds of the heap and of the engine's pools.
struct Held {
    double heap = 0;
    double pools = 0;
    static Held Now() {
        return {static_cast<double>(BenchSupport::HeapInUse()) - static_cast<double>(Engine::BlockPool::ReservedBytes()),
                static_cast<double>(Engine::BlockPool::ThreadBytesInUse())};
    }
};

// Bytes the chart took while it was built the first time, per point: the heap's growth (less the
// pools' new chunks) and what the pools handed out.
void CountBytes(benchmark::State& state, const Held& before, int points) {
    const Held after = Held::Now();
    const double grown = (after.heap - before.heap) + (after.pools - before.pools);
    state.counters["bytes_per_point"] = std::max(grown, 0.0) / points;
}

// Binding builds the whole chart (grid, elements, labels); clearing destroys it, which takes effect
// in the frame's deferred destruction. The two are timed apart, with the chart's first frame (its
// components' Start) between them timed in neither.
void Measure(benchmark::State& state, const VisualizationConfig& config, int points, bool timeClear,
             Labels labels = Labels::Known) {
    Engine::SceneObject& stage = ChartStage();
    const auto data = Points(points);
    Views::VisualizationBase* view = config.CreateView(&stage.GetTransform());
    if (view == nullptr) throw std::runtime_error("no view for the configuration");
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (labels == Labels::New) {
            Engine::TextMeasure::ClearCache(Engine::Font::Default());
            Engine::TextMeasure::ClearCache(Engine::Font::Bold());
        }
        const Held before = Held::Now();
        if (!timeClear) state.ResumeTiming();
        Build(*view, data, config);
        if (!timeClear) state.PauseTiming();
        if (first) CountBytes(state, before, points);
        first = false;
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
void Chart(benchmark::State& state, VisualizationKind kind, bool labels, bool timeClear,
           Labels shaping = Labels::Known) {
    std::unique_ptr<ChartVisualizationConfig> config;
    if (kind == VisualizationKind::Pie) {
        config = std::make_unique<PieChartConfig>();
    } else {
        config = std::make_unique<BarChartConfig>();
    }
    config->SetIdentity(VisualizationKindName(kind));
    config->showLabels = labels;
    Measure(state, *config, static_cast<int>(state.range(0)), timeClear, shaping);
}

}  // namespace

// The goals: a 10,000-point bar chart builds within one 90 Hz frame (11.1 ms) once its labels are
// known, within two the first time, and clears within one.
BENCHMARK_CAPTURE(Chart, BarBuild, VisualizationKind::Bar, true, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, BarBuildFirst, VisualizationKind::Bar, true, false, Labels::New)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, BarClear, VisualizationKind::Bar, true, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// What the labels (a template clone and a text measure each) add.
BENCHMARK_CAPTURE(Chart, BarBuildUnlabelled, VisualizationKind::Bar, false, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BarChartFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, PieBuild, VisualizationKind::Pie, true, false)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, PieClear, VisualizationKind::Pie, true, true)->Arg(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchSupport::RunWithHeapKept(argc, argv); }
