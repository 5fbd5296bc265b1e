#pragma once

#include <openxr/openxr.h>

#include <string>

#include "Tests/Support/FakeXrRuntime/FakeXrRecord.h"
#include "Tests/Support/FakeXrRuntime/FakeXrScript.h"

#define FAKE_XR_EXPORT __attribute__((visibility("default")))

namespace TestSupport {

// A test double of an OpenXR runtime: a shared library the OpenXR loader picks up through the
// manifest that XR_RUNTIME_JSON names (the build writes it beside the library).
// It implements the loader's negotiation and the calls a headset application makes, plays what its
// script says (head and controller poses, buttons, OpenGL support, the end of a session), makes
// real OpenGL textures for swapchain images on the application's context, and records what it was
// given. There is no headset behind it.
//
// Tests in the same process link it and script it directly; a program run by a test reads its
// script from the environment when the library loads:
//   FAKE_XR_OPENGL=absent|refused|newer   FAKE_XR_EXIT_AFTER_FRAMES=N   FAKE_XR_LOSE_AFTER_FRAMES=N
// and writes a summary of its record to FAKE_XR_RECORD_FILE when the last instance is destroyed.
class FAKE_XR_EXPORT FakeXrRuntime {
public:
    // The script from the environment (or the defaults) and an empty record. Nothing may be alive.
    static void Reset();
    static FakeXrScript& Script();
    static const FakeXrRecord& Record();

    // As the user would from the runtime's menu: the session walks down to stopping and, once the
    // application ends it, to exiting.
    static void RequestExit();
    // The session is lost: loss pending is reported, and frame and input calls answer
    // XR_ERROR_SESSION_LOST.
    static void LoseSession();
    // The runtime takes the input for itself (its own menu over the scene: focused goes to visible)
    // or gives it back.
    static void SetFocused(bool focused);
    // The runtime moves the origin of a reference space (a recentre) and says so.
    static void Recentre(XrReferenceSpaceType space, XrPosef newOriginInStage);

    // The summary written to FAKE_XR_RECORD_FILE: one "key value" line each.
    static std::string Summary();
};

}  // namespace TestSupport
