#pragma once

#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/DataQueryFilters.h"

namespace DataViz::Data::Sources {
class IApiHook;
struct FilterOptions;
}  // namespace DataViz::Data::Sources

namespace DataViz::Visualization {
class IVisualizationStage;
}

namespace DataViz::Interaction {

class DataElementView;

// What a drill-down of the selected element works from, read off the stage: the filters (the last
// request's, else the catalog's, narrowed to the element), the hook whose dimensions apply, the data
// set on show, whether the environment kind is on, and the catalog's filter options. The mode bar's
// list and the selection presenter both resolve the hook here, so a dimension the list offers is
// never refused when it is presented.
struct DrilldownContext {
    Data::DataQueryFilters filters;
    const Data::Sources::IApiHook* hook = nullptr;
    std::string datasetId;
    bool environment = false;
    const Data::Sources::FilterOptions* filterOptions = nullptr;

    // Empty without a stage.
    static DrilldownContext Of(const Visualization::IVisualizationStage* stage, const DataElementView* selection);
    // The stage's queued filters, else its catalog's, else an empty record.
    static Data::DataQueryFilters BaseFilters(const Visualization::IVisualizationStage* stage);
    // The filters' data type (the shown data set's "data_type" when blank) names it; else the queued
    // data set's owner, else the shown data set's owner; none when nothing tells.
    static const Data::Sources::IApiHook* ResolveHook(const Visualization::IVisualizationStage* stage,
                                                      const Data::DataQueryFilters& filters);

    // (label, value): "Additional data" first, then every dimension of the hook the filters do not
    // block; the details alone for the environment kind or without a stage.
    static std::vector<std::pair<std::string, std::string>> ModeOptions(const Visualization::IVisualizationStage* stage,
                                                                         const DataElementView* selection);
};

}  // namespace DataViz::Interaction
