#pragma once

#ifndef XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL
#endif
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The OpenXR calls the fake runtime answers, reached only through its xrGetInstanceProcAddr (none
// is exported, so they never stand in for the loader's). The graphics ones take OpenGL types by
// the records of the OpenGL binding.
namespace TestSupport::FakeXr {

XrResult EnumerateInstanceExtensionProperties(const char* layer, std::uint32_t capacity, std::uint32_t* count,
                                              XrExtensionProperties* properties);
XrResult CreateInstance(const XrInstanceCreateInfo* info, XrInstance* instance);
XrResult DestroyInstance(XrInstance instance);
XrResult GetInstanceProperties(XrInstance instance, XrInstanceProperties* properties);
XrResult PollEvent(XrInstance instance, XrEventDataBuffer* event);
XrResult GetSystem(XrInstance instance, const XrSystemGetInfo* info, XrSystemId* system);
XrResult GetSystemProperties(XrInstance instance, XrSystemId system, XrSystemProperties* properties);
XrResult EnumerateViewConfigurations(XrInstance instance, XrSystemId system, std::uint32_t capacity,
                                     std::uint32_t* count, XrViewConfigurationType* types);
XrResult EnumerateViewConfigurationViews(XrInstance instance, XrSystemId system, XrViewConfigurationType type,
                                         std::uint32_t capacity, std::uint32_t* count,
                                         XrViewConfigurationView* views);
XrResult EnumerateEnvironmentBlendModes(XrInstance instance, XrSystemId system, XrViewConfigurationType type,
                                        std::uint32_t capacity, std::uint32_t* count, XrEnvironmentBlendMode* modes);
XrResult GetOpenGLGraphicsRequirements(XrInstance instance, XrSystemId system,
                                       XrGraphicsRequirementsOpenGLKHR* requirements);
XrResult StringToPath(XrInstance instance, const char* text, XrPath* path);
XrResult PathToString(XrInstance instance, XrPath path, std::uint32_t capacity, std::uint32_t* count, char* text);

XrResult CreateSession(XrInstance instance, const XrSessionCreateInfo* info, XrSession* session);
XrResult DestroySession(XrSession session);
XrResult BeginSession(XrSession session, const XrSessionBeginInfo* info);
XrResult EndSession(XrSession session);
XrResult RequestExitSession(XrSession session);
XrResult EnumerateReferenceSpaces(XrSession session, std::uint32_t capacity, std::uint32_t* count,
                                  XrReferenceSpaceType* types);
XrResult CreateReferenceSpace(XrSession session, const XrReferenceSpaceCreateInfo* info, XrSpace* space);
XrResult CreateActionSpace(XrSession session, const XrActionSpaceCreateInfo* info, XrSpace* space);
XrResult DestroySpace(XrSpace space);
XrResult LocateSpace(XrSpace space, XrSpace base, XrTime time, XrSpaceLocation* location);
XrResult LocateViews(XrSession session, const XrViewLocateInfo* info, XrViewState* state, std::uint32_t capacity,
                     std::uint32_t* count, XrView* views);

XrResult EnumerateSwapchainFormats(XrSession session, std::uint32_t capacity, std::uint32_t* count,
                                   std::int64_t* formats);
XrResult CreateSwapchain(XrSession session, const XrSwapchainCreateInfo* info, XrSwapchain* swapchain);
XrResult DestroySwapchain(XrSwapchain swapchain);
// Takes XrSwapchainImageOpenGLKHR records.
XrResult EnumerateSwapchainImages(XrSwapchain swapchain, std::uint32_t capacity, std::uint32_t* count,
                                  XrSwapchainImageBaseHeader* images);
XrResult AcquireSwapchainImage(XrSwapchain swapchain, const XrSwapchainImageAcquireInfo* info, std::uint32_t* index);
XrResult WaitSwapchainImage(XrSwapchain swapchain, const XrSwapchainImageWaitInfo* info);
XrResult ReleaseSwapchainImage(XrSwapchain swapchain, const XrSwapchainImageReleaseInfo* info);
// The image's pixels, rows from the top; the texture's binding is put back afterwards.
std::vector<std::uint8_t> ReadImage(std::uint32_t texture, std::uint32_t width, std::uint32_t height,
                                    const XrRect2Di& rect);
// Deletes what the swapchain's images hold.
void DeleteTextures(const std::vector<std::uint32_t>& textures);

XrResult WaitFrame(XrSession session, const XrFrameWaitInfo* info, XrFrameState* state);
XrResult BeginFrame(XrSession session, const XrFrameBeginInfo* info);
XrResult EndFrame(XrSession session, const XrFrameEndInfo* info);

XrResult CreateActionSet(XrInstance instance, const XrActionSetCreateInfo* info, XrActionSet* set);
XrResult DestroyActionSet(XrActionSet set);
XrResult CreateAction(XrActionSet set, const XrActionCreateInfo* info, XrAction* action);
XrResult DestroyAction(XrAction action);
XrResult SuggestInteractionProfileBindings(XrInstance instance, const XrInteractionProfileSuggestedBinding* suggested);
XrResult AttachSessionActionSets(XrSession session, const XrSessionActionSetsAttachInfo* info);
XrResult GetCurrentInteractionProfile(XrSession session, XrPath topLevelPath, XrInteractionProfileState* state);
XrResult SyncActions(XrSession session, const XrActionsSyncInfo* info);
XrResult GetActionStateBoolean(XrSession session, const XrActionStateGetInfo* info, XrActionStateBoolean* state);
XrResult GetActionStateFloat(XrSession session, const XrActionStateGetInfo* info, XrActionStateFloat* state);
XrResult GetActionStateVector2f(XrSession session, const XrActionStateGetInfo* info, XrActionStateVector2f* state);
XrResult GetActionStatePose(XrSession session, const XrActionStateGetInfo* info, XrActionStatePose* state);

// A record of an OpenXR type, zeroed, with its type set.
template <typename T>
T Typed(XrStructureType type) {
    T value{};
    value.type = type;
    return value;
}

// The two-call idiom: the count always, the items when there is room for all of them.
template <typename T>
XrResult Fill(std::uint32_t capacity, std::uint32_t* count, T* out, const std::vector<T>& items) {
    if (count == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    *count = static_cast<std::uint32_t>(items.size());
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < items.size() || out == nullptr) return XR_ERROR_SIZE_INSUFFICIENT;
    for (std::size_t i = 0; i < items.size(); ++i) out[i] = items[i];
    return XR_SUCCESS;
}

// Copies text into a fixed field, cut to fit.
template <std::size_t N>
void CopyText(char (&field)[N], std::string_view text) {
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

}  // namespace TestSupport::FakeXr
