// The stage's two costs a user feels: a request from Go to a fitted view over a loopback server
// (a 200-point bar chart), and the frames while a grab bar is dragged with the mouse over a stage
// holding a 1,000-point bar chart, none of which may take longer than one 90 Hz frame (11.1 ms).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "Bench/Support/LoopbackReplyServer.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Scenes/ChartStyleTemplate.h"
#include "DataViz/Scenes/HeaderTemplate.h"
#include "DataViz/Scenes/ModeBarTemplate.h"
#include "DataViz/Visualization/Configs/BarChartConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/Screen.h"

using namespace DataViz::Visualization;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double FrameSeconds = 1.0 / 90.0;
constexpr const char* FoodPath = "/api/v1/food-security/summary";

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// A food-security summary whose requests by location hold `rows` places.
std::string SummaryReply(int rows) {
    std::string json = R"({"households_requesting": {"unique_households": 9000, "by_location": [)";
    for (int i = 0; i < rows; ++i) {
        if (i > 0) json += ",";
        json += R"({"country": "KE", "province": "P)" + std::to_string(i % 7) + R"(", "city": "Town )" + std::to_string(i) +
                R"(", "requests": )" + std::to_string(40 + (i * 37) % 400) + R"(, "unique_households": )" +
                std::to_string(20 + (i * 13) % 200) + "}";
    }
    return json + "]}}";
}

// A loaded scene with a main camera and the stage as the scenes author it, its services taken over
// from a menu whose catalog reads `source` and whose host offers a bar chart.
struct StageScene {
    VisualizationStage* stage = nullptr;
    Engine::Camera* camera = nullptr;
    BarChartConfig bars;

    explicit StageScene(DataViz::Data::Sources::DataSourceBase* source) {
        bars.SetIdentity("Bar Chart");
        Engine::SceneManager::RegisterScene("Bench", [this, source](Engine::Scene& scene) {
            Engine::SceneObject& eye = scene.CreateObject("Main Camera");
            eye.SetTag("MainCamera");
            eye.GetTransform().SetPosition({0, 1.6f, 0});
            camera = &eye.AddComponent<Engine::Camera>();
            Engine::SceneObject& stageObject = scene.CreateObject("VisualizationStage");
            stageObject.GetTransform().SetPosition({0, 1.4f, 2});
            stage = &stageObject.AddComponent<VisualizationStage>();
            DataViz::Scenes::ChartStyleTemplate::Author(stageObject);
            stage->vizHeaderTemplate = &DataViz::Scenes::HeaderTemplate::Author(&stageObject, "VizHeader");
            stage->drilldownModeTemplate = &DataViz::Scenes::ModeBarTemplate::Author(&stageObject);
            Engine::SceneObject& services = scene.CreateObject("Menu").CreateChild("Services");
            auto& catalog = services.AddComponent<DataViz::Data::Sources::DataCatalog>();
            catalog.source = source;
            auto& host = services.AddComponent<VisualizationHost>();
            host.catalog = &catalog;
            host.configs.emplace_back(&bars);
            services.AddComponent<DataViz::Playground::VisualizationPlayground>().host = &host;
        });
        Engine::SceneManager::LoadScene("Bench");
        Engine::SceneManager::ApplyPendingLoad();
        stage->AdoptMenu(Engine::SceneManager::GetActiveScene().FindObject("Menu"));
        Engine::Runtime::Step(FrameSeconds);
    }
};

