/*
 * Turns tallies into arrays of flat rows of one shape, with key names chosen by the caller. Named
 * pairs names and tallies by index and drops empty ones, while ByPeriod keeps each entry of its
 * map.
 */
#include "Tools/DemoApi/TallyRows.h"

namespace Tools::DemoApi {

using Json = nlohmann::ordered_json;

namespace {

Json Row(const char* nameKey, const std::string& name, const char* countKey, const char* distinctKey,
         const CountTally& tally) {
    return Json{{nameKey, name}, {countKey, tally.count}, {distinctKey, tally.Distinct()}};
}

}  // namespace

Json TallyRows::Named(const std::vector<std::string>& names, const std::vector<CountTally>& tallies,
                      const char* nameKey, const char* countKey, const char* distinctKey) {
    Json rows = Json::array();
    // Stops at the shorter list, so a name without a tally gives no row.
    for (std::size_t i = 0; i < names.size() && i < tallies.size(); ++i) {
        if (tallies[i].count > 0) rows.push_back(Row(nameKey, names[i], countKey, distinctKey, tallies[i]));
    }
    return rows;
}

Json TallyRows::ByPeriod(const std::map<std::string, CountTally>& periods, const char* countKey,
                         const char* distinctKey) {
    Json rows = Json::array();
    // FoodSecuritySummary::Build walks these rows in step with the same map, so no entry may be
    // skipped.
    for (const auto& [period, tally] : periods) rows.push_back(Row("period", period, countKey, distinctKey, tally));
    return rows;
}

}  // namespace Tools::DemoApi
