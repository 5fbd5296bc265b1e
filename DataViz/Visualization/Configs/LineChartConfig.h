#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"

namespace DataViz::Visualization {

// Line charts are offered only for the trend data sets.
class LineChartConfig : public ChartVisualizationConfig {
public:
    // Authored.
    float lineWidth = 0.03f;
    float markerSize = 0.08f;
    bool showMarkers = true;

    using ChartVisualizationConfig::ChartVisualizationConfig;

    // "food-security-trends" or "citizen-reporter-trends", ignoring case.
    static bool IsTrendsDataId(std::string_view dataId);

    VisualizationKind Kind() const override { return VisualizationKind::Line; }
    bool OffersForDataId(std::string_view dataId) const override { return IsTrendsDataId(dataId); }
    // False without a data set.
    bool IsRuntimeCompatible(const Data::DataSet* data) const override;
    std::optional<std::string> RuntimeIncompatibilityReason(const Data::DataSet* data, std::string_view dataTitle) const override;
};

}  // namespace DataViz::Visualization