// From Go to the fitted chart: the request, the loopback round trip, the mapping on the worker, the
// chart's build and fit, in frames paced at 90 Hz.
void RequestToFittedView(benchmark::State& state) {
    Engine::Runtime::Reset();
    Bench::LoopbackReplyServer server(FoodPath, [body = SummaryReply(200)] { return body; });
    auto& api = Engine::AssetRegistry::Create<DataViz::Data::Sources::ApiDataSource>("BenchSource");
    api.baseUrl = server.BaseUrl();
    DataViz::Data::Sources::ApiAuthSession::SetSession("bench-token", "bearer", 3600);
    StageScene scene(&api);
    VisualizationHost& host = *scene.stage->BoundHost();

    double longest = 0;
    double frames = 0;
    int request = 0;
    for (auto _ : state) {
        DataViz::Data::DataQueryFilters filters;
        filters.dataType = "food-security";
        filters.dateFrom = "2026-01-" + std::to_string(1 + request++ % 28);
        const auto started = Clock::now();
        scene.stage->SubmitRequest(&filters, "food-security-geography", VisualizationKind::Bar);
        auto tick = started;
        // The routine ends once the view is made; the stage fitted it as the host changed.
        while (scene.stage->IsRequestRunning()) {
            tick += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
            std::this_thread::sleep_until(tick);
            const auto frameStart = Clock::now();
            Engine::Runtime::Step(FrameSeconds);
            longest = std::max(longest, Milliseconds(Clock::now() - frameStart));
            frames += 1;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        const auto* view = host.CurrentView();
        if (view == nullptr || view->BoundData() == nullptr || view->BoundData()->series[0].points.size() != 200) {
            state.SkipWithError(("no 200-point chart: " + scene.stage->ResolveLoadingMessage()).c_str());
            break;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_per_request"] = frames / std::max<double>(1, static_cast<double>(state.iterations()));
    Engine::Runtime::Reset();
}

// One bar held by the mouse and swept back and forth over a stage holding a 1,000-point bar chart;
// every frame re-poses the stage (its chart with it) from the bars. A frame is the engine's step and
// the walk of the scene into the draw list, as the desktop host takes them (the drawing itself is
// the GPU's).
void DragBarsOverLargeChart(benchmark::State& state) {
    Engine::Runtime::Reset();
    Engine::Screen::SetSize(1920, 1080);
    StageScene scene(nullptr);
    auto data = std::make_shared<DataViz::Data::DataSet>();
    data->id = "food-security-geography";
    data->title = "Requests by location";
    auto& series = data->series.emplace_back();
    for (int i = 0; i < 1000; ++i)
        series.points.emplace_back("p" + std::to_string(i), "Town " + std::to_string(i), static_cast<float>(i % 97 + 1));
    VisualizationHost& host = *scene.stage->BoundHost();
    host.SetDataSet(data);
    host.SetVisualization(&scene.bars);
    for (int i = 0; i < 3; ++i) Engine::Runtime::Step(FrameSeconds);

    auto& resizer = *scene.stage->GetComponent<VisualizationResizer>();
    const auto mouseAt = [&scene](Engine::Vector3 world, bool pressed) {
        const Engine::Vector3 screen = scene.camera->WorldToScreenPoint(world);
        Engine::InputDriver::SetMousePosition({screen.x, screen.y});
        Engine::InputDriver::SetMouseButton(Engine::MouseButton::Left, pressed);
    };
    Engine::InputDriver::SetMousePresent(true);
    const Engine::Vector3 grip = resizer.Handle(1)->GetTransform().GetPosition();
    mouseAt(grip, true);
    Engine::Runtime::Step(FrameSeconds);
    if (!resizer.IsMouseDragging()) throw std::runtime_error("the drag did not start");

    double longest = 0;
    double overBudget = 0;
    float smallest = 1e9f;
    float largest = 0;
    std::size_t drawn = 0;
    int frame = 0;
    for (auto _ : state) {
        const float sweep = 0.4f * static_cast<float>((frame % 60) < 30 ? frame % 30 : 30 - frame % 30) / 30.0f;
        ++frame;
        mouseAt(grip + Engine::Vector3{sweep, 0, 0}, true);
        const auto frameStart = Clock::now();
        Engine::Runtime::Step(FrameSeconds);
        const Engine::DrawList list = Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), *scene.camera);
        const double ms = Milliseconds(Clock::now() - frameStart);
        drawn = list.items.size();
        const float scale = scene.stage->GetTransform().GetLocalScale().x;
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
        state.SetIterationTime(ms / 1000);
        longest = std::max(longest, ms);
        if (ms > FrameSeconds * 1000) overBudget += 1;
    }
    if (!resizer.IsMouseDragging()) state.SkipWithError("the drag ended early");
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames_over_11.1ms"] = overBudget;
    state.counters["stage_scale_swept"] = largest - smallest;
    state.counters["items_drawn"] = static_cast<double>(drawn);
    Engine::Runtime::Reset();
}

}  // namespace

BENCHMARK(RequestToFittedView)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(DragBarsOverLargeChart)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
