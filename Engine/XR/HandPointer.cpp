#include "Engine/XR/HandPointer.h"

#include <limits>

#include "Engine/Core/Time.h"
#include "Engine/XR/HandUiInputModule.h"

namespace Engine {

Ray HandPointer::GetRay() const { return {GetTransform().GetPosition(), GetTransform().Forward()}; }

const ButtonState& HandPointer::SelectButton() const { return GetHand().GetButton(XRButton::Select); }

bool HandPointer::RaycastPhysics(RaycastHit& hit) const {
    return Detail::InteractablePointer::Raycast(GetRay(), maxDistance, layers, hit);
}

void HandPointer::Update() {
    if (!HandUiInputModule::DrivesHands()) Process(std::numeric_limits<float>::infinity());
}

void HandPointer::Process(float blockedFrom) {
    if (*processedFrame_ == Time::FrameCount()) return;
    *processedFrame_ = Time::FrameCount();
    const ButtonState& select = SelectButton();
    Detail::InteractablePointer::Frame frame;
    frame.ray = GetRay();
    frame.maxDistance = maxDistance;
    frame.layers = layers;
    frame.pressed = select.WasPressedThisFrame();
    frame.released = select.WasReleasedThisFrame();
    frame.blockedFrom = blockedFrom;
    pointer_->Process(frame);
}

void HandPointer::OnDisable() { pointer_->End(); }

}  // namespace Engine
