/*
 * Tests a pointer's screen point against the graphics of one canvas and appends a hit for each
 * that passes. The graphics come from GraphicRegistry in drawing order, so the loop counter is
 * also the depth. The screen tests run first, then the ray is met with the graphic's plane to get
 * the distance.
 */
#include "Engine/UI/GraphicRaycaster.h"

#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Ray.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/GraphicRegistry.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RaycastResult.h"

namespace Engine {

namespace {

// Below this the ray runs along the graphic's plane.
constexpr float ParallelLimit = 1e-6f;

}  // namespace

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = GetCanvas();
    if (canvas != nullptr && canvas->worldCamera) return canvas->worldCamera.Get();
    return Camera::Main();
}

void GraphicRaycaster::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) const {
    const Canvas* canvas = GetCanvas();
    const Camera* camera = EventCamera();
    if (canvas == nullptr || !canvas->IsEnabled() || camera == nullptr) return;
    const Vector2 point = pointer.position;
    const Ray ray = camera->ScreenPointToRay(point);
    const std::vector<Graphic*> graphics = GraphicRegistry::GraphicsFor(*canvas);
    for (std::size_t depth = 0; depth < graphics.size(); ++depth) {
        const Graphic& graphic = *graphics[depth];
        if (!graphic.raycastTarget) continue;
        if (!graphic.GetRectTransform().ContainsScreenPoint(point, *camera, graphic.raycastPadding)) continue;
        if (!graphic.IsRaycastLocationValid(point, camera)) continue;
        const Vector3 forward = graphic.GetTransform().Forward();
        // Positive when the graphic's forward points along the ray, which means the camera sees
        // its front; near zero the division below would blow up.
        const float facing = Vector3::Dot(forward, ray.direction);
        if (std::fabs(facing) < ParallelLimit || (ignoreReversedGraphics && facing < 0)) continue;
        // Distance along the ray to the plane. With forward (0, 0, 1), a graphic 10 ahead in z and
        // ray direction (0, 0.6, 0.8), it is 10 / 0.8 = 12.5.
        const float distance = Vector3::Dot(forward, graphic.GetTransform().GetPosition() - ray.origin) / facing;
        // Written as a negation so that a NaN distance is dropped along with planes behind the
        // ray's origin.
        if (!(distance >= 0)) continue;

        RaycastResult hit;
        hit.object = &graphic.GetSceneObject();
        hit.module = const_cast<GraphicRaycaster*>(this);
        hit.distance = distance;
        // Taken before the push, so it continues after the hits that earlier casters left in
        // results.
        hit.index = static_cast<int>(results.size());
        hit.depth = static_cast<int>(depth);
        hit.sortingLayer = canvas->EffectiveSortingLayerID();
        hit.sortingOrder = canvas->EffectiveSortingOrder();
        hit.worldPosition = ray.GetPoint(distance);
        hit.worldNormal = -forward;
        hit.screenPosition = point;
        results.push_back(std::move(hit));
    }
}

}  // namespace Engine
