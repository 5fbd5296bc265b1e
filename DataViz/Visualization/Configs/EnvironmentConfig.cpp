#include "DataViz/Visualization/Configs/EnvironmentConfig.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DataViz/Data/SeriesStats.h"
#include "DataViz/Visualization/Host/IEnvironmentTargetRegistry.h"
#include "DataViz/Visualization/Host/VisualizationCompatibility.h"
#include "Engine/Math/Mathf.h"

namespace DataViz::Visualization {

namespace {

// A fixed range this flat counts as empty; the floor is eight smallest normal floats.
bool NearlyEqual(float a, float b) {
    // Relative to the larger end: for 10 the tolerance is about 0.00001. The floor is needed for
    // two zeros, where a relative tolerance of 0 would fail the strict comparison.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::min());
    return std::fabs(b - a) < tolerance;
}

}  // namespace

bool EnvironmentConfig::OfferInMenu() const { return IEnvironmentTargetRegistry::Current().HasTargets(); }

bool EnvironmentConfig::IsRuntimeCompatible(const Data::DataSet* data) const {
    return IEnvironmentTargetRegistry::Current().HasMatch(data);
}

std::optional<std::string> EnvironmentConfig::RuntimeIncompatibilityReason(const Data::DataSet* data,
                                                                           std::string_view dataTitle) const {
    const IEnvironmentTargetRegistry& targets = IEnvironmentTargetRegistry::Current();
    if (targets.HasMatch(data)) return std::nullopt;
    const auto tags = targets.AvailableDataTags();
    // No tags at all is put down to the scene, not to the data set.
    if (tags.empty()) return CannotShowText(dataTitle, "This scene has no environment features to change.");
    return CannotShowText(dataTitle,
                          "This view updates scene features for data tagged: " + VisualizationCompatibility::Join(tags) + ".");
}

float EnvironmentConfig::NormalizedValue(const Data::DataSeries* series) const {
    const float value = Data::SeriesStats::Aggregate(series, valueMode);
    float min = minValue;
    float max = maxValue;
    if (autoRange) {
        Data::SeriesStats::GetRange(series, min, max);
    } else if (NearlyEqual(min, max)) {
        // A flat fixed range is widened to one unit: with both ends at 5, a value of 5.25 gives
        // 0.25.
        max = min + 1.0f;
    }
    // Still possible after the widening, since adding 1 to a float as large as 1e9 changes
    // nothing; the division below would then be by zero.
    if (min == max) return 0.0f;
    const float t = (value - min) / (max - min);
    // A range or value that is not a number leaves the target at its low end.
    return std::isnan(t) ? 0.0f : Engine::Mathf::Clamp01(t);
}

int EnvironmentConfig::SpawnCountFor(const Data::DataPoint* point) const {
    if (point == nullptr) return 0;
    if (spawnMode == SpawnMode::OnePerPoint) return 1;
    // With a multiplier of 0.5, a value of 5 gives 2.5 and rounds to 2, while 7 gives 3.5 and
    // rounds to 4.
    const double count = Engine::Mathf::RoundHalfEven(static_cast<double>(point->value) * static_cast<double>(countMultiplier));
    if (!std::isfinite(count) || count < 0.0) return 0;
    const int cap = std::max(maxPerPoint, 0);
    // Compared as double before the cast, so a count beyond the range of int becomes the cap
    // instead of an undefined conversion.
    return count < static_cast<double>(cap) ? static_cast<int>(count) : cap;
}

float EnvironmentConfig::SpawnScaleFor(float value, float min, float max) const {
    if (!scaleByValue) return (minScale + maxScale) / 2.0f;
    // A flat or reversed range gives the middle scale. With scales 0.15 and 0.45, a value of 5
    // between 0 and 10 gives 0.3.
    const float t = max > min ? Engine::Mathf::Clamp01((value - min) / (max - min)) : 0.5f;
    return minScale + t * (maxScale - minScale);
}

}  // namespace DataViz::Visualization
