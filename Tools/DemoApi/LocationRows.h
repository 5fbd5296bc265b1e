#pragma once

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "Tools/DemoApi/CountTally.h"
#include "Tools/DemoApi/DemoData.h"

namespace Tools::DemoApi {

enum class LocationLevel { Country, Province, City };

// The by-location rows of the summaries: one row per country, province or city, in table order.
class LocationRows {
public:
    // "country" and "province" group at their level; any other grouping keeps city rows.
    static LocationLevel LevelFor(const std::string& groupBy);

    void Add(const LocationTable& table, int city, int member);

    // Rows of {country[, province[, city]], <countName>, <distinctName>}; finer levels are left out.
    nlohmann::ordered_json ToJson(const LocationTable& table, const char* countName,
                                  const char* distinctName) const;

    explicit LocationRows(LocationLevel level) : level_(level) {}

private:
    LocationLevel level_;
    std::map<int, CountTally> rows_;  // by the index of the country, province or city
};

}  // namespace Tools::DemoApi
