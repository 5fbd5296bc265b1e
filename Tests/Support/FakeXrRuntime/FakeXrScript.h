#pragma once

#include <openxr/openxr.h>

#include <cstdint>
#include <string>

namespace TestSupport {

// What the fake OpenXR runtime (a test double, see FakeXrRuntime) plays: the OpenGL support it
// claims, the headset's views and head pose, each hand's controller, and when it ends the session.
// Poses are OpenXR's (right-handed, y up, -z forward), in the fake's stage space: the floor under
// the player is the origin.
struct FakeXrScript {
    enum class OpenGl {
        Offered,
        // XR_KHR_opengl_enable is not among the instance extensions.
        Absent,
        // xrCreateSession refuses the binding (XR_ERROR_GRAPHICS_DEVICE_INVALID).
        SessionRefused,
        // The graphics requirements ask for OpenGL 4.6.
        NeedsNewerContext,
    };
    struct Hand {
        bool tracked = true;
        XrPosef grip{{0, 0, 0, 1}, {0, 1.2f, -0.3f}};
        XrPosef aim{{0, 0, 0, 1}, {0, 1.2f, -0.35f}};
        float trigger = 0;
        float squeeze = 0;
        // The profile's primary button: a or x, or the menu button where it has no other.
        bool primary = false;
        XrVector2f thumbstick{0, 0};
    };

    OpenGl openGl = OpenGl::Offered;
    // Whether a headset is there: without one xrGetSystem answers XR_ERROR_FORM_FACTOR_UNAVAILABLE.
    bool headsetConnected = true;
    bool offersStageSpace = true;
    std::string interactionProfile = "/interaction_profiles/oculus/touch_controller";

    std::uint32_t eyeWidth = 256;
    std::uint32_t eyeHeight = 224;
    float eyeSeparation = 0.064f;
    // Left then right; asymmetric, each wider towards its own side, as headsets' are.
    XrFovf fov[2] = {{-0.80f, 0.65f, 0.70f, -0.75f}, {-0.65f, 0.80f, 0.70f, -0.75f}};
    XrPosef head{{0, 0, 0, 1}, {0, 1.6f, 0}};
    // Left then right.
    Hand hands[2];

    // After this many ended frames (0: never) the runtime asks the application to exit, or loses
    // the session.
    int exitAfterFrames = 0;
    int loseAfterFrames = 0;
    // Keeps the pixels of each submitted eye image (the last frame's).
    bool captureImages = true;
};

}  // namespace TestSupport
