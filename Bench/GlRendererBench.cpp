// The desktop renderer drawing a still 10,000-bar chart with its labels, frame after frame: the CPU
// time of the renderer alone (the draw list made beforehand) and of the walk that makes the list,
// with the renderer's draw calls and the bytes it sent in the last frame. Needs a display (Xvfb does);
// run it with Mesa's no-op driver to leave out what the GPU would do:
//     GALLIUM_NOOP=1 LIBGL_ALWAYS_SOFTWARE=1 dataviz-bench-GlRendererBench
// The goal: at most 2 ms of renderer time and 50 draw calls a frame, and nothing sent.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Desktop/GlRenderer.h"
#include "Desktop/Window.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/RenderRecord.h"

using namespace DataViz::Visualization;

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// The chart standing in a scene, a camera before it, and a window whose context the renderer uses.
struct StillChart {
    std::unique_ptr<Desktop::Window> window;
    std::unique_ptr<Desktop::GlRenderer> renderer;
    Engine::Camera* camera = nullptr;
    Engine::DrawList list;
    BarChartConfig config;

    explicit StillChart(int points) {
        window = std::make_unique<Desktop::Window>(Width, Height, "GlRendererBench", false);
        renderer = std::make_unique<Desktop::GlRenderer>();
        Engine::Runtime::Reset();
        Engine::SceneObject& stage = Engine::SceneObject::Create("VisualizationStage");
        DataViz::Scenes::ChartStyleTemplate::Author(stage);
        auto data = std::make_shared<DataViz::Data::DataSet>();
        data->id = "food-security-trends";
        auto& series = data->series.emplace_back();
        series.name = "Households";
        for (int i = 0; i < points; ++i)
            series.points.emplace_back("p" + std::to_string(i), "Region " + std::to_string(i), static_cast<float>(i % 97 + 1));
        config.SetIdentity("Bars");
        config.CreateView(&stage.GetTransform())->Bind(data, &config);
        Engine::SceneObject& eye = Engine::SceneObject::Create("Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0.8f, 0.6f, -2.5f});
        camera = &eye.AddComponent<Engine::Camera>();
        Engine::Runtime::Step(1.0 / 90.0);
        Collect();
        renderer->Render(list, Width, Height);
    }
    ~StillChart() { Engine::Runtime::Reset(); }

    void Collect() { Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), *camera, list); }
};

std::unique_ptr<StillChart> MakeChart(benchmark::State& state) {
    try {
        return std::make_unique<StillChart>(static_cast<int>(state.range(0)));
    } catch (const Desktop::WindowError& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

// Renderers that count what a frame asked of the driver report it.
template <typename Renderer>
void CountFrame(benchmark::State& state, const Renderer& renderer) {
    if constexpr (requires { renderer.LastFrame(); }) {
        state.counters["draw_calls"] = static_cast<double>(renderer.LastFrame().drawCalls);
        state.counters["bytes_sent"] = static_cast<double>(renderer.LastFrame().bytesSent);
    }
}

// The renderer's CPU time for a frame of the still chart; the list is the one the walk made.
void RenderStillChart(benchmark::State& state) {
    const auto chart = MakeChart(state);
    if (chart == nullptr) return;
    for (auto _ : state) chart->renderer->Render(chart->list, Width, Height);
    CountFrame(state, *chart->renderer);
    state.counters["items"] = static_cast<double>(chart->list.items.size());
}

// The walk that makes the frame's list of the still chart.
void WalkStillChart(benchmark::State& state) {
    const auto chart = MakeChart(state);
    if (chart == nullptr) return;
    for (auto _ : state) {
        chart->Collect();
        benchmark::DoNotOptimize(chart->list.items.data());
    }
}

}  // namespace

BENCHMARK(RenderStillChart)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkStillChart)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
