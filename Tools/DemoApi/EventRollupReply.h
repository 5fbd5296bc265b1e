#pragma once

#include <nlohmann/json.hpp>

#include "Tools/DemoApi/DemoData.h"
#include "Tools/DemoApi/DemoQuery.h"

namespace Tools::DemoApi {

// The reply of the climate and deforestation event endpoints: per event the occurrences with their
// health outcomes, vulnerabilities and (where the domain has them) landscape features, broken down
// by period when the query names one.
class EventRollupReply {
public:
    static nlohmann::ordered_json Build(const DemoData& data, const RollupDomain& domain, const DemoQuery& query);
};

}  // namespace Tools::DemoApi
