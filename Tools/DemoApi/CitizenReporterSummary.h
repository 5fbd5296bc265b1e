#pragma once

#include <nlohmann/json.hpp>

#include "Tools/DemoApi/DemoData.h"
#include "Tools/DemoApi/DemoQuery.h"

namespace Tools::DemoApi {

// The reply of "/api/v1/citizen-reporter/summary" for the reports that match the query.
class CitizenReporterSummary {
public:
    static nlohmann::ordered_json Build(const DemoData& data, const DemoQuery& query);
};

}  // namespace Tools::DemoApi
