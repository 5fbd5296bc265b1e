// Frame times of a stepped 90 Hz frame loop while the catalog loads a 50 MB reply from a local
// server: the longest frame must stay within one 90 Hz frame (11.1 ms).
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "Bench/Support/EventRollupReply.h"
#include "Bench/Support/LoopbackReplyServer.h"
#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/SceneManager.h"

using namespace DataViz::Data;
using namespace DataViz::Data::Sources;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double FrameSeconds = 1.0 / 90.0;
// The only path the server answers; a request for another one gets a 404 from httplib.
constexpr const char* ClimatePath = "/api/v1/climate/events";

// About 50 MB: 3100 events of 14 period buckets.
const std::string& Reply() {
    // The server's thread and the benchmark's thread both call this; C++ initialises a local
    // static once even then.
    static const std::string json = BenchSupport::MakeEventRollupReply(3100, 14);
    return json;
}

double Milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Each iteration is one load, with the previous load's sets still held as a catalog would.
void LoadWhileStepping(benchmark::State& state) {
    Bench::LoopbackReplyServer server(ClimatePath, Reply);
    Engine::Runtime::Reset();
    Engine::SceneManager::RegisterScene("Bench", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Bench");
    Engine::SceneManager::ApplyPendingLoad();
    auto& source = Engine::AssetRegistry::Create<ApiDataSource>("BenchSource");
    source.baseUrl = server.BaseUrl();
    auto& catalog = Engine::SceneManager::GetActiveScene().CreateObject("Catalog").AddComponent<DataCatalog>();
    catalog.source.Reset(&source);
    ApiAuthSession::SetSession("bench-token", "bearer", 3600);

    double longest = 0;
    double frames = 0;
    double overBudget = 0;
    const auto record = [&](Clock::duration span) {
        const double ms = Milliseconds(span);
        longest = std::max(longest, ms);
        frames += 1;
        if (ms > FrameSeconds * 1000) overBudget += 1;
    };
    for (auto _ : state) {
        DataQueryFilters filters;
        filters.dataType = "climate";
        const auto started = Clock::now();
        // The frame in which the user asks for the data.
        catalog.SetFilters(filters);
        record(Clock::now() - started);
        auto tick = started;
        while (catalog.IsLoading()) {
            tick += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FrameSeconds));
            std::this_thread::sleep_until(tick);
            const auto frameStart = Clock::now();
            Engine::Runtime::Step(FrameSeconds);
            record(Clock::now() - frameStart);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        if (catalog.Datasets().empty()) {
            state.SkipWithError(("the load failed: " + catalog.LastError().value_or("no error text")).c_str());
            break;
        }
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["frames"] = frames;
    state.counters["frames_over_11.1ms"] = overBudget;
    state.SetLabel(std::to_string(Reply().size() / 1000000) + " MB reply");
    Engine::Runtime::Reset();
}

}  // namespace

// A fixed count of four loads; the frame counters above cover all of them together.
BENCHMARK(LoadWhileStepping)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
