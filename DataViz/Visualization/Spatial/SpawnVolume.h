#pragma once

#include <string>

#include "DataViz/Core/DataTags.h"
#include "DataViz/Core/SceneCapabilityIds.h"
#include "DataViz/Data/DataPoint.h"
#include "DataViz/Visualization/Spatial/EnvironmentTarget.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Platform/Random.h"

namespace DataViz::Visualization::Spatial {

// An authored area in which the environment kind spawns one set of instances (trees) per data set:
// per point, a number and a size of instances that follow its value, at places drawn from a
// generator seeded by the data set, so the same data set always gives the same layout.
class SpawnVolume : public EnvironmentTarget {
public:
    SpawnVolume() : EnvironmentTarget(SceneCapabilityIds::ForestSpawn, DataTags::Trees) {}

    // Authored. Full size in metres along the world axes, centred on the object; the object's scale and
    // rotation do not change it.
    Engine::Vector3 size{3.0f, 0.2f, 3.0f};

    Engine::Bounds WorldBounds() const;
    // Replaces the previous instances with those of the data set's first series; nothing more
    // without a series or a configuration.
    void Apply(const Data::DataSetPtr& data, const EnvironmentConfig* config) override;
    // Removes the instances (at the end of the frame).
    void ResetToDefault() override;

    // The object holding the current instances; none while there are none.
    Engine::SceneObject* SpawnedRoot() const { return spawnedRoot->Get(); }

private:
    Engine::SceneObject& CreateInstance(const EnvironmentConfig& config, Engine::Vector3 worldPosition, float scale,
                                        Engine::Vector3 visualSize, Engine::Color color, const Data::DataPoint* point);
    // Two draws, x first; y is the floor of the bounds.
    static Engine::Vector3 RandomInBounds(const Engine::Bounds& bounds, Engine::Random& rng);

    Engine::Transient<Engine::Ref<Engine::SceneObject>> spawnedRoot;
};

}  // namespace DataViz::Visualization::Spatial
