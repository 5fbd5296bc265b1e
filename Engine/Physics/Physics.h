#pragma once

#include <limits>
#include <vector>

#include "Engine/Math/Ray.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Physics/RaycastHit.h"

namespace Engine {

// Whether a query hits trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Ray casts against the colliders of the active scene: those enabled on active objects, on a layer
// of the mask. A hit lies at most maxDistance from the ray's origin. Colliders met at the same
// distance come in the order they were created (the lower instance id first), so results never
// depend on how the scene is stored. The colliders are kept in a bounding-volume tree that follows
// their moves, so a cast tests only those near the ray (see ColliderTree).
//
//   RaycastHit hit;
//   if (Physics::Raycast(camera.ScreenPointToRay(mouse), hit, 200.0f)) Select(hit.collider);
//
// A zero or non-finite direction, a non-finite origin and a negative or NaN maxDistance hit nothing;
// see Collider::Raycast for what one collider counts as a hit.
class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers = ~LayerMask::Of(Layers::IgnoreRaycast);

    // The nearest hit; hit is set only when there is one.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        LayerMask layers = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider the ray meets, once each, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                                              LayerMask layers = DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
};

}  // namespace Engine
