#include "DataViz/Interaction/Drilldown/DrilldownContext.h"

#include "DataViz/Data/DataKeys.h"
#include "DataViz/Data/Sources/Api/ApiHookRegistry.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Data/Sources/Drilldown/DrilldownDimensions.h"
#include "DataViz/Data/Sources/Drilldown/DrilldownQuery.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Text/Text.h"

namespace DataViz::Interaction {

using Data::Sources::ApiHookRegistry;
using Visualization::VisualizationKind;

namespace {

const Data::DataSet* ShownData(const Visualization::IVisualizationStage* stage) {
    const Visualization::VisualizationHost* host = stage != nullptr ? stage->BoundHost() : nullptr;
    return host != nullptr ? host->CurrentDataSet().get() : nullptr;
}

}  // namespace

Data::DataQueryFilters DrilldownContext::BaseFilters(const Visualization::IVisualizationStage* stage) {
    if (stage == nullptr) return {};
    if (stage->HasQueuedFilters()) return stage->QueuedFilters().Clone();
    const Visualization::VisualizationHost* host = stage->BoundHost();
    if (const Data::Sources::DataCatalog* catalog = host != nullptr ? host->Catalog() : nullptr) return catalog->Filters().Clone();
    return {};
}

const Data::Sources::IApiHook* DrilldownContext::ResolveHook(const Visualization::IVisualizationStage* stage,
                                                             const Data::DataQueryFilters& filters) {
    if (stage == nullptr) return nullptr;
    const Data::DataSet* shown = ShownData(stage);
    std::string dataType = filters.dataType.value_or("");
    if (Engine::Text::IsBlank(dataType) && shown != nullptr) dataType = shown->GetExtra(Data::DataKeys::DataType).value_or("");
    if (const auto* hook = ApiHookRegistry::Find(Engine::Text::Trim(dataType)); hook != nullptr && !Engine::Text::IsBlank(dataType))
        return hook;
    if (const auto* hook = ApiHookRegistry::FindByDatasetId(stage->QueuedDataId())) return hook;
    return shown != nullptr ? ApiHookRegistry::FindByDatasetId(shown->id) : nullptr;
}

DrilldownContext DrilldownContext::Of(const Visualization::IVisualizationStage* stage, const DataElementView* selection) {
    DrilldownContext context;
    if (stage == nullptr) return context;
    context.filters = BaseFilters(stage);
    if (selection != nullptr && selection->Point() != nullptr)
        context.filters = Data::Sources::DrilldownQuery::ApplySegmentContext(&context.filters, selection->Point(), context.filters.groupBy);
    context.hook = ResolveHook(stage, context.filters);
    const Data::DataSet* shown = ShownData(stage);
    context.datasetId = !stage->QueuedDataId().empty() ? stage->QueuedDataId() : (shown != nullptr ? shown->id : std::string());
    const Visualization::VisualizationHost* host = stage->BoundHost();
    const Visualization::VisualizationConfig* config = host != nullptr ? host->CurrentConfig() : nullptr;
    context.environment = stage->QueuedKind() == VisualizationKind::Environment ||
                          (config != nullptr && config->Kind() == VisualizationKind::Environment);
    if (const Data::Sources::DataCatalog* catalog = host != nullptr ? host->Catalog() : nullptr)
        context.filterOptions = &catalog->FilterOptions();
    return context;
}

std::vector<std::pair<std::string, std::string>> DrilldownContext::ModeOptions(const Visualization::IVisualizationStage* stage,
                                                                                const DataElementView* selection) {
    std::vector<std::pair<std::string, std::string>> options{Data::Sources::DrilldownDimensions::DetailsOption()};
    if (stage == nullptr) return options;
    const DrilldownContext context = Of(stage, selection);
    if (context.environment) return options;
    for (const auto& dimension : Data::Sources::DrilldownDimensions::ForHook(context.hook)) {
        if (Data::Sources::DrilldownDimensions::IsBlockedByFilters(&dimension, &context.filters, context.datasetId,
                                                                   context.filterOptions))
            continue;
        options.emplace_back(dimension.Label(), dimension.Id());
    }
    return options;
}

}  // namespace DataViz::Interaction
