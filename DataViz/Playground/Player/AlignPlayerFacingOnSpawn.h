#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/XR/PlayerRig.h"

namespace Engine {
class Scene;
}

namespace DataViz::Playground {

// On the player rig's root: makes the player's head face the way the scene's author turned the rig
// (or facingReference), once head tracking has started, since a turn made earlier is undone by the
// headset's first head pose. When enabled, and after every scene load, it waits for the end of the
// frame, a physics step and settleFrames frames, then, up to trackingTimeoutSeconds of real time,
// for the head to move or to report a real offset (over 1 cm) in the tracking space; one frame later
// it turns the rig so that the head's yaw becomes the authored yaw (the tracked head's own yaw
// counted), takes the spawn pose anew and places the stage in front of the player, unless the stage
// opts out. A new request restarts the wait; without a rig or its head camera nothing is turned.
//
// Runs after the components of default order.
class AlignPlayerFacingOnSpawn : public Engine::Component {
public:
    static constexpr int ExecutionOrder = 50;

    // Unset: the first rig below this object when created, else the rig's single instance.
    Engine::Ref<Engine::PlayerRig> player;
    // Facing source. Defaults to this transform (the placed player root).
    Engine::Ref<Engine::Transform> facingReference;
    // Frames to wait before sampling the head.
    int settleFrames = 2;
    // The longest wait, in unscaled seconds, for head tracking to start.
    float trackingTimeoutSeconds = 2;
    bool alignOnSceneLoaded = true;

    float AuthoredYaw() const { return *authoredYaw; }
    bool IsWaiting() const { return pending.IsRunning(); }

    void CaptureAuthoredYaw();
    // Restarts the wait; nothing unless active and enabled.
    void RequestAlign();
    void ApplyAlign();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSceneLoaded(Engine::Scene& scene);
    Engine::Routine AlignWhenReady();
    Engine::PlayerRig* Rig() const;
    // The head has not moved from the sample and stands within 1 cm of the tracking space's origin.
    bool TrackingNotStarted(Engine::PlayerRig& rig) const;

    Engine::Transient<float> authoredYaw;
    Engine::Transient<Engine::Vector3> headSample;
    Engine::RoutineHandle pending;
    Engine::Subscription sceneLoaded;
};

}  // namespace DataViz::Playground
