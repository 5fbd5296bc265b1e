#pragma once

#include <string>
#include <vector>

#include "Engine/Json/FieldList.h"

namespace DataViz::Data::Sources {

// The reply of the filter-options endpoint: the values the API offers for each choice.
struct FilterOptions {
    std::vector<std::string> countries;
    std::vector<std::string> provinces;
    std::vector<std::string> cities;
    std::vector<std::string> statuses;
    std::vector<std::string> genders;
    // An empty entry means no grouping.
    std::vector<std::string> group_by_options;

    // Every list empty but the grouping list, which holds the default grouping choices.
    static FilterOptions Empty();

    static void DescribeFields(Engine::Json::FieldList<FilterOptions>& fields);

    bool operator==(const FilterOptions&) const = default;
};

}  // namespace DataViz::Data::Sources
