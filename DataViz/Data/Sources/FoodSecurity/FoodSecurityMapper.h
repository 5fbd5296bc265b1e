#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"

namespace DataViz::Data::Sources {

// Turns the food-security summary reply into up to nine data sets of one series each, one per
// aspect of the domain. Never throws: an unreadable reply logs one warning and gives no sets.
class FoodSecurityMapper {
public:
    static constexpr std::string_view DataType = "food-security";
    static constexpr std::string_view GeographyId = "food-security-geography";
    static constexpr std::string_view HouseholdsId = "food-security-households";
    static constexpr std::string_view StatusId = "food-security-status";
    static constexpr std::string_view ByStatusId = "food-security-by-status";
    static constexpr std::string_view TrendsId = "food-security-trends";
    static constexpr std::string_view SupportedId = "food-security-supported";
    static constexpr std::string_view TurnaroundId = "food-security-turnaround";
    static constexpr std::string_view SampleSizesId = "food-security-sample-sizes";
    static constexpr std::string_view ProgrammeId = "food-security-programme";

    // The sets in the order geography, households, status, by-status, trends, supported,
    // turnaround, sample sizes, programme; sets without points are left out. `filters` may be null.
    static std::vector<DataSetPtr> FromSummaryJson(std::string_view json, std::string_view sourceLabel,
                                                   const DataQueryFilters* filters);

    // Non-empty and starting with "food-security", ignoring case.
    static bool IsFoodSecurityId(std::string_view id);

    // (id, label) of the domain's data sets, in menu order (not the output order).
    static const std::vector<std::pair<std::string, std::string>>& Aspects();
};

}  // namespace DataViz::Data::Sources
