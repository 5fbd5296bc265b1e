#include "DataViz/Visualization/Geometry/PictographBuilder.h"

#include <algorithm>
#include <cmath>

#include "DataViz/Data/SeriesStats.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Engine/Math/Mathf.h"

namespace DataViz::Visualization::Geometry {

void PictographBuilder::Build(const Data::DataSeries* series, const PictographConfig* config,
                              std::vector<PictographIcon>& icons, std::vector<PictographColumn>& columns,
                              float& valuePerIcon) {
    icons.clear();
    columns.clear();
    valuePerIcon = 1.0f;
    if (series == nullptr || series->points.empty() || config == nullptr) return;
    valuePerIcon = ResolveValuePerIcon(series, config->valuePerIcon, config->maxIconsPerPoint);

    const Engine::Vector3 iconSize = config->iconSize;
    const float slot = config->plotWidth / static_cast<float>(series->points.size());
    // With a slot of 0.1 and a columnGap of 0.08 only 0.02 is left, which is raised to
    // MinIconWidth; the configured icon width stays the upper limit.
    const float width = std::min(iconSize.x, std::max(slot - config->columnGap, MinIconWidth));
    // At least one row, since the icon loop divides by it.
    const int rows = std::max(config->stackHeight, 1);
    columns.reserve(series->points.size());
    for (std::size_t i = 0; i < series->points.size(); ++i) {
        const Data::DataPoint& point = series->points[i];
        const int count = IconCount(point.value, valuePerIcon, config->maxIconsPerPoint);
        const float x = slot * (static_cast<float>(i) + 0.5f);
        const Engine::Color colour = PaletteUtility::ColorAt(static_cast<int>(i));
        for (int j = 0; j < count; ++j) {
            // With 5 rows, icon 7 lands in row 2 of layer 1.
            const int row = j % rows;
            const int layer = j / rows;
            icons.push_back({&point, series, colour,
                             {x, iconSize.y / 2.0f + (iconSize.y + config->stackGap) * static_cast<float>(row),
                              -(iconSize.z + config->depthGap) * static_cast<float>(layer)},
                             {width, iconSize.y, iconSize.z}});
        }
        // Added even when the point gets no icons, so its label still has a place.
        columns.push_back({&point, {x, LabelY, 0.0f}});
    }
}

float PictographBuilder::ResolveValuePerIcon(const Data::DataSeries* series, float configured, int maxIconsPerPoint) {
    if (configured > 0.0f) return configured;
    float min = 0.0f;
    float max = 0.0f;
    Data::SeriesStats::GetRange(series, min, max);
    if (!(max > 0.0f)) return 1.0f;
    // A largest value of 50 with 10 icons gives 5 per icon, so a value of 23 is 4.6 and shows 5
    // icons.
    return max / static_cast<float>(std::max(maxIconsPerPoint, 1));
}

int PictographBuilder::IconCount(float value, float valuePerIcon, int maxIcons) {
    const float quotient = value / valuePerIcon;
    // Both cases must leave before the clamp: it would pass a NaN through, and a negative maxIcons
    // would put its upper bound below its lower one.
    if (std::isnan(quotient) || maxIcons <= 0) return 0;
    return Engine::Mathf::RoundToInt(std::clamp(quotient, 0.0f, static_cast<float>(maxIcons)));
}

}  // namespace DataViz::Visualization::Geometry
