// The JSON value reader side by side with nlohmann-json, RapidJSON's DOM and simdjson's DOM on
// four kinds of document (the last nearly all unicode escapes), with the heap kept between
// iterations. Each run also reports the memory the parsed tree holds per input byte; a table of
// speed ratios closes the run. Run it with repetitions, interleaved so that other load on the
// machine falls on every reader alike:
//     dataviz-bench-JsonValueBench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Bench/Support/Heap.h"
#include "Bench/Support/JsonDocuments.h"
#include "DataViz/Data/Sources/Json/JsonValue.h"

using DataViz::Data::Sources::JsonValue;

namespace {

struct Document {
    const char* name;
    std::string json;
};


std::optional<JsonValue::Document> ParseOurs(const std::string& json) {
    std::optional<JsonValue::Document> document;
    std::string error;
    if (!JsonValue::TryParse(json, document, error)) throw std::runtime_error(error);
    return document;
}

std::unique_ptr<rapidjson::Document> ParseRapidJson(const std::string& json) {
    auto document = std::make_unique<rapidjson::Document>();
    document->Parse(json.data(), json.size());
    if (document->HasParseError()) throw std::runtime_error("RapidJSON could not parse the document");
    return document;
}

// Bytes the heap gained while `parse` ran and its result is held, per input byte.
template <typename Parse>
double MemoryPerByte(const std::string& json, Parse parse) {
    const std::size_t before = BenchSupport::HeapInUse();
    auto held = parse();
    const std::size_t after = BenchSupport::HeapInUse();
    benchmark::DoNotOptimize(held);
    return static_cast<double>(after - before) / static_cast<double>(json.size());
}

void Report(benchmark::State& state, const std::string& json, double memoryPerByte) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(json.size()));
    state.counters["heap/byte"] = memoryPerByte;
}

// Each iteration parses and frees one tree.
template <typename Parse>
void Measure(benchmark::State& state, const std::string& json, Parse parse) {
    const double memory = MemoryPerByte(json, parse);
    for (auto _ : state) {
        auto held = parse();
        benchmark::DoNotOptimize(held);
    }
    Report(state, json, memory);
}

void Ours(benchmark::State& state, const std::string& json) {
    Measure(state, json, [&] { return ParseOurs(json); });
}

void Nlohmann(benchmark::State& state, const std::string& json) {
    Measure(state, json, [&] { return nlohmann::json::parse(json); });
}

void RapidJson(benchmark::State& state, const std::string& json) {
    Measure(state, json, [&] { return ParseRapidJson(json); });
}

// simdjson is meant to reuse one parser, whose buffers then are the tree's memory.
void Simdjson(benchmark::State& state, const std::string& json) {
    const simdjson::padded_string padded(json);
    const double memory = MemoryPerByte(json, [&] {
        auto parser = std::make_unique<simdjson::dom::parser>();
        if (parser->parse(padded).error()) throw std::runtime_error("simdjson could not parse the document");
        return parser;
    });
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) throw std::runtime_error("simdjson could not parse the document");
        benchmark::DoNotOptimize(root);
    }
    Report(state, json, memory);
}

struct Reader {
    const char* name;
    void (*run)(benchmark::State&, const std::string&);
};

const Reader Readers[] = {{"Ours", Ours}, {"Nlohmann", Nlohmann}, {"RapidJson", RapidJson}, {"Simdjson", Simdjson}};

// Prints the usual table, then each reader's speed as a multiple of the others' on each document.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the fastest one: on a shared machine other work only ever adds time.
        for (const Run& run : runs) {
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.run_type == Run::RT_Iteration || fastest) {
                std::string name = run.benchmark_name();
                if (fastest) name = name.substr(0, name.rfind('_'));
                times_[name] = run.GetAdjustedRealTime();
                const auto memory = run.counters.find("heap/byte");
                if (memory != run.counters.end()) memory_[name] = memory->second.value;
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-14s %-10s %12s %12s %12s %12s\n", "document", "reader", "x Nlohmann", "x RapidJson",
                    "x Simdjson", "heap/byte");
        for (const auto& entry : documents_) {
            // A named reference, not a structured binding, as the lambda below captures it.
            const std::string& document = entry.first;
            for (const Reader& reader : Readers) {
                const std::string name = document + "/" + reader.name;
                if (!times_.count(name)) continue;
                auto ratio = [&](const char* other) {
                    const auto found = times_.find(document + "/" + other);
                    return found == times_.end() ? 0.0 : found->second / times_[name];
                };
                std::printf("%-14s %-10s %12.2f %12.2f %12.2f %12.2f\n", document.c_str(), reader.name, ratio("Nlohmann"),
                            ratio("RapidJson"), ratio("Simdjson"), memory_[name]);
            }
        }
    }

    void AddDocument(const std::string& name) { documents_[name] = true; }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> memory_;
    std::map<std::string, bool> documents_;
};

}  // namespace

int main(int argc, char** argv) {
    BenchSupport::KeepFreedHeap();
    static const Document documents[] = {
        {"Rollup", BenchSupport::RollupDocument()},
        {"SmallRecords", BenchSupport::SmallRecordsDocument()},
        {"StringHeavy", BenchSupport::StringHeavyDocument()},
        {"EscapeHeavy", BenchSupport::EscapeHeavyDocument()},
    };
    RatioReporter reporter;
    for (const Document& document : documents) {
        reporter.AddDocument(document.name);
        const std::string& json = document.json;
        const std::string prefix = std::string(document.name) + "/";
        for (const Reader& reader : Readers) {
            benchmark::RegisterBenchmark((prefix + reader.name).c_str(), reader.run, json)
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", [](const std::vector<double>& times) {
                    return *std::min_element(times.begin(), times.end());
                });
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
