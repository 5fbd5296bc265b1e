#include "DataViz/Data/Sources/Hooks/SummaryHook.h"

#include "DataViz/Data/Sources/Hooks/ApiIds.h"
#include "DataViz/Data/Sources/Hooks/HookPeriodChoices.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

std::vector<DrilldownDimension> SummaryHook::LocationAndStatusGroupBy() {
    return {
        DrilldownDimension("country", "Country", DrilldownStrategy::GroupBy),
        DrilldownDimension("province", "Province", DrilldownStrategy::GroupBy),
        DrilldownDimension("city", "City", DrilldownStrategy::GroupBy),
        DrilldownDimension("status", "Status", DrilldownStrategy::GroupBy),
    };
}

const std::vector<ChoiceEntry>& SummaryHook::EventNames() const {
    static const std::vector<ChoiceEntry> none;
    return none;
}

const std::vector<ChoiceEntry>& SummaryHook::PeriodChoices() const { return HookPeriodChoices::Summary(); }

bool SummaryHook::IsPeriodEnabled(std::string_view aspectId) const {
    return Engine::Text::EqualsIgnoreCase(aspectId, TrendsId());
}

bool SummaryHook::OwnsDatasetId(std::string_view datasetId) const { return ApiIds::Owns(datasetId, Id()); }

}  // namespace DataViz::Data::Sources
