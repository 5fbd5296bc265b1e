#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DataViz/Data/AggregateMode.h"
#include "DataViz/Data/DataPoint.h"
#include "DataViz/Data/DataSeries.h"
#include "DataViz/Visualization/Configs/SpawnMode.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "Engine/Core/SceneObject.h"

namespace DataViz::Visualization {

// Shows data by changing the scene's environment targets (spawn volumes, water), so it is offered
// only while the scene has one.
class EnvironmentConfig : public VisualizationConfig {
public:
    // Authored.
    // How a series is reduced to one value.
    Data::AggregateMode valueMode = Data::AggregateMode::Latest;
    // The value range comes from the series itself; otherwise minValue to maxValue.
    bool autoRange = true;
    float minValue = 0.0f;
    float maxValue = 10.0f;
    // Cloned for every spawned instance; without it the spawn volume makes cylinder glyphs.
    Engine::Ref<Engine::SceneObject> spawnTemplate;
    SpawnMode spawnMode = SpawnMode::ValueAsCount;
    // Instances per unit of value.
    float countMultiplier = 0.02f;
    // The cap of instances per point.
    int maxPerPoint = 25;
    bool scaleByValue = true;
    float minScale = 0.15f;
    float maxScale = 0.45f;

    using VisualizationConfig::VisualizationConfig;

    VisualizationKind Kind() const override { return VisualizationKind::Environment; }
    // While an environment target is registered.
    bool OfferInMenu() const override;
    // Some environment target matches the data set.
    bool IsRuntimeCompatible(const Data::DataSet* data) const override;
    std::optional<std::string> RuntimeIncompatibilityReason(const Data::DataSet* data, std::string_view dataTitle) const override;

    // The series reduced by valueMode, placed in its range: 0 to 1.
    float NormalizedValue(const Data::DataSeries* series) const;
    // The instances to spawn for a point: value times countMultiplier, a half to the even neighbour, at
    // most maxPerPoint; 0 without a point and for a negative or infinite count.
    int SpawnCountFor(const Data::DataPoint* point) const;
    // The instance scale for a value between min and max; the middle scale without scaleByValue.
    float SpawnScaleFor(float value, float min, float max) const;
};

}  // namespace DataViz::Visualization
