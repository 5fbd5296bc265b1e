#include "DataViz/Visualization/Views/ContentBounds.h"

#include <array>

#include "DataViz/Interaction/Selection/VisualizationResizeHandle.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "DataViz/Visualization/Host/ChartStyle.h"
#include "DataViz/Visualization/Host/ChartVisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/TextRenderer.h"
#include "Engine/UI/WorldTextLabel.h"

namespace DataViz::Visualization::Views {

namespace {

constexpr std::string_view PlaceholderName = "SpawnPlaceholder";

enum class Reach { WithInactive, ActiveOnly };

// A box grown point by point, each point taken into the measuring space first.
class BoxGrower {
public:
    explicit BoxGrower(const Engine::Transform* space) : space_(space) {}

    void Add(Engine::Vector3 world) {
        const Engine::Vector3 point = space_ != nullptr ? space_->InverseTransformPoint(world) : world;
        if (!any_) {
            box_ = Engine::Bounds(point, Engine::Vector3::Zero);
            any_ = true;
        } else {
            box_.Encapsulate(point);
        }
    }
    void AddBox(const Engine::Bounds& world) {
        const Engine::Vector3 lo = world.Min();
        const Engine::Vector3 hi = world.Max();
        for (int corner = 0; corner < 8; ++corner)
            Add({(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y, (corner & 4) != 0 ? hi.z : lo.z});
    }
    bool Result(Engine::Bounds& bounds) const {
        bounds = any_ ? box_ : Engine::Bounds();
        const Engine::Vector3 size = bounds.Size();
        return any_ && Engine::Vector3::Dot(size, size) >= ContentBounds::MinSquaredSize;
    }

private:
    const Engine::Transform* space_;
    Engine::Bounds box_;
    bool any_ = false;
};

bool IsInactiveStageTemplate(const Engine::SceneObject& object) {
    const auto* view = object.GetComponentInParent<VisualizationBase>(true);
    return view != nullptr && !view->GetSceneObject().IsActiveInHierarchy();
}

bool IsScrollExpandableContent(const Engine::SceneObject& object) {
    const auto* scroll = object.GetComponentInParent<Engine::ScrollRect>(true);
    const Engine::RectTransform* content = scroll != nullptr ? scroll->content.Get() : nullptr;
    return content != nullptr && object.IsChildOf(content->GetSceneObject());
}

void AddObject(const Engine::SceneObject& object, Reach reach, BoxGrower& grower) {
    const bool strict = reach == Reach::WithInactive;
    const bool hasText = object.GetComponent<Engine::TextLabel>() != nullptr;
    const bool hasWorldText = object.GetComponent<Engine::WorldTextLabel>() != nullptr;
    for (const Engine::Renderer* renderer : object.GetComponents<Engine::Renderer>()) {
        if (strict && dynamic_cast<const Engine::LineRenderer*>(renderer) != nullptr) continue;
        const Engine::Bounds box = renderer->GetBounds();
        // An empty text draws nothing and stands at the object's origin.
        if (dynamic_cast<const Engine::TextRenderer*>(renderer) != nullptr && box.Size() == Engine::Vector3::Zero) continue;
        grower.AddBox(box);
    }
    if (!strict || !hasText) {
        for (const Engine::Collider* collider : object.GetComponents<Engine::Collider>()) grower.AddBox(collider->GetBounds());
    }
    if (const auto* rect = dynamic_cast<const Engine::RectTransform*>(&object.GetTransform()); rect != nullptr && !(strict && hasWorldText)) {
        for (const Engine::Vector3& corner : rect->GetWorldCorners()) grower.Add(corner);
    }
}

bool Measure(const Engine::Transform* root, const Engine::Transform* space, Reach reach, Engine::Bounds& bounds) {
    BoxGrower grower(space);
    if (root == nullptr) return grower.Result(bounds);
    const bool includeInactive = reach == Reach::WithInactive;
    // Transforms are visited in pre-order; IsHandle walks each object's parents, which stays cheap
    // at the depths a view reaches.
    for (const Engine::Transform* t : root->GetSceneObject().GetComponentsInChildren<Engine::Transform>(includeInactive)) {
        if (ContentBounds::IsHandle(t)) continue;
        AddObject(t->GetSceneObject(), reach, grower);
    }
    return grower.Result(bounds);
}

}  // namespace

bool ContentBounds::IsHandle(const Engine::Transform* t) {
    if (t == nullptr || !t->IsAlive()) return true;
    const Engine::SceneObject& object = t->GetSceneObject();
    if (Visualization::VisualizationResizeHandle::FindOn(&object) != nullptr) return true;
    if (object.GetComponentInParent<ChartStyle>(true) != nullptr) return true;
    if (object.GetComponentInParent<Elements::VizHeaderElement>(true) != nullptr) return true;
    if (IsInactiveStageTemplate(object) || IsScrollExpandableContent(object)) return true;
    return object.GetName() == PlaceholderName;
}

bool ContentBounds::TryMeasureWorld(const Engine::Transform* root, Engine::Bounds& bounds) {
    Engine::Canvas::ForceUpdateCanvases();
    return Measure(root, nullptr, Reach::WithInactive, bounds);
}

bool ContentBounds::TryMeasureLocal(const Engine::Transform* root, const Engine::Transform& space, Engine::Bounds& bounds) {
    Engine::Canvas::ForceUpdateCanvases();
    return Measure(root, &space, Reach::WithInactive, bounds);
}

bool ContentBounds::TryGetPlotBox(const Engine::Transform& content, Engine::Bounds& bounds) {
    const auto* view = content.GetSceneObject().GetComponent<VisualizationBase>();
    const auto* chart = view != nullptr ? dynamic_cast<const ChartVisualizationConfig*>(view->Config()) : nullptr;
    if (chart == nullptr) return false;
    // Also for sides that are not numbers.
    const auto side = [](float value) { return value > MinPlotSide ? value : MinPlotSide; };
    const float depth = side(chart->ResolvedDepth());
    bounds = Engine::Bounds::FromMinMax({0, 0, -depth / 2}, {side(chart->plotWidth), side(chart->plotHeight), depth / 2});
    return true;
}

bool ContentBounds::TryGetFitLocalBounds(const Engine::Transform& content, Engine::Bounds& bounds) {
    return TryGetPlotBox(content, bounds) || TryMeasureLocal(&content, content, bounds);
}

bool ContentBounds::TryMeasureActiveLocal(const Engine::Transform* root, const Engine::Transform& space,
                                          Engine::Bounds& bounds) {
    return Measure(root, &space, Reach::ActiveOnly, bounds);
}

}  // namespace DataViz::Visualization::Views
