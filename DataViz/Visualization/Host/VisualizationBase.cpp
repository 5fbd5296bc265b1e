#include "DataViz/Visualization/Host/VisualizationBase.h"

#include <utility>

#include "DataViz/Core/SceneObjectUtil.h"
#include "DataViz/Data/DataDetails.h"
#include "DataViz/Visualization/Host/PaletteUtility.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"

namespace DataViz::Visualization::Views {

void VisualizationBase::Bind(Data::DataSetPtr data, const VisualizationConfig* viewConfig) {
    boundData = std::move(data);
    config.Reset(viewConfig);
    Clear();
    const VisualizationConfig* bound = config.Get();
    if (!boundData || bound == nullptr) return;

    boundData->EnsureInitialized();
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(Engine::Vector3::Zero);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    const float scale = bound->WorldScale();
    transform.SetLocalScale({scale, scale, scale});
    Build();
    ApplyNoPlayerCollisionLayer();
}

void VisualizationBase::ApplyNoPlayerCollisionLayer() {
    const int noCollision = Engine::Layers::NameToLayer(NoPlayerCollisionLayerName);
    if (noCollision < 0) return;
    const int ui = Engine::Layers::NameToLayer("UI");
    // Inactive ones too: a chart element shown later must not collide either. Objects on layers of
    // their own (grab handles and the like) keep them.
    for (const Engine::Collider* collider : GetComponentsInChildren<Engine::Collider>(true)) {
        Engine::SceneObject& object = collider->GetSceneObject();
        const int layer = object.GetLayer();
        if (layer == Engine::Layers::Default || layer == ui) object.SetLayer(noCollision);
    }
}

void VisualizationBase::Clear() { SceneObjectUtil::DestroyChildren(&GetTransform()); }

void VisualizationBase::ApplyWorldPlacement(Engine::Vector3 localPosition, Engine::Quaternion localRotation,
                                            Engine::Vector3 localScale) {
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(localPosition);
    transform.SetLocalRotation(localRotation);
    transform.SetLocalScale(localScale);
}

void VisualizationBase::NotifyWorldPlacementChanged() { worldPlacementChanged.Raise(); }

std::string VisualizationBase::HeaderText() const { return boundData ? boundData->title : std::string("Data"); }

std::string VisualizationBase::ContextCaption() const { return Data::DataDetails::ContextCaption(boundData.get()); }

Engine::Color VisualizationBase::ColorAt(int index) { return PaletteUtility::ColorAt(index); }

const Data::DataSeries* VisualizationBase::PrimarySeries() const {
    return boundData ? std::as_const(*boundData).GetSeries(0) : nullptr;
}

}  // namespace DataViz::Visualization::Views
