#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "Bench/Support/Heap.h"
#include "Bench/Support/EventRollupReply.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupMapper.h"

using DataViz::Data::Sources::EventRollupDefinition;
using DataViz::Data::Sources::EventRollupMapper;

namespace {

std::int64_t PointCount(const std::vector<DataViz::Data::DataSetPtr>& sets) {
    std::int64_t points = 0;
    for (const auto& set : sets) {
        for (const auto& series : set->series) points += static_cast<std::int64_t>(series.points.size());
    }
    return points;
}

// One reply of 1000 events in 6 period buckets: 78000 rows for deforestation, 54000 for climate.
void MapReply(benchmark::State& state, const EventRollupDefinition& definition) {
    // Static, so the text is generated once, outside the timed loop, and both definitions read the
    // same bytes.
    static const std::string json = BenchSupport::MakeEventRollupReply(1000, 6);
    // At 6000 event buckets, 78000 rows are 13 for each bucket and 54000 are 9.
    const std::int64_t rows = PointCount(EventRollupMapper::FromEventsJson(json, &definition, "Quorvex API", nullptr));
    if (rows == 0) throw std::runtime_error("the generated reply mapped to nothing");
    for (auto _ : state) {
        // The sets die at the end of the loop body, so freeing them is timed along with mapping.
        auto sets = EventRollupMapper::FromEventsJson(json, &definition, "Quorvex API", nullptr);
        benchmark::DoNotOptimize(sets);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * rows);
    state.SetLabel(std::to_string(rows) + " rows, " + std::to_string(json.size() / 1000) + " kB");
}

void Deforestation(benchmark::State& state) { MapReply(state, EventRollupDefinition::Deforestation()); }
void Climate(benchmark::State& state) { MapReply(state, EventRollupDefinition::Climate()); }

}  // namespace

BENCHMARK(Deforestation)->Unit(benchmark::kMillisecond);
BENCHMARK(Climate)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return BenchSupport::RunWithHeapKept(argc, argv); }
