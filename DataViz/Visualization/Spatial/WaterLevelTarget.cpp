#include "DataViz/Visualization/Spatial/WaterLevelTarget.h"

#include <algorithm>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/EnvironmentConfig.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/XR/HandPointerInteractable.h"

namespace DataViz::Visualization::Spatial {

void WaterLevelTarget::Apply(const Data::DataSetPtr& data, const EnvironmentConfig* config) {
    // Covers a call that comes before Awake; moving first would lose the rest position.
    CaptureRest();
    const Data::DataSeries* series = data ? std::as_const(*data).GetSeries(0) : nullptr;
    const float value = config != nullptr ? config->NormalizedValue(series) : 0.0f;
    const float t = Engine::Mathf::Clamp01(value);
    const Engine::Vector3 rest = *restPosition;
    // A value of 0.5 with the default heights gives 0.05 + 1.1 * 0.5 = 0.6.
    GetTransform().SetPosition({rest.x, minY + (maxY - minY) * t, rest.z});
    if (series == nullptr || series->points.empty()) return;
    RecordOwnState();
    Interaction::DataElementView::Attach(&GetSceneObject(), data, series, &series->points.back());
}

void WaterLevelTarget::ResetToDefault() {
    CaptureRest();
    GetTransform().SetPosition(*restPosition);
    StripSelection();
}

void WaterLevelTarget::CaptureRest() {
    if (*captured) return;
    restPosition = GetTransform().GetPosition();
    captured = true;
}

void WaterLevelTarget::RecordOwnState() {
    // A second Apply without a reset must not record the first one's additions as the object's
    // own.
    if (own->recorded) return;
    const Engine::SceneObject& object = GetSceneObject();
    OwnState state;
    state.recorded = true;
    state.layer = object.GetLayer();
    state.hadPointerTarget = object.GetComponent<Engine::HandPointerInteractable>() != nullptr;
    for (Engine::Collider* collider : object.GetComponents<Engine::Collider>()) state.colliders.emplace_back(collider);
    own = std::move(state);
}

void WaterLevelTarget::StripSelection() {
    Engine::SceneObject& object = GetSceneObject();
    if (auto* element = object.GetComponent<Interaction::DataElementView>()) {
        // Its own colour and size first: a highlighted element would otherwise keep them.
        element->SetHighlighted(false);
        // Immediate, so that an Apply later in the same frame does not find leftovers and record
        // them as original.
        Engine::DestroyImmediate(element);
    }
    if (!own->recorded) return;
    const OwnState state = std::move(*own);
    // Emptied so that the next Apply records afresh.
    own = OwnState{};
    if (!state.hadPointerTarget) Engine::DestroyImmediate(object.GetComponent<Engine::HandPointerInteractable>());
    for (Engine::Collider* collider : object.GetComponents<Engine::Collider>()) {
        const bool itsOwn = std::any_of(state.colliders.begin(), state.colliders.end(),
                                        [collider](const Engine::Ref<Engine::Collider>& kept) { return kept == collider; });
        if (!itsOwn) Engine::DestroyImmediate(collider);
    }
    object.SetLayer(state.layer);
}

}  // namespace DataViz::Visualization::Spatial
