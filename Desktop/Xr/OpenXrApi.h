#pragma once

#include <string>

#include "Desktop/Xr/OpenXr.h"

namespace Desktop::Xr {

// The OpenXR functions headset mode calls, reached through the loader library opened at run time,
// so the program runs (on the desktop) where no loader is installed. The loader stays loaded for the
// rest of the process: the runtime it loaded may still be unloading when this goes.
//
// The global functions are there once the loader is open; the others after LoadInstanceFunctions.
class OpenXrApi {
public:
    // Throws HeadsetUnavailable, naming the Debian package, when the library cannot be opened.
    // Unless XR_LOADER_DEBUG says otherwise, the loader's own messages are silenced: the reason
    // headset mode cannot start is told once, in words, by the caller.
    explicit OpenXrApi(const std::string& loaderLibrary);
    OpenXrApi(const OpenXrApi&) = delete;
    OpenXrApi& operator=(const OpenXrApi&) = delete;

    // Throws XrFailure when the loader lacks one.
    void LoadInstanceFunctions(XrInstance instance);

#define DATAVIZ_XR_GLOBAL_FUNCTIONS(_) \
    _(xrEnumerateInstanceExtensionProperties) \
    _(xrCreateInstance)
#define DATAVIZ_XR_INSTANCE_FUNCTIONS(_) \
    _(xrDestroyInstance) _(xrGetInstanceProperties) _(xrPollEvent) _(xrGetSystem) \
    _(xrEnumerateViewConfigurations) _(xrEnumerateViewConfigurationViews) _(xrEnumerateEnvironmentBlendModes) \
    _(xrGetOpenGLGraphicsRequirementsKHR) _(xrStringToPath) \
    _(xrCreateSession) _(xrDestroySession) _(xrBeginSession) _(xrEndSession) \
    _(xrEnumerateReferenceSpaces) _(xrCreateReferenceSpace) _(xrCreateActionSpace) _(xrDestroySpace) \
    _(xrLocateSpace) _(xrLocateViews) \
    _(xrEnumerateSwapchainFormats) _(xrCreateSwapchain) _(xrDestroySwapchain) _(xrEnumerateSwapchainImages) \
    _(xrAcquireSwapchainImage) _(xrWaitSwapchainImage) _(xrReleaseSwapchainImage) \
    _(xrWaitFrame) _(xrBeginFrame) _(xrEndFrame) \
    _(xrCreateActionSet) _(xrDestroyActionSet) _(xrCreateAction) _(xrDestroyAction) \
    _(xrSuggestInteractionProfileBindings) _(xrAttachSessionActionSets) _(xrSyncActions) \
    _(xrGetActionStateBoolean) _(xrGetActionStateVector2f)
#define DATAVIZ_XR_MEMBER(name) PFN_##name name = nullptr;
    PFN_xrGetInstanceProcAddr xrGetInstanceProcAddr = nullptr;
    DATAVIZ_XR_GLOBAL_FUNCTIONS(DATAVIZ_XR_MEMBER)
    DATAVIZ_XR_INSTANCE_FUNCTIONS(DATAVIZ_XR_MEMBER)
#undef DATAVIZ_XR_MEMBER
};

}  // namespace Desktop::Xr
