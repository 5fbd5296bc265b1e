#include "DataViz/Data/Sources/Drilldown/DrilldownDimensions.h"

#include <array>
#include <string>

#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterHook.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupHook.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityHook.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace Text = Engine::Text;

namespace {

bool IsSet(const std::optional<std::string>& text) { return text && !Text::IsBlank(*text); }

bool IsFilterSeriesBlocked(const DrilldownDimension& dim, const DataQueryFilters& filters,
                           const FilterOptions* filterOptions) {
    const std::string& id = dim.Id();
    if (Text::EqualsIgnoreCase(id, "age")) return IsSet(filters.age) || IsSet(filters.ageMin) || IsSet(filters.ageMax);
    if (Text::EqualsIgnoreCase(id, "proximity")) return IsSet(filters.proximityDistance);
    if (Text::EqualsIgnoreCase(id, "period")) return IsSet(filters.period);
    if (Text::EqualsIgnoreCase(id, "city")) {
        // Each query of the series sets a city, and a city is only sent under a country and a
        // province; without a province every bar would show the country's total.
        const bool offered = !IsSet(filters.city) && IsSet(filters.country) && IsSet(filters.province) &&
                             filterOptions != nullptr && !filterOptions->cities.empty();
        return !offered;
    }
    return false;
}

bool IsGroupByBlocked(const DrilldownDimension& dim, const DataQueryFilters& filters) {
    const std::string current = IsSet(filters.groupBy) ? Text::Trim(*filters.groupBy) : std::string("city");
    const std::string& id = dim.Id();
    if (Text::EqualsIgnoreCase(id, current)) return true;
    if (Text::EqualsIgnoreCase(id, "gender")) return IsSet(filters.gender);
    if (Text::EqualsIgnoreCase(id, "status")) return IsSet(filters.status);
    if (Text::EqualsIgnoreCase(id, "province")) return IsSet(filters.province) && !IsSet(filters.city);
    if (Text::EqualsIgnoreCase(id, "city")) return IsSet(filters.city);
    return false;
}

}  // namespace

const std::pair<std::string, std::string>& DrilldownDimensions::DetailsOption() {
    static const std::pair<std::string, std::string> option{"Additional data", std::string(DetailsId)};
    return option;
}

const std::vector<DrilldownDimension>& DrilldownDimensions::FoodSecurity() { return FoodSecurityHook::DrilldownTable(); }

const std::vector<DrilldownDimension>& DrilldownDimensions::CitizenReporter() {
    return CitizenReporterHook::DrilldownTable();
}

const std::vector<DrilldownDimension>& DrilldownDimensions::ForHook(const IApiHook* hook) {
    static const std::vector<DrilldownDimension> none;
    return hook != nullptr ? hook->DrilldownOptions() : none;
}

const DrilldownDimension* DrilldownDimensions::Find(const IApiHook* hook, std::string_view id) {
    if (Text::IsBlank(id)) return nullptr;
    for (const auto& dim : ForHook(hook))
        if (Text::EqualsIgnoreCase(dim.Id(), id)) return &dim;
    return nullptr;
}

std::vector<DrilldownDimension> DrilldownDimensions::BuildEventRollup(const EventRollupDefinition* definition) {
    return EventRollupHook::BuildDrilldownOptions(definition);
}

bool DrilldownDimensions::AspectSupportsStrategy(std::string_view aspectId, DrilldownStrategy strategy) {
    if (strategy != DrilldownStrategy::GroupBy) return true;
    if (Text::IsBlank(aspectId)) return true;
    static constexpr std::array<std::string_view, 4> LocationSets = {
        FoodSecurityMapper::GeographyId, FoodSecurityMapper::HouseholdsId, CitizenReporterMapper::GeographyId,
        CitizenReporterMapper::ParticipantsId};
    for (auto id : LocationSets)
        if (Text::EqualsIgnoreCase(aspectId, id)) return true;
    return !Text::StartsWithIgnoreCase(aspectId, FoodSecurityMapper::DataType) &&
           !Text::StartsWithIgnoreCase(aspectId, CitizenReporterMapper::DataType);
}

bool DrilldownDimensions::IsBlockedByFilters(const DrilldownDimension* dim, const DataQueryFilters* filters,
                                             std::string_view currentAspectId, const FilterOptions* filterOptions) {
    if (dim == nullptr || !AspectSupportsStrategy(currentAspectId, dim->Strategy())) return true;
    static const DataQueryFilters empty;
    const DataQueryFilters& given = filters != nullptr ? *filters : empty;
    switch (dim->Strategy()) {
        case DrilldownStrategy::Aspect:
            return !currentAspectId.empty() && dim->AspectDatasetId() &&
                   Text::EqualsIgnoreCase(currentAspectId, *dim->AspectDatasetId());
        case DrilldownStrategy::FilterSeries:
            return IsFilterSeriesBlocked(*dim, given, filterOptions);
        case DrilldownStrategy::GroupBy:
            return IsGroupByBlocked(*dim, given);
    }
    return false;
}

}  // namespace DataViz::Data::Sources
