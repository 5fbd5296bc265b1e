#pragma once

#include "DataViz/Data/Sources/Hooks/SummaryHook.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"

namespace DataViz::Data::Sources {

// The food-security summary domain.
class FoodSecurityHook final : public SummaryHook {
public:
    // The domain's ids are the mapper's, which names its data sets.
    static constexpr std::string_view TypeId = FoodSecurityMapper::DataType;

    std::string_view Id() const override { return TypeId; }
    std::string_view Label() const override { return "Food Security"; }
    std::string_view Path() const override { return "/api/v1/food-security/summary"; }
    std::string_view DefaultDatasetId() const override { return FoodSecurityMapper::GeographyId; }
    std::optional<std::string_view> FiltersPath() const override { return std::nullopt; }
    const std::vector<ApiQueryKey>& QueryKeys() const override;
    const std::vector<ApiQueryKey>& FilterQueryKeys() const override;
    const std::vector<AspectEntry>& Aspects() const override;
    bool ShowsGender() const override { return true; }
    bool ShowsStatus() const override { return false; }
    const std::vector<DrilldownDimension>& DrilldownOptions() const override { return DrilldownTable(); }
    // Group-by country, province, city, status, gender.
    static const std::vector<DrilldownDimension>& DrilldownTable();
    std::vector<DataSetPtr> Map(std::string_view json, std::string_view sourceLabel,
                                const DataQueryFilters* filters) const override;

protected:
    std::string_view TrendsId() const override;
};

}  // namespace DataViz::Data::Sources
