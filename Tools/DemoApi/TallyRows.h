#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Tools/DemoApi/CountTally.h"

namespace Tools::DemoApi {

// Reply rows made from tallies: {<nameKey>: name, <countKey>: count, <distinctKey>: distinct}.
class TallyRows {
public:
    // One row per name whose tally is not empty, in the order of the names.
    static nlohmann::ordered_json Named(const std::vector<std::string>& names, const std::vector<CountTally>& tallies,
                                        const char* nameKey, const char* countKey, const char* distinctKey);
    // One row per period label, in label order (which is time order).
    static nlohmann::ordered_json ByPeriod(const std::map<std::string, CountTally>& periods, const char* countKey,
                                           const char* distinctKey);
};

}  // namespace Tools::DemoApi
