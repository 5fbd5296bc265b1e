// Mapping of large summary replies: rows per second for each summary mapper.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Bench/Support/Heap.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenSummaryDto.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecuritySummaryDto.h"
#include "Engine/Json/JsonMapper.h"

using namespace DataViz::Data;
using namespace DataViz::Data::Sources;

namespace {

constexpr const char* Provinces[] = {"ON", "QC", "BC", "AB", "MB", "NS"};
// Each entry becomes one by_status row of the food security reply, so adding one also raises that
// reply's row count.
constexpr const char* Statuses[] = {"RECEIVED", "PLACED", "PROCESSING", "DECLINED", "ONITSWAY", "DELIVERED", "PENDING"};

std::string City(int i) { return "district " + std::to_string(i) + " (north)"; }
// The month has no leading zero: 0 gives 2000-1 and 14 gives 2001-3.
std::string Period(int i) { return std::to_string(2000 + i / 12) + "-" + std::to_string(1 + i % 12); }

// A generated reply with the number of list rows written into it. The count is taken while the
// record is still at hand, so the benchmarks need not parse the text to report a rate.
struct Reply {
    std::string json;
    long long rows = 0;
};

// Location, gender, status, trend and programme rows in proportion to `locations`.
Reply FoodSecurityReply(int locations) {
    FoodSecuritySummaryDto dto;
    Reply reply;
    HouseholdsResponseDto& households = dto.households_requesting.emplace();
    households.unique_households = locations * 3;
    for (int i = 0; i < locations; ++i) {
        dto.by_location.push_back(LocationCountDto{"CA", Provinces[i % 6], City(i), 10 + i % 97, 5 + i % 31});
    }
    for (const char* gender : {"female", "male", "unspecified"}) dto.by_gender.push_back(GenderCountDto{gender, 400, 300});
    for (const char* status : Statuses) dto.by_status.push_back(StatusBucketDto{status, 120, 90});
    dto.request_status = RequestStatusCountsDto{37, 58, 121, 9, 96, 233, 18};
    dto.turnaround = TurnaroundMetricsDto{1.8f, 2.25f, 3.4f, 7.45f};
    dto.supported = SupportedCountsDto{142, 461, 178};
    for (int i = 0; i < locations / 2; ++i) dto.trends.push_back(TrendPointDto{Period(i), 80 + i % 40, 60, 190});
    // A single country is added, so this reference stays valid while its regions are filled. The
    // reference to a region is taken anew each round, because adding the next one may move the
    // earlier ones.
    NationalStatsDto& nation = *dto.programme_stats.emplace_back(NationalStatsDto{"CA", 1, 1, 1, {}});
    // One region per full hundred locations, with 50 districts each: 1,000 locations give 10
    // regions and 500 districts, and fewer than 100 give none. The 50 is repeated in the row count
    // below, and the two must agree.
    for (int r = 0; r < locations / 100; ++r) {
        RegionalStatsDto& region = *nation.regions.emplace_back(RegionalStatsDto{"region " + std::to_string(r), 1, 1, 1, {}});
        for (int d = 0; d < 50; ++d) region.districts.push_back(DistrictStatsDto{City(r * 50 + d), 7, 5, 12});
    }
    reply.json = Engine::Json::JsonMapper::Write(dto);
    // No record holds the samples; the server sends them as an object at the end.
    reply.json.pop_back();
    // This goes in where the closing brace was, so it starts with a comma and ends with two
    // braces, one for sample_sizes and one for the whole reply. It relies on the writer ending its
    // text with that brace and no white space after it.
    reply.json += R"(,"sample_sizes":{"request_to_process":535,"process_to_action":447,)"
                  R"("action_to_delivery":233,"request_to_delivery":233}})";
    // For 1,000 locations this is 1,000 + 3 + 7 + 500 + 500 = 2,010 rows. The country and region
    // totals themselves are not counted.
    reply.rows = static_cast<long long>(dto.by_location.size() + dto.by_gender.size() + dto.by_status.size() +
                                        dto.trends.size() + nation.regions.size() * 50);
    return reply;
}

// Gives one location row per location, and half as many status rows and trend rows. With 1,000
// locations that makes 2,000 rows.
Reply CitizenReply(int locations) {
    CitizenSummaryDto dto;
    dto.total_reports = locations * 4;
    dto.participants = locations;
    dto.status = CitizenStatusCountsDto{20, 17, 37, 74};
    for (int i = 0; i < locations; ++i) {
        dto.by_location.push_back(CitizenLocationCountDto{"CA", Provinces[i % 6], City(i), i % 3 ? "" : "open", 4, 2});
    }
    for (int i = 0; i < locations / 2; ++i) {
        dto.by_status.push_back(CitizenLocationCountDto{"", "", "", "status " + std::to_string(i), 9, 4});
        dto.trends.push_back(CitizenTrendPointDto{Period(i), 30 + i % 9, 12});
    }
    return {Engine::Json::JsonMapper::Write(dto),
            static_cast<long long>(dto.by_location.size() + dto.by_status.size() + dto.trends.size())};
}

// Times one mapper on a reply built beforehand, so generating the text stays outside the
// measurement. Mapper is a type with a static FromSummaryJson; filters may be null and are handed
// on as they are. The result goes out of scope inside the loop, so its destruction is timed too.
template <typename Mapper>
void RunMapper(benchmark::State& state, const Reply& reply, const DataQueryFilters* filters) {
    for (auto _ : state) {
        auto sets = Mapper::FromSummaryJson(reply.json, "Quorvex API", filters);
        benchmark::DoNotOptimize(sets);
    }
    state.SetItemsProcessed(state.iterations() * reply.rows);
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(reply.json.size()));
    state.counters["rows"] = static_cast<double>(reply.rows);
}

