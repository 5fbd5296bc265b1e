#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>

#include "Bench/Support/EventRollupReply.h"
#include "DataViz/Data/Sources/JsonValue.h"

using DataViz::Data::Sources::JsonValue;

namespace {

// About 7 MB: 1000 events of 6 period buckets each.
const std::string& Reply() {
    static const std::string json = BenchSupport::MakeEventRollupReply(1000, 6);
    return json;
}

void Report(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
    state.SetLabel(std::to_string(bytes / 1000) + " kB");
}

void JsonValueParse(benchmark::State& state) {
    const std::string& json = Reply();
    for (auto _ : state) {
        std::optional<JsonValue> value;
        std::string error;
        if (!JsonValue::TryParse(json, value, error)) throw std::runtime_error(error);
        benchmark::DoNotOptimize(value);
    }
    Report(state, json.size());
}

void NlohmannParse(benchmark::State& state) {
    const std::string& json = Reply();
    for (auto _ : state) {
        nlohmann::json value = nlohmann::json::parse(json);
        benchmark::DoNotOptimize(value);
    }
    Report(state, json.size());
}

}  // namespace

BENCHMARK(JsonValueParse)->Unit(benchmark::kMillisecond);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
