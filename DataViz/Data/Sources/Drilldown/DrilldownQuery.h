#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DataViz/Data/DataPoint.h"
#include "DataViz/Data/DataQueryFilters.h"
#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/Hooks/DrilldownDimension.h"
#include "DataViz/Data/Sources/Hooks/FilterOptions.h"
#include "DataViz/Data/Sources/Hooks/IApiHook.h"
#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"

namespace DataViz::Data::Sources {

class DataCatalog;

// Splits one selected chart point by a drill-down dimension into one data set, with uncached
// queries through the catalog.
class DrilldownQuery {
public:
    using CompleteHandler = std::function<void(const DataSetPtr&)>;
    using ErrorHandler = std::function<void(const std::string&)>;

    // (label, value) rows of the filter series; every row is one bar, so none means "all".
    static const std::vector<ChoiceEntry>& AgeBandChoices();
    static const std::vector<ChoiceEntry>& ProximityChoices();
    static const std::vector<ChoiceEntry>& PeriodChoices();

    // A new record: the base filters (or empty ones) narrowed to the point's place, gender, status
    // and event, with the grouped field read from the point's label where the extras say nothing.
    // Without a point, a plain copy of the base filters.
    static DataQueryFilters ApplySegmentContext(const DataQueryFilters* baseFilters, const DataPoint* point,
                                                std::optional<std::string_view> primaryGroupBy);

    // The drill-down of the selected point by `dimension`, for the caller to run to its end. Calls at
    // most one of the callbacks, each only when given. The arguments are copied, so the caller's
    // records need not outlive the call; a caller that stops the routine gets no callback.
    static Engine::Routine Load(DataCatalog* catalog, const DataQueryFilters* baseFilters,
                                const DataPoint* selectedPoint, const DrilldownDimension* dimension,
                                std::optional<std::string> preferredDatasetId, CompleteHandler onComplete,
                                ErrorHandler onError);

private:
    using Catalog = Engine::Ref<DataCatalog>;

    static Engine::Routine Run(Catalog catalog, DataQueryFilters scoped, std::optional<DrilldownDimension> dimension,
                               std::optional<std::string> preferredDatasetId, CompleteHandler onComplete,
                               ErrorHandler onError);
    static Engine::Routine LoadGroupBy(Catalog catalog, DataQueryFilters scoped, std::string groupBy,
                                       std::optional<std::string> preferredDatasetId, CompleteHandler onComplete,
                                       ErrorHandler onError);
    static Engine::Routine LoadAspect(Catalog catalog, DataQueryFilters scoped,
                                      std::optional<std::string> aspectDatasetId, CompleteHandler onComplete,
                                      ErrorHandler onError);
    // Group-by and aspect share one shape: one query, one set picked from its result.
    static Engine::Routine LoadPicked(Catalog catalog, DataQueryFilters query,
                                      std::optional<std::string> preferredDatasetId, std::string emptyMessage,
                                      CompleteHandler onComplete, ErrorHandler onError);
    static Engine::Routine LoadFilterSeries(Catalog catalog, DataQueryFilters scoped, std::string dimensionId,
                                            std::optional<std::string> preferredDatasetId,
                                            FilterOptions filterOptions, CompleteHandler onComplete,
                                            ErrorHandler onError);

    static std::vector<ChoiceEntry> ResolveFilterChoices(std::string_view dimensionId,
                                                         const FilterOptions* filterOptions);
    static void ApplyFilterChoice(DataQueryFilters* filters, std::string_view dimensionId, std::string_view value);
    static void ApplyAgeBand(std::string_view band, DataQueryFilters* filters);
    static float ExtractPrimaryValue(const DataSet* data, const DataQueryFilters& scoped);
    static DataSetPtr PickDataset(const std::vector<DataSetPtr>& datasets,
                                  const std::optional<std::string>& preferredId);
    static std::optional<std::string> InferCityFromLabel(std::string_view label);
    static std::optional<std::string> NormalizeStatusLabel(std::string_view label);
    static std::optional<std::string> FirstNonEmpty(std::initializer_list<std::optional<std::string_view>> values);

    static void Fail(const ErrorHandler& onError, const std::string& message);
};

}  // namespace DataViz::Data::Sources
