#pragma once

#include <nlohmann/json.hpp>

#include "Tools/DemoApi/DemoData.h"
#include "Tools/DemoApi/DemoQuery.h"

namespace Tools::DemoApi {

// The filter choices the API offers: countries, provinces, cities, statuses and genders that occur in
// the domain's records. Each list is narrowed by every other filter of the query but not by its own
// level or a finer one, so the current choice stays listed beside its alternatives.
class FilterOptionsReply {
public:
    // "/api/v1/filters", shared by food security and the event domains; read from the food requests.
    static nlohmann::ordered_json ForFoodSecurity(const DemoData& data, const DemoQuery& query);
    // "/api/v1/citizen-reporter/filters".
    static nlohmann::ordered_json ForCitizenReporter(const DemoData& data, const DemoQuery& query);
};

}  // namespace Tools::DemoApi
