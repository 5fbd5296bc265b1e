#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"

namespace DataViz::Data::Sources {

// Turns the citizen-reports summary reply into up to four data sets of one series each. Never
// throws: an unreadable reply logs one warning and gives no sets.
class CitizenReporterMapper {
public:
    static constexpr std::string_view DataType = "citizen-reporter";
    static constexpr std::string_view GeographyId = "citizen-reporter-geography";
    static constexpr std::string_view ParticipantsId = "citizen-reporter-participants";
    static constexpr std::string_view StatusId = "citizen-reporter-status";
    static constexpr std::string_view TrendsId = "citizen-reporter-trends";

    // The sets in the order geography, participants, status, trends; sets without points are left
    // out. `filters` may be null.
    static std::vector<DataSetPtr> FromSummaryJson(std::string_view json, std::string_view sourceLabel,
                                                   const DataQueryFilters* filters);

    // (id, label) of the domain's data sets, in menu order.
    static const std::vector<std::pair<std::string, std::string>>& Aspects();
};

}  // namespace DataViz::Data::Sources
