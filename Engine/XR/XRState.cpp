#include "Engine/XR/XRState.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/PlayerRig.h"

namespace Engine::Detail {

XRState& XRState::Get() {
    // Remade by the runtime's reset, after the reset dropped the hooks: the new one hooks in again.
    static ProcessStatic<XRState> state;
    return *state;
}

XRState::XRState()
    : inputHook_(Runtime::AddHook(FrameHook::Input, [this] { ApplyPoses(); })),
      renderHook_(Runtime::AddHook(FrameHook::Render, [this] { ReleaseFromGoingHands(); })) {}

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

void XRState::ReleaseFromGoingHands() {
    holdingHands.erase(std::remove_if(holdingHands.begin(), holdingHands.end(),
                                      [](const Ref<Hand>& hand) { return !hand || !hand->HeldGrabbable(); }),
                       holdingHands.end());
    const std::vector<Ref<Hand>> hands = holdingHands;
    for (const auto& hand : hands)
        if (hand && IsGoing(hand->GetSceneObject())) hand->Release();
}

}  // namespace Engine::Detail
