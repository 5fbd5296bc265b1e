#pragma once

#include <string>
#include <vector>

#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"
#include "DataViz/Data/Sources/Hooks/IApiHook.h"

namespace DataViz::Data::Sources {

// A domain served as an event roll-up (climate, deforestation). Its aspects, drill-down options
// and mapping all follow from its definition. Exactly two instances exist, Climate and
// Deforestation, built on first use.
class EventRollupHook final : public IApiHook {
public:
    static constexpr std::string_view ClimateId = "climate";
    static constexpr std::string_view DeforestationId = "deforestation";

    static const EventRollupHook& Climate();
    static const EventRollupHook& Deforestation();

    EventRollupHook(std::string label, std::string path, EventRollupDefinition definition,
                    std::vector<ChoiceEntry> eventNames);

    const EventRollupDefinition& Definition() const { return definition; }
    // The filter series age, proximity, city, period, then one aspect entry per further data set of
    // the definition (health, vulnerability, landscape). A null definition gives the series only.
    static std::vector<DrilldownDimension> BuildDrilldownOptions(const EventRollupDefinition* definition);

    std::string_view Id() const override { return id; }
    std::string_view Label() const override { return label; }
    std::string_view Path() const override { return path; }
    std::string_view DefaultDatasetId() const override { return defaultDatasetId; }
    std::optional<std::string_view> DefaultPeriod() const override { return std::nullopt; }
    bool OmitPeriodWhenDatesSet() const override { return false; }
    std::optional<std::string_view> FiltersPath() const override { return std::nullopt; }
    const std::vector<ApiQueryKey>& QueryKeys() const override;
    const std::vector<ApiQueryKey>& FilterQueryKeys() const override;
    const std::vector<AspectEntry>& Aspects() const override { return aspects; }
    const std::vector<ChoiceEntry>& EventNames() const override { return eventNames; }
    const std::vector<ChoiceEntry>& PeriodChoices() const override;
    bool ShowsGender() const override { return false; }
    bool ShowsStatus() const override { return false; }
    bool ShowsGroupBy() const override { return false; }
    bool ShowsEventName() const override { return true; }
    bool ShowsAge() const override { return true; }
    bool ShowsProximity() const override { return true; }
    const std::vector<DrilldownDimension>& DrilldownOptions() const override { return drilldownOptions; }
    // Every roll-up set can be bucketed by period.
    bool IsPeriodEnabled(std::string_view) const override { return true; }
    bool OwnsDatasetId(std::string_view datasetId) const override;
    std::vector<DataSetPtr> Map(std::string_view json, std::string_view sourceLabel,
                                const DataQueryFilters* filters) const override;

private:
    std::string id;
    std::string label;
    std::string path;
    std::string defaultDatasetId;
    EventRollupDefinition definition;
    std::vector<ChoiceEntry> eventNames;
    std::vector<AspectEntry> aspects;
    std::vector<DrilldownDimension> drilldownOptions;
};

}  // namespace DataViz::Data::Sources
