/*
 * Answers ray queries by walking the collider tree and letting each wanted collider test the ray
 * itself. Cast passes null for a collider the query filters out, so the callback can still return
 * its current limit. Raycast lowers that limit with each better hit, while RaycastAll keeps it
 * fixed and sorts at the end.
 */
#include "Engine/Physics/Physics.h"

#include <algorithm>

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/ColliderTree.h"

namespace Engine {

namespace {

// Both hits must hold a collider, because a tie on distance reads the instance ids through it.
bool Nearer(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.Raw()->GetInstanceId() < b.collider.Raw()->GetInstanceId();
}

// Calls hit(collider) for the colliders of the query whose boxes the ray meets within the limit that
// hit returns.
template <typename Hit>
void Cast(const Ray& ray, float maxDistance, LayerMask layers, QueryTriggers triggers, Hit&& hit) {
    // The negated comparison also turns away a NaN distance, which fails every comparison;
    // infinity passes.
    if (!ray.origin.IsFinite() || !ray.direction.IsFinite() || !(maxDistance >= 0)) return;
    // With a unit direction the walk's ray parameter is a world distance, the same measure as the
    // limit.
    const Vector3 direction = ray.direction.Normalized();
    if (direction == Vector3::Zero) return;
    Detail::ColliderTree::Current().Walk(ray.origin, direction, maxDistance, [&](const Collider& collider) {
        const bool wanted = layers.Contains(collider.GetSceneObject().GetLayer()) &&
                            (!collider.isTrigger || triggers == QueryTriggers::Collide);
        return hit(wanted ? &collider : nullptr);
    });
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layers, QueryTriggers triggers) {
    bool found = false;
    float limit = maxDistance;
    RaycastHit candidate;
    Cast(ray, maxDistance, layers, triggers, [&](const Collider* collider) {
        // Each test writes to candidate, so one that fails or loses the comparison leaves the best
        // hit intact.
        if (collider != nullptr && collider->Raycast(ray, candidate, limit) && (!found || Nearer(candidate, hit))) {
            hit = candidate;
            found = true;
            limit = hit.distance;
        }
        return limit;
    });
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    RaycastHit candidate;
    Cast(ray, maxDistance, layers, triggers, [&](const Collider* collider) {
        if (collider != nullptr && collider->Raycast(ray, candidate, maxDistance)) hits.push_back(candidate);
        return maxDistance;
    });
    std::sort(hits.begin(), hits.end(), Nearer);
    return hits;
}

}  // namespace Engine
