#pragma once

#include "Engine/Core/Component.h"

// Keeps a sign or a text turned towards the scene's main camera about the vertical axis: every frame
// it turns towards the camera-to-object direction on the ground plane, a share of the way that grows
// with Speed, so it follows the viewer smoothly. Its forward axis points away from the camera, so its
// -z face (the readable side of a text or quad) faces the viewer. A camera straight above or below
// gives no direction: the sign then stays as it is. Without a main camera it does nothing.
class billboard : public Engine::Component {
public:
    // The turning rate: the share of the remaining turn taken per second (0.1 to 5).
    float Speed = 1.5f;

protected:
    void Update() override;
};
