#include "DataViz/Interaction/Menus/MenuFollower.h"

#include <algorithm>
#include <cmath>

#include "DataViz/Interaction/Menus/MenuSpawner.h"
#include "Engine/Core/Time.h"
#include "Engine/Math/Quaternion.h"

namespace DataViz::Interaction {

namespace {
constexpr float ShortestTime = 0.01f;
constexpr float LowestSpeed = 0.01f;
}  // namespace

void MenuFollower::LateUpdate() {
    const Engine::Transform* goal = target.Get();
    if (goal == nullptr) return;
    const float dt = Engine::Time::DeltaTime();
    Engine::Transform& self = GetTransform();
    self.SetPosition(Engine::Vector3::SmoothDamp(self.GetPosition(), goal->GetPosition(), *velocity,
                                                 std::max(smoothTime, ShortestTime), std::max(maxSpeed, LowestSpeed), dt));
    const float share = 1 - std::exp(-dt / std::max(rotationSmoothTime, ShortestTime));
    self.SetRotation(Engine::Quaternion::Slerp(self.GetRotation(), MenuSpawner::SpawnRotation(*goal, keepUpright), share));
}

}  // namespace DataViz::Interaction
