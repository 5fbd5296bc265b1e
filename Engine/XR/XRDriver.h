#pragma once

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/XR/Handedness.h"

namespace Engine {

// How head and hand tracking reach the scene: a headset runtime (or the desktop host, or a test)
// reports poses here, and the next frame's input phase applies the latest of each, once, before any
// Start or Update. Poses are in the rig's tracking space: the head's and the hands' local poses under
// the camera offset. Non-finite poses are ignored.
class XRDriver {
public:
    // Poses the player rig's head camera object.
    static void SetHeadPose(Vector3 position, Quaternion rotation);
    // Poses every active hand of that handedness (its local pose).
    static void SetHandPose(Handedness hand, Vector3 position, Quaternion rotation);
    // The hand's select button (a trigger, a pinch) went down or up: what its hand pointer clicks
    // with (see HandPointer). A press and a release between two frames read as both in the next.
    static void SetSelectPressed(Handedness hand, bool pressed);
};

}  // namespace Engine
