#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterHook.h"

#include "DataViz/Data/Sources/Hooks/ApiQuery.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"

namespace DataViz::Data::Sources {

const std::vector<ApiQueryKey>& CitizenReporterHook::QueryKeys() const { return ApiQuery::CitizenReporter(); }
const std::vector<ApiQueryKey>& CitizenReporterHook::FilterQueryKeys() const {
    return ApiQuery::CitizenReporterFilters();
}
const std::vector<AspectEntry>& CitizenReporterHook::Aspects() const { return CitizenReporterMapper::Aspects(); }

const std::vector<DrilldownDimension>& CitizenReporterHook::DrilldownTable() {
    static const std::vector<DrilldownDimension> table = LocationAndStatusGroupBy();
    return table;
}

std::vector<DataSetPtr> CitizenReporterHook::Map(std::string_view json, std::string_view sourceLabel,
                                                 const DataQueryFilters* filters) const {
    return CitizenReporterMapper::FromSummaryJson(json, sourceLabel, filters);
}

std::string_view CitizenReporterHook::TrendsId() const { return CitizenReporterMapper::TrendsId; }

}  // namespace DataViz::Data::Sources
