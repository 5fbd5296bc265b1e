#include "DataViz/Data/Sources/DataSourceBase.h"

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

}  // namespace DataViz::Data::Sources
