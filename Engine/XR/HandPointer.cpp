#include "Engine/XR/HandPointer.h"

#include <limits>
#include <vector>

#include "Engine/Core/EnabledComponents.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/XR/HandUiInputModule.h"

namespace Engine {

namespace {

bool& PointingSuspended() {
    static ProcessStatic<bool> suspended;
    return *suspended;
}

}  // namespace

void HandPointer::SetPointingSuspended(bool suspended) {
    const bool starts = suspended && !PointingSuspended();
    PointingSuspended() = suspended;
    if (!starts) return;
    // An exit handler may destroy another hand.
    std::vector<Ref<HandPointer>> pointers;
    for (HandPointer* pointer : EnabledComponents<HandPointer>::All()) pointers.emplace_back(pointer);
    for (const Ref<HandPointer>& pointer : pointers)
        if (pointer) pointer->pointer_->End();
}

bool HandPointer::IsPointingSuspended() { return PointingSuspended(); }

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
    if (PointingSuspended()) {
        pointer_->End();
        return;
    }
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