void FoodSecurity(benchmark::State& state) {
    const Reply reply = FoodSecurityReply(static_cast<int>(state.range(0)));
    RunMapper<FoodSecurityMapper>(state, reply, nullptr);
}

// Grouped by gender, with filters stamped onto every stamped point.
void FoodSecurityFiltered(benchmark::State& state) {
    const Reply reply = FoodSecurityReply(static_cast<int>(state.range(0)));
    DataQueryFilters filters;
    filters.country = "CA";
    filters.groupBy = "gender";
    filters.period = "month";
    RunMapper<FoodSecurityMapper>(state, reply, &filters);
}

// The record reader alone, for how much of a mapping it takes.
void FoodSecurityReadOnly(benchmark::State& state) {
    // The same text as the full mapping gets at the same argument, so the two times can be set
    // against each other.
    const Reply reply = FoodSecurityReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto read = Engine::Json::JsonMapper::Read<FoodSecuritySummaryDto>(reply.json);
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * reply.rows);
}

// What reading the reply through a throw-away tree cost before the record reader streamed: only
// building and freeing nlohmann-json's tree of it, without filling a record from it.
void FoodSecurityTreeOnly(benchmark::State& state) {
    const Reply reply = FoodSecurityReply(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto tree = nlohmann::json::parse(reply.json);
        benchmark::DoNotOptimize(tree);
    }
    state.SetItemsProcessed(state.iterations() * reply.rows);
}

void CitizenReporter(benchmark::State& state) {
    const Reply reply = CitizenReply(static_cast<int>(state.range(0)));
    RunMapper<CitizenReporterMapper>(state, reply, nullptr);
}

void CitizenReporterByStatus(benchmark::State& state) {
    const Reply reply = CitizenReply(static_cast<int>(state.range(0)));
    DataQueryFilters filters;
    filters.groupBy = "status";
    filters.status = "open";
    RunMapper<CitizenReporterMapper>(state, reply, &filters);
}

}  // namespace

BENCHMARK(FoodSecurity)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FoodSecurityFiltered)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FoodSecurityReadOnly)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(FoodSecurityTreeOnly)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(CitizenReporter)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(CitizenReporterByStatus)->Arg(20000)->Unit(benchmark::kMillisecond);

// Takes the place of BENCHMARK_MAIN because the heap thresholds have to be set before the
// benchmarks allocate.
int main(int argc, char** argv) { return BenchSupport::RunWithHeapKept(argc, argv); }
