#pragma once

#include <vector>

#include "DataViz/Data/ApiQueryKey.h"

namespace DataViz::Data::Sources {

// The query keys each kind of request sends; a table's order is the query string's order.
class ApiQuery {
public:
    static const std::vector<ApiQueryKey>& FoodSecurity();
    static const std::vector<ApiQueryKey>& EventRollup();
    static const std::vector<ApiQueryKey>& Filters();
    static const std::vector<ApiQueryKey>& CitizenReporter();
    static const std::vector<ApiQueryKey>& CitizenReporterFilters();
};

}  // namespace DataViz::Data::Sources
