/*
 * Tallies members by place at one level. Add raises a city index to its province or country where
 * the level asks for it, and ToJson climbs from the stored index back to the names. The level is
 * fixed at construction because it decides what a key means, and both calls need the same table.
 */
#include "Tools/DemoApi/LocationRows.h"

namespace Tools::DemoApi {

LocationLevel LocationRows::LevelFor(const std::string& groupBy) {
    if (groupBy == "country") return LocationLevel::Country;
    if (groupBy == "province") return LocationLevel::Province;
    return LocationLevel::City;
}

void LocationRows::Add(const LocationTable& table, int city, int member) {
    int key = city;
    if (level_ == LocationLevel::Province) key = table.cities[city].province;
    if (level_ == LocationLevel::Country) key = table.CountryOfCity(city);
    rows_[key].Add(member);
}

nlohmann::ordered_json LocationRows::ToJson(const LocationTable& table, const char* countName,
                                            const char* distinctName) const {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& [key, tally] : rows_) {
        nlohmann::ordered_json row;
        // At country level this holds the country index, not a province, so it must not be used to
        // look up a province there.
        int province = level_ == LocationLevel::City ? table.cities[key].province : key;
        int country = level_ == LocationLevel::Country ? key : table.provinces[province].country;
        row["country"] = table.countries[country];
        if (level_ != LocationLevel::Country) row["province"] = table.provinces[province].name;
        if (level_ == LocationLevel::City) row["city"] = table.cities[key].name;
        row[countName] = tally.count;
        row[distinctName] = tally.Distinct();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace Tools::DemoApi
