#pragma once

#include <vector>

#include "DataViz/Data/DataSeries.h"
#include "DataViz/Visualization/Configs/PictographConfig.h"
#include "DataViz/Visualization/Geometry/PictographColumn.h"
#include "DataViz/Visualization/Geometry/PictographIcon.h"

namespace DataViz::Visualization::Geometry {

// One column of icons per point, one icon per valuePerIcon of its value: the columns share the plot
// width evenly, icons stack upward from y = 0 in rows of stackHeight, and each further layer of a
// column stands one icon depth plus depthGap nearer the viewer (towards -z). Icons are narrowed to
// fit their slot, but never below MinIconWidth.
class PictographBuilder {
public:
    static constexpr float MinIconWidth = 0.04f;
    static constexpr float LabelY = -0.12f;

    // Refills icons and columns (cleared first) and sets valuePerIcon; without points or
    // configuration the lists stay empty and valuePerIcon is 1.
    static void Build(const Data::DataSeries* series, const PictographConfig* config, std::vector<PictographIcon>& icons,
                      std::vector<PictographColumn>& columns, float& valuePerIcon);
    // The configured value when it is positive; otherwise the largest value shared out over
    // maxIconsPerPoint icons (at least one), or 1 when no value is positive.
    static float ResolveValuePerIcon(const Data::DataSeries* series, float configured, int maxIconsPerPoint);
    // value / valuePerIcon held to [0, maxIcons] before it is rounded (a half to the even
    // neighbour), so a huge quotient is a full column and one that is not a number is none.
    static int IconCount(float value, float valuePerIcon, int maxIcons);
};

}  // namespace DataViz::Visualization::Geometry
