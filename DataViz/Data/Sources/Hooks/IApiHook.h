#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/ApiQueryKey.h"
#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/Hooks/DrilldownDimension.h"
#include "DataViz/Data/Sources/Hooks/Fwd.h"

namespace DataViz::Data::Sources {

// One data domain of the web API: where its data lives, what a request sends, what the control
// panel offers for it, and how its reply becomes data sets. Hooks are built once and never change;
// the registry hands them out by pointer for the life of the process.
class IApiHook {
public:
    virtual ~IApiHook() = default;

    // Also the query's data type and the prefix of the domain's data-set ids.
    virtual std::string_view Id() const = 0;
    virtual std::string_view Label() const = 0;
    virtual std::string_view Path() const = 0;
    virtual std::string_view DefaultDatasetId() const = 0;
    // Sent when the query has no period.
    virtual std::optional<std::string_view> DefaultPeriod() const = 0;
    virtual bool OmitPeriodWhenDatesSet() const = 0;
    // Absent: the data source's generic filter-options path.
    virtual std::optional<std::string_view> FiltersPath() const = 0;
    // In query-string order.
    virtual const std::vector<ApiQueryKey>& QueryKeys() const = 0;
    virtual const std::vector<ApiQueryKey>& FilterQueryKeys() const = 0;
    // In menu order.
    virtual const std::vector<AspectEntry>& Aspects() const = 0;
    // Empty when the domain has no event choice.
    virtual const std::vector<ChoiceEntry>& EventNames() const = 0;
    virtual const std::vector<ChoiceEntry>& PeriodChoices() const = 0;
    virtual bool ShowsGender() const = 0;
    virtual bool ShowsStatus() const = 0;
    virtual bool ShowsGroupBy() const = 0;
    virtual bool ShowsEventName() const = 0;
    virtual bool ShowsAge() const = 0;
    virtual bool ShowsProximity() const = 0;
    virtual const std::vector<DrilldownDimension>& DrilldownOptions() const = 0;
    // Whether the period control applies while `aspectId` is shown.
    virtual bool IsPeriodEnabled(std::string_view aspectId) const = 0;
    virtual bool OwnsDatasetId(std::string_view datasetId) const = 0;
    // The reply as new data sets; never throws (an unreadable reply gives none). `filters` may be null.
    virtual std::vector<DataSetPtr> Map(std::string_view json, std::string_view sourceLabel,
                                        const DataQueryFilters* filters) const = 0;
};

}  // namespace DataViz::Data::Sources
