#include "DataViz/Data/Sources/EventRollup/EventRollupHook.h"

#include <utility>

#include "DataViz/Data/Sources/Hooks/ApiIds.h"
#include "DataViz/Data/Sources/Hooks/ApiQuery.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupMapper.h"
#include "DataViz/Data/Sources/Hooks/HookPeriodChoices.h"

namespace DataViz::Data::Sources {

namespace {

void AddAspect(std::vector<DrilldownDimension>& list, const std::string& id, const std::string& label) {
    if (id.empty()) return;
    list.emplace_back("aspect:" + id, label, DrilldownStrategy::Aspect, id);
}

}  // namespace

EventRollupHook::EventRollupHook(std::string label, std::string path, EventRollupDefinition definition,
                                 std::vector<ChoiceEntry> eventNames)
    : id(definition.dataType),
      label(std::move(label)),
      path(std::move(path)),
      defaultDatasetId(definition.eventsId),
      definition(std::move(definition)),
      eventNames(std::move(eventNames)) {
    const EventRollupDefinition& d = this->definition;
    aspects = {{d.eventsId, d.eventsLabel}, {d.healthId, d.healthLabel}, {d.vulnerabilityId, d.vulnerabilityLabel}};
    if (d.includeLandscape) aspects.emplace_back(d.landscapeId, d.landscapeLabel);
    drilldownOptions = BuildDrilldownOptions(&d);
}

std::vector<DrilldownDimension> EventRollupHook::BuildDrilldownOptions(const EventRollupDefinition* definition) {
    std::vector<DrilldownDimension> list = {
        DrilldownDimension("age", "Age", DrilldownStrategy::FilterSeries),
        DrilldownDimension("proximity", "Proximity", DrilldownStrategy::FilterSeries),
        DrilldownDimension("city", "City", DrilldownStrategy::FilterSeries),
        DrilldownDimension("period", "Period", DrilldownStrategy::FilterSeries),
    };
    if (definition == nullptr) return list;
    AddAspect(list, definition->healthId, definition->healthLabel);
    AddAspect(list, definition->vulnerabilityId, definition->vulnerabilityLabel);
    if (definition->includeLandscape) AddAspect(list, definition->landscapeId, definition->landscapeLabel);
    return list;
}

const EventRollupHook& EventRollupHook::Climate() {
    static const EventRollupHook hook("Climate Health", "/api/v1/climate/events", EventRollupDefinition::Climate(),
                                      {{"All events", ""},
                                       {"Wild fire smoke", "wild fire smoke"},
                                       {"Heat wave", "heat wave"},
                                       {"Flooding", "flooding"},
                                       {"Extreme cold", "extreme cold"}});
    return hook;
}

const EventRollupHook& EventRollupHook::Deforestation() {
    static const EventRollupHook hook("Deforestation", "/api/v1/deforestation/events",
                                      EventRollupDefinition::Deforestation(),
                                      {{"All conditions", ""},
                                       {"Deforested conditions", "deforested conditions"},
                                       {"Forested conditions", "forested conditions"},
                                       {"Restoration and intervention", "restoration and intervention"}});
    return hook;
}

const std::vector<ApiQueryKey>& EventRollupHook::QueryKeys() const { return ApiQuery::EventRollup(); }
const std::vector<ApiQueryKey>& EventRollupHook::FilterQueryKeys() const { return ApiQuery::Filters(); }
const std::vector<ChoiceEntry>& EventRollupHook::PeriodChoices() const { return HookPeriodChoices::EventRollup(); }

bool EventRollupHook::OwnsDatasetId(std::string_view datasetId) const { return ApiIds::Owns(datasetId, id); }

std::vector<DataSetPtr> EventRollupHook::Map(std::string_view json, std::string_view sourceLabel,
                                             const DataQueryFilters* filters) const {
    return EventRollupMapper::FromEventsJson(json, &definition, sourceLabel, filters);
}

}  // namespace DataViz::Data::Sources
