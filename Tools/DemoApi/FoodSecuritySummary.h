#pragma once

#include <nlohmann/json.hpp>

#include "Tools/DemoApi/DemoData.h"
#include "Tools/DemoApi/DemoQuery.h"

namespace Tools::DemoApi {

// The reply of "/api/v1/food-security/summary" for the requests that match the query.
class FoodSecuritySummary {
public:
    static nlohmann::ordered_json Build(const DemoData& data, const DemoQuery& query);
};

}  // namespace Tools::DemoApi
