#include "DataViz/Data/Sources/Api/DataSourceBase.h"

#include <exception>

#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

std::string DataSourceBase::DisplayName() const {
    if (displayName && !Engine::Text::IsBlank(*displayName)) return *displayName;
    return GetName();
}

DataSetPtr DataSourceBase::Load(const DataQueryFilters* filters) {
    std::vector<DataSetPtr> sets = LoadAll(filters);
    return sets.empty() ? nullptr : sets.front();
}

Engine::Routine DataSourceBase::LoadAllAsync(std::optional<DataQueryFilters> filters, DataSetsCallback onComplete,
                                             ErrorCallback onError) {
    std::vector<DataSetPtr> sets;
    try {
        sets = LoadAll(filters ? &*filters : nullptr);
    } catch (const std::exception& error) {
        if (onError) onError(error.what());
        co_return;
    } catch (...) {
        if (onError) onError("The data source failed without saying why.");
        co_return;
    }
    if (onComplete) onComplete(sets);
}

}  // namespace DataViz::Data::Sources
