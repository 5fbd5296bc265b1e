#include "DataViz/Visualization/Geometry/ChartLayout.h"

#include <array>
#include <cmath>
#include <limits>

#include "Engine/Math/Mathf.h"
#include "Engine/Text/Culture.h"

namespace DataViz::Visualization::Views {

namespace {

constexpr std::array<float, 5> StepMultipliers{1.0f, 2.0f, 2.5f, 5.0f, 10.0f};
constexpr float NoRange = 0.0001f;

}  // namespace

ChartLayout::NiceAxis ChartLayout::ComputeNiceAxis(const Data::DataSet* data, int maxTicks) {
    float dataMax = 0.0f;
    if (data != nullptr) {
        for (const auto& series : data->series) {
            for (const auto& point : series.points) {
                if (point.value > dataMax) dataMax = point.value;
            }
        }
    }
    return ComputeNiceAxis(dataMax, maxTicks);
}

ChartLayout::NiceAxis ChartLayout::ComputeNiceAxis(float dataMax, int maxTicks) {
    if (!(dataMax > NoRange)) return {1.0f, 0.25f};
    const auto ticks = static_cast<float>(maxTicks > 2 ? maxTicks : 2);
    const float magnitude = std::pow(10.0f, std::floor(std::log10(dataMax / ticks)));
    // The last multiplier is taken when none before it fits, so an infinite maximum still ends
    // on a step.
    float step = magnitude;
    float count = 1.0f;
    for (const float multiplier : StepMultipliers) {
        step = magnitude * multiplier;
        count = std::ceil(dataMax / step - NoRange);
        if (count <= ticks || std::isinf(count)) break;
    }
    return {(count > 1.0f ? count : 1.0f) * step, step};
}

float ChartLayout::Normalize(float value, float min, float max) {
    const float range = max - min;
    if (!(range > NoRange)) return 0.0f;
    return Engine::Mathf::Clamp01((value - min) / range);
}

ChartLayout::PlotRange ChartLayout::GetPlotRange(const Data::DataSeries* series) {
    if (series == nullptr || series->points.empty()) return {};
    float largest = -std::numeric_limits<float>::infinity();
    for (const auto& point : series->points) {
        if (point.value > largest) largest = point.value;
    }
    return {0.0f, largest > 0.0f ? largest * 1.05f : 1.0f};
}

std::string ChartLayout::FormatAxisValue(float value) {
    const auto rounded = static_cast<float>(Engine::Mathf::RoundHalfEven(static_cast<double>(value) * 1e6) / 1e6);
    const auto& culture = Engine::Culture::Current();
    return culture.FormatSingle(rounded, std::fabs(rounded) >= 1000.0f ? "N0" : "0.######");
}

float ChartLayout::XAt(int index, int count, float width) {
    if (count < 2) return width * 0.5f;
    return static_cast<float>(index) * width / static_cast<float>(count - 1);
}

}  // namespace DataViz::Visualization::Views
