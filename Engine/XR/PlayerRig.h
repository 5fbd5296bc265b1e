#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/LayerMask.h"

namespace Engine {

class Camera;

// The player in the scene: the rig's root (this component's object) stands on the floor; its child,
// the camera offset, lifts the tracking space by the height offset; the head below it is posed by
// head tracking (XRDriver) and carries the head camera. An authored rig names its camera offset and
// head; what it leaves unset is found by name ("CameraOffset" under the root, "Head" below the camera
// offset) or made, a made head with a camera tagged "MainCamera".
//
// One per scene: a second rig warns when it wakes, and the first stays the instance. The rig stays
// upright: its position and yaw are the root's, and rotations given to it keep only their yaw.
class PlayerRig : public Component {
public:
    static constexpr bool AllowMultiple = false;

    // The first rig awake that still lives; null when there is none.
    static PlayerRig* Instance();

    // Layers the player can stand on.
    LayerMask groundLayerMask;
    Ref<Transform> cameraOffset;
    Ref<Transform> head;

    Transform& CameraOffset();
    Transform& Head();
    // The camera on the head; null when an authored head has none.
    Camera* HeadCamera();

    // The camera offset's local height, in metres.
    float GetHeightOffset();
    // A non-finite offset is refused with a warning.
    void SetHeightOffset(float metres);

    Vector3 GetPosition() const;
    // The root's world yaw in degrees, [0, 360).
    float GetYaw() const;
    // Turns the rig about its root to the yaw of rotation.
    void SetRotation(Quaternion rotation);
    // Puts the root at position, turned to the yaw of rotation. Non-finite values are refused with a
    // warning.
    void MoveTo(Vector3 position, Quaternion rotation);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Engine
