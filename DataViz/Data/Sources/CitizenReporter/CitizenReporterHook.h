#pragma once

#include "DataViz/Data/Sources/Hooks/SummaryHook.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"

namespace DataViz::Data::Sources {

// The citizen-reports summary domain.
class CitizenReporterHook final : public SummaryHook {
public:
    // The domain's ids are the mapper's, which names its data sets.
    static constexpr std::string_view TypeId = CitizenReporterMapper::DataType;

    std::string_view Id() const override { return TypeId; }
    std::string_view Label() const override { return "Citizen Reporter"; }
    std::string_view Path() const override { return "/api/v1/citizen-reporter/summary"; }
    std::string_view DefaultDatasetId() const override { return CitizenReporterMapper::GeographyId; }
    std::optional<std::string_view> FiltersPath() const override { return "/api/v1/citizen-reporter/filters"; }
    const std::vector<ApiQueryKey>& QueryKeys() const override;
    const std::vector<ApiQueryKey>& FilterQueryKeys() const override;
    const std::vector<AspectEntry>& Aspects() const override;
    bool ShowsGender() const override { return false; }
    bool ShowsStatus() const override { return true; }
    const std::vector<DrilldownDimension>& DrilldownOptions() const override { return DrilldownTable(); }
    // Group-by country, province, city, status.
    static const std::vector<DrilldownDimension>& DrilldownTable();
    std::vector<DataSetPtr> Map(std::string_view json, std::string_view sourceLabel,
                                const DataQueryFilters* filters) const override;

protected:
    std::string_view TrendsId() const override;
};

}  // namespace DataViz::Data::Sources
