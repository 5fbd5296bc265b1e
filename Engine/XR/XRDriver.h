#pragma once

#include <string>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/XR/Handedness.h"
#include "Engine/XR/XRButton.h"

namespace Engine {

// How head and hand tracking reach the scene: a headset runtime (or the desktop host, or a test)
// reports poses here, and the next frame's input phase applies the latest of each, once, before any
// Start or Update. Poses are in the rig's tracking space: the head's and the hands' local poses under
// the camera offset. Non-finite poses are ignored.
//
// Each controller button is read by the hands (Hand::GetButton) and is a control of the input
// actions too, under its control path (ControlPathOf: "<XRController>{LeftHand}/primaryButton"), so
// an action bound to it starts when it goes down and is cancelled when it comes up (InputAction).
class XRDriver {
public:
    // Poses the player rig's head camera object.
    static void SetHeadPose(Vector3 position, Quaternion rotation);
    // Poses every active hand of that handedness (its local pose).
    static void SetHandPose(Handedness hand, Vector3 position, Quaternion rotation);
    // A button of the hand's controller went down or up. A press and a release between two frames
    // read as both in the next.
    static void SetButton(Handedness hand, XRButton button, bool pressed);
    // The select button (what the hand pointer clicks with, see HandPointer).
    static void SetSelectPressed(Handedness hand, bool pressed) { SetButton(hand, XRButton::Select, pressed); }

    // "<XRController>{LeftHand}/" or "{RightHand}/" and "triggerPressed", "gripPressed",
    // "primaryButton", "secondaryButton" or "menuButton".
    static std::string ControlPathOf(Handedness hand, XRButton button);
};

}  // namespace Engine
