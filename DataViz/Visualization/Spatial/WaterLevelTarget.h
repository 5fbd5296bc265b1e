#pragma once

#include <string>
#include <vector>

#include "DataViz/Core/DataTags.h"
#include "DataViz/Core/SceneCapabilityIds.h"
#include "DataViz/Visualization/Spatial/EnvironmentTarget.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/Collider.h"

namespace DataViz::Visualization::Spatial {

// The water object of the scene, raised to a height between minY and maxY by the data set's
// normalised value and made selectable with its latest point. It returns to where it first stood on
// every reset.
class WaterLevelTarget : public EnvironmentTarget {
public:
    WaterLevelTarget() : EnvironmentTarget(SceneCapabilityIds::Water, DataTags::Water) {}

    // Authored. World heights in metres.
    float minY = 0.05f;
    float maxY = 1.15f;

    // The height is absolute: minY for a value of 0 (also without a configuration or points).
    void Apply(const Data::DataSetPtr& data, const EnvironmentConfig* config) override;
    // Back to the rest position, no longer selectable: highlight, layer and colliders as before.
    void ResetToDefault() override;

    Engine::Vector3 RestPosition() const { return *restPosition; }

protected:
    void Awake() override { CaptureRest(); }

private:
    // What the water was before it became selectable, to give it back.
    struct OwnState {
        bool recorded = false;
        int layer = 0;
        bool hadPointerTarget = false;
        std::vector<Engine::Ref<Engine::Collider>> colliders;
    };

    // Only the first time.
    void CaptureRest();
    void RecordOwnState();
    void StripSelection();

    Engine::Transient<Engine::Vector3> restPosition;
    Engine::Transient<bool> captured;
    Engine::Transient<OwnState> own;
};

}  // namespace DataViz::Visualization::Spatial
