#include "Engine/Physics/Physics.h"

#include <algorithm>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"

namespace Engine {

namespace {

// The colliders a query may hit.
std::vector<const Collider*> Candidates(LayerMask layers, QueryTriggers triggers) {
    std::vector<const Collider*> found;
    for (const Collider* collider : EnabledComponents<Collider>::All())
        if (layers.Contains(collider->GetSceneObject().GetLayer()) && (triggers == QueryTriggers::Collide || !collider->isTrigger))
            found.push_back(collider);
    return found;
}

bool Nearer(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider.Raw()->GetInstanceId() < b.collider.Raw()->GetInstanceId();
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layers, QueryTriggers triggers) {
    bool found = false;
    RaycastHit candidate;
    for (const Collider* collider : Candidates(layers, triggers)) {
        if (!collider->Raycast(ray, candidate, found ? hit.distance : maxDistance)) continue;
        if (!found || Nearer(candidate, hit)) hit = candidate;
        found = true;
    }
    return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layers, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    RaycastHit candidate;
    for (const Collider* collider : Candidates(layers, triggers))
        if (collider->Raycast(ray, candidate, maxDistance)) hits.push_back(candidate);
    std::sort(hits.begin(), hits.end(), Nearer);
    return hits;
}

}  // namespace Engine
