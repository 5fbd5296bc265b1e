#include "DataViz/Visualization/Geometry/LineChartBuilder.h"

#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "DataViz/Visualization/Geometry/ChartLayout.h"

namespace DataViz::Visualization::Geometry {

void LineChartBuilder::Build(const Data::DataSet* data, const ChartVisualizationConfig* config, float lineWidth,
                             float markerSize, std::vector<LineStrip>& strips, std::vector<LineMark>& marks) {
    strips.clear();
    marks.clear();
    if (data == nullptr || config == nullptr) return;

    const Views::ChartLayout::NiceAxis axis = Views::ChartLayout::ComputeNiceAxis(data);
    const float depth = config->ResolvedDepth();
    for (std::size_t s = 0; s < data->series.size(); ++s) {
        const Data::DataSeries& series = data->series[s];
        // An empty series is skipped but still uses up its index, so the series after it keep
        // their colour and depth.
        if (series.points.empty()) continue;
        const Engine::Color colour = PaletteUtility::ColorAt(static_cast<int>(s));
        const auto n = static_cast<int>(series.points.size());
        const float z = depth * static_cast<float>(s) * 0.35f;
        LineStrip strip{&series, {}, colour, lineWidth};
        strip.positions.reserve(series.points.size());
        for (int i = 0; i < n; ++i) {
            const Data::DataPoint& point = series.points[static_cast<std::size_t>(i)];
            const Engine::Vector3 position{Views::ChartLayout::XAt(i, n, config->plotWidth),
                                           config->plotHeight * Views::ChartLayout::Normalize(point.value, 0.0f, axis.axisMax), z};
            strip.positions.push_back(position);
            marks.push_back({&point, &series, colour, position, markerSize});
        }
        strips.push_back(std::move(strip));
    }
}

}  // namespace DataViz::Visualization::Geometry
