#include "Engine/XR/XRState.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"

namespace Engine::Detail {

XRState& XRState::Get() {
    static ProcessStatic<XRState> state;
    static const bool hooked = [] {
        Runtime::AddEngineHook(Phase::Input, 0, [] {
            Get().ApplyPoses();
            Get().TakeSelectSnapshot();
        });
        // The last hook point before the deferred destruction: after the frame is drawn.
        Runtime::AddEngineHook(Phase::Render, std::numeric_limits<int>::max(), [] { Get().ReleaseFromGoingHands(); });
        return true;
    }();
    (void)hooked;
    return *state;
}

bool XRState::IsGoing(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->GetParent())
        if (at->IsDestroyRequested() || at->IsTearingDown()) return true;
    return false;
}

void XRState::ApplyPoses() {
    const auto take = [](std::optional<Pose>& pose) { return std::exchange(pose, std::nullopt); };
    if (const auto pose = take(head)) {
        if (PlayerRig* rig = PlayerRig::Instance()) {
            rig->Head().SetLocalPosition(pose->position);
            rig->Head().SetLocalRotation(pose->rotation);
        }
    }
    const auto left = take(leftHand);
    const auto right = take(rightHand);
    if (!left && !right) return;
    for (Hand* hand : Hand::ActiveHands()) {
        const auto& pose = hand->handedness == Handedness::Left ? left : right;
        if (!pose) continue;
        hand->GetTransform().SetLocalPosition(pose->position);
        hand->GetTransform().SetLocalRotation(pose->rotation);
    }
}

void XRState::TakeSelectSnapshot() {
    for (int i = 0; i < 2; ++i) {
        frameSelect[i] = fedSelect[i];
        fedSelect[i].ClearEdges();
    }
}

void XRState::ReleaseFromGoingHands() {
    holdingHands.erase(std::remove_if(holdingHands.begin(), holdingHands.end(),
                                      [](const Ref<Hand>& hand) { return !hand || !hand->HeldGrabbable(); }),
                       holdingHands.end());
    const std::vector<Ref<Hand>> hands = holdingHands;
    for (const auto& hand : hands)
        if (hand && IsGoing(hand->GetSceneObject())) hand->Release();
}

}  // namespace Engine::Detail
