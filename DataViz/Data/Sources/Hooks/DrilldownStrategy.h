#pragma once

#include <cstdint>

namespace DataViz::Data::Sources {

// How a drill-down splits one selected element.
enum class DrilldownStrategy : std::int32_t {
    // One query with the API's grouping field set to the dimension id.
    GroupBy = 0,
    // One query per filter value; each result becomes one point.
    FilterSeries = 1,
    // One query; the result is another aspect data set of the domain.
    Aspect = 2,
};

}  // namespace DataViz::Data::Sources
