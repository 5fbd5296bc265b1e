#pragma once

#include <openxr/openxr.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

// What the fake OpenXR runtime saw the application do: the states it reported, the calls that
// begin and end sessions and frames, the bindings suggested, the last frame's submitted views with
// their pixels, what is still alive, and every misuse it noticed (a call out of order, a bad
// handle), each of which the application was also answered with an error.
struct FakeXrRecord {
    struct View {
        XrPosef pose{};
        XrFovf fov{};
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // RGBA rows from the top, as the headset would show them; empty unless captured.
        std::vector<std::uint8_t> rgba;
    };

    std::vector<std::string> enabledExtensions;
    std::vector<XrSessionState> states;
    int sessionsCreated = 0;
    int sessionsBegun = 0;
    int sessionsEnded = 0;
    int framesWaited = 0;
    int framesEnded = 0;
    int framesWithLayers = 0;
    XrReferenceSpaceType layerSpace = XR_REFERENCE_SPACE_TYPE_MAX_ENUM;
    std::int64_t swapchainFormat = 0;
    // The last frame that carried a projection layer: left then right.
    std::vector<View> views;
    // By interaction profile path: the binding paths suggested for it.
    std::map<std::string, std::vector<std::string>> suggestedBindings;

    int liveInstances = 0;
    int liveSessions = 0;
    int liveSpaces = 0;
    int liveSwapchains = 0;
    int liveActionSets = 0;
    int liveActions = 0;
    int liveTextures = 0;
    // Handles a session still had when it was destroyed (the runtime then destroyed them itself).
    int childrenLeftAtSessionEnd = 0;

    std::vector<std::string> misuses;
};

}  // namespace TestSupport
