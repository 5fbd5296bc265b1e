#include "DataViz/Visualization/Configs/LineChartConfig.h"

#include "DataViz/Data/DataSet.h"
#include "DataViz/Data/Sources/CitizenReporter/CitizenReporterMapper.h"
#include "DataViz/Data/Sources/FoodSecurity/FoodSecurityMapper.h"
#include "Engine/Text/Text.h"

namespace DataViz::Visualization {

bool LineChartConfig::IsTrendsDataId(std::string_view dataId) {
    return Engine::Text::EqualsIgnoreCase(dataId, Data::Sources::FoodSecurityMapper::TrendsId) ||
           Engine::Text::EqualsIgnoreCase(dataId, Data::Sources::CitizenReporterMapper::TrendsId);
}

bool LineChartConfig::IsRuntimeCompatible(const Data::DataSet* data) const { return data != nullptr && IsTrendsDataId(data->id); }

std::optional<std::string> LineChartConfig::RuntimeIncompatibilityReason(const Data::DataSet* data, std::string_view dataTitle) const {
    if (IsRuntimeCompatible(data)) return std::nullopt;
    return CannotShowText(dataTitle, "Line charts are only available for Trends data.");
}

}  // namespace DataViz::Visualization
