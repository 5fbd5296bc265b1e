#include "Engine/XR/MousePointer.h"

#include "Engine/Input/Mouse.h"
#include "Engine/Rendering/Camera.h"

namespace Engine {

void MousePointer::Process(const Camera& camera, float blockedFrom) {
    const Mouse* mouse = Mouse::Current();
    if (mouse == nullptr) {
        End();
        return;
    }
    Detail::InteractablePointer::Frame frame;
    frame.ray = camera.ScreenPointToRay(mouse->Position());
    frame.maxDistance = maxDistance;
    frame.layers = layers;
    frame.pressed = mouse->LeftButton().WasPressedThisFrame();
    frame.released = mouse->LeftButton().WasReleasedThisFrame();
    frame.blockedFrom = blockedFrom;
    frame.screenPosition = mouse->Position();
    pointer_.Process(frame);
}

}  // namespace Engine
