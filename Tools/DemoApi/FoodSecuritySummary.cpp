/*
 * Builds the summary in one pass over the food requests. A request that passes the location,
 * gender and day tests is tallied under its household index by place, gender, status, period and
 * city, and the times of its finished stages are summed separately. The tallies become JSON only
 * after the loop, so the sections rest on the same set of requests. Head counts are not tallied
 * but looked up from the households that a tally holds as members.
 */
#include "Tools/DemoApi/FoodSecuritySummary.h"

#include <cmath>
#include <map>

#include "Tools/DemoApi/CountTally.h"
#include "Tools/DemoApi/LocationRows.h"
#include "Tools/DemoApi/TallyRows.h"

namespace Tools::DemoApi {

using Json = nlohmann::ordered_json;

namespace {

// The names, the needs and the stageDays array in Build are matched by position, so a new stage
// must take the same place in all three.
constexpr int StageCount = 4;
const char* const StageNames[StageCount] = {"request_to_process", "process_to_action", "action_to_delivery",
                                            "request_to_delivery"};
// How far through the pipeline a request must be for each stage to have both of its dates.
const int StageNeeds[StageCount] = {1, 2, 3, 3};

// The members are used as household indexes, so only tallies filled with those may be passed here
// or to Children.
int Individuals(const DemoData& data, const CountTally& tally) {
    int sum = 0;
    for (int h : tally.members) sum += data.households[h].size;
    return sum;
}

int Children(const DemoData& data, const CountTally& tally) {
    int sum = 0;
    for (int h : tally.members) sum += data.households[h].children;
    return sum;
}

// Days to two decimals; 0 when no request completed the stage.
double AverageDays(long tenths, int samples) {
    if (samples == 0) return 0.0;
    // The sum is in tenths of a day. For 125 tenths over 3 samples the mean is 41.67 tenths, times
    // 10 is 416.7, which rounds to 417 and gives 4.17 days. The cast keeps the division from
    // dropping the fraction.
    return std::round(static_cast<double>(tenths) / samples * 10.0) / 100.0;
}

// The row arrives with its place name already set, and ordered_json keeps insertion order, so the
// name comes before the counts.
Json ProgrammeCounts(const DemoData& data, Json row, const CountTally& tally) {
    row["requests"] = tally.count;
    row["households"] = tally.Distinct();
    row["individuals"] = Individuals(data, tally);
    return row;
}

// National rows holding regional rows holding district rows; only places with requests appear.
Json ProgrammeStats(const DemoData& data, const std::map<int, CountTally>& byCity) {
    const LocationTable& table = data.locations;
    Json nations = Json::array();
    for (int c = 0; c < static_cast<int>(table.countries.size()); ++c) {
        CountTally national;
        Json regions = Json::array();
        for (int p = 0; p < static_cast<int>(table.provinces.size()); ++p) {
            if (table.provinces[p].country != c) continue;
            CountTally regional;
            Json districts = Json::array();
            // The map is keyed by city index, so districts come out in table order.
            for (const auto& [city, tally] : byCity) {
                if (table.cities[city].province != p) continue;
                // The province's figures come from the merged tally, which must be complete before
                // its row is built below.
                regional.Merge(tally);
                districts.push_back(ProgrammeCounts(data, Json{{"city", table.cities[city].name}}, tally));
            }
            if (regional.count == 0) continue;
            national.Merge(regional);
            Json region = ProgrammeCounts(data, Json{{"province", table.provinces[p].name}}, regional);
            region["districts"] = std::move(districts);
            regions.push_back(std::move(region));
        }
        if (national.count == 0) continue;
        Json nation = ProgrammeCounts(data, Json{{"country", table.countries[c]}}, national);
        nation["regions"] = std::move(regions);
        nations.push_back(std::move(nation));
    }
    return nations;
}

}  // namespace

Json FoodSecuritySummary::Build(const DemoData& data, const DemoQuery& query) {
    const auto& genders = DemoData::Genders();
    const auto& statuses = DemoData::FoodStatuses();
    CountTally total;
    CountTally delivered;
    // Only this section follows the query's grouping. The byCity tallies stay per city because the
    // programme rows always need that level.
    LocationRows byLocation(LocationRows::LevelFor(query.groupBy));
    std::vector<CountTally> byGender(genders.size());
    std::vector<CountTally> byStatus(statuses.size());
    std::map<std::string, CountTally> trends;
    std::map<int, CountTally> byCity;
    long stageTenths[StageCount] = {};
    int stageSamples[StageCount] = {};

    for (const FoodRequest& request : data.requests) {
        const Household& household = data.households[request.household];
        if (!query.MatchesCity(data.locations, household.city) || !query.Matches(query.gender, genders[household.gender]) ||
            !query.MatchesDay(request.day)) {
            continue;
        }
        int h = request.household;
        total.Add(h);
        byLocation.Add(data.locations, household.city, h);
        byGender[household.gender].Add(h);
        byStatus[request.status].Add(h);
        trends[DemoDate::PeriodLabel(request.day, query.period)].Add(h);
        byCity[household.city].Add(h);
        int done = statuses[request.status].stagesDone;
        const int stageDays[StageCount] = {request.requestToProcess, request.processToAction, request.actionToDelivery,
                                           request.requestToProcess + request.processToAction + request.actionToDelivery};
        for (int s = 0; s < StageCount; ++s) {
            // A request with 2 stages done counts for the first two entries only, since the last
            // leg and the whole span both need 3. Unfinished stages add neither days nor a sample,
            // so they cannot distort the average.
            if (done >= StageNeeds[s]) {
                stageTenths[s] += stageDays[s];
                ++stageSamples[s];
            }
        }
        // One delivered request is enough to count a household as supported, even if it has others
        // still open.
        if (done == 3) delivered.Add(h);
    }

    Json summary;
    summary["households_requesting"] = Json{{"unique_households", total.Distinct()}};
    Json pipeline;
    // A status without requests is still written here with 0, whereas by_status below leaves it
    // out.
    for (std::size_t s = 0; s < statuses.size(); ++s) pipeline[statuses[s].pipelineField] = byStatus[s].count;
    summary["request_status"] = std::move(pipeline);
    Json turnaround;
    Json samples;
    for (int s = 0; s < StageCount; ++s) {
        turnaround[std::string("avg_") + StageNames[s] + "_days"] = AverageDays(stageTenths[s], stageSamples[s]);
        samples[StageNames[s]] = stageSamples[s];
    }
    summary["turnaround"] = std::move(turnaround);
    summary["sample_sizes"] = std::move(samples);
    summary["by_location"] = byLocation.ToJson(data.locations, "requests", "unique_households");
    summary["by_gender"] = TallyRows::Named(genders, byGender, "gender", "requests", "unique_households");
    summary["by_status"] = TallyRows::Named(DemoData::FoodStatusCodes(), byStatus, "status", "requests", "unique_households");
    summary["supported"] = Json{{"households", delivered.Distinct()},
                                {"individuals", Individuals(data, delivered)},
                                {"children", Children(data, delivered)}};
    Json trendRows = TallyRows::ByPeriod(trends, "requests", "unique_households");
    auto row = trendRows.begin();
    // ByPeriod gives one row per map entry in map order, so stepping through both together pairs
    // each row with its own tally. If it skipped or reordered rows, the head counts would land on
    // the wrong periods.
    for (const auto& entry : trends) (*row++)["individuals"] = Individuals(data, entry.second);
    summary["trends"] = std::move(trendRows);
    summary["programme_stats"] = ProgrammeStats(data, byCity);
    return summary;
}

}  // namespace Tools::DemoApi
