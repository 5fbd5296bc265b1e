#include "DataViz/Data/Sources/EventRollup/EventRollupDefinition.h"

#include "DataViz/Core/DataTags.h"
#include "DataViz/Data/Sources/EventRollup/EventRollupHook.h"

namespace DataViz::Data::Sources {

EventRollupDefinition EventRollupDefinition::Climate() {
    EventRollupDefinition d;
    d.dataType = EventRollupHook::ClimateId;
    d.tag = DataTags::Climate;
    d.eventsId = "climate-events";
    d.eventsLabel = "Event occurrences";
    d.eventsTitle = "Climate: Event Occurrences";
    d.eventsDescription = "Counts of wild fire smoke, heat wave, flooding, and extreme cold events.";
    d.healthId = "climate-health";
    d.healthLabel = "Health outcomes";
    d.healthTitle = "Climate: Health Outcomes";
    d.healthDescription = "Health-outcome counts nested under each climate hazard.";
    d.vulnerabilityId = "climate-vulnerability";
    d.vulnerabilityLabel = "Vulnerabilities";
    d.vulnerabilityTitle = "Climate: Vulnerabilities";
    d.vulnerabilityDescription = "People and infrastructure affected by each climate hazard.";
    d.includeLandscape = false;
    return d;
}

EventRollupDefinition EventRollupDefinition::Deforestation() {
    EventRollupDefinition d;
    d.dataType = EventRollupHook::DeforestationId;
    d.tag = DataTags::Deforestation;
    d.eventsId = "deforestation-events";
    d.eventsLabel = "Condition occurrences";
    d.eventsTitle = "Deforestation: Condition Occurrences";
    d.eventsDescription = "Counts of deforested conditions, forested conditions, and restoration and intervention.";
    d.healthId = "deforestation-health";
    d.healthLabel = "Health outcomes";
    d.healthTitle = "Deforestation: Health Outcomes";
    d.healthDescription = "Health-outcome counts nested under each forest condition.";
    d.vulnerabilityId = "deforestation-vulnerability";
    d.vulnerabilityLabel = "Vulnerabilities";
    d.vulnerabilityTitle = "Deforestation: Vulnerabilities";
    d.vulnerabilityDescription = "People and communities affected by each forest condition.";
    d.landscapeId = "deforestation-landscape";
    d.landscapeLabel = "Landscape features";
    d.landscapeTitle = "Deforestation: Landscape Features";
    d.landscapeDescription = "Trees, stumps, water, and soil features reported for each forest condition.";
    d.includeLandscape = true;
    return d;
}

}  // namespace DataViz::Data::Sources
