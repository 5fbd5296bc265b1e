// How the loader meets the fake runtime: the one exported negotiation function, and the runtime's
// xrGetInstanceProcAddr over the calls it answers.
#include <openxr/openxr.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrRuntime.h"
#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

namespace TestSupport::FakeXr {

namespace {

// The loader's negotiation records, laid out as the loader interface documents them (Debian's
// OpenXR headers do not carry them).
enum LoaderStruct : int { LoaderInfoStruct = 1, RuntimeRequestStruct = 3 };
constexpr std::uint32_t LoaderInfoVersion = 1;
constexpr std::uint32_t RuntimeRequestVersion = 1;
constexpr std::uint32_t RuntimeInterfaceVersion = 1;

struct LoaderInfo {
    LoaderStruct structType;
    std::uint32_t structVersion;
    std::size_t structSize;
    std::uint32_t minInterfaceVersion;
    std::uint32_t maxInterfaceVersion;
    XrVersion minApiVersion;
    XrVersion maxApiVersion;
};

struct RuntimeRequest {
    LoaderStruct structType;
    std::uint32_t structVersion;
    std::size_t structSize;
    std::uint32_t runtimeInterfaceVersion;
    XrVersion runtimeApiVersion;
    PFN_xrGetInstanceProcAddr getInstanceProcAddr;
};

template <typename Function>
PFN_xrVoidFunction Entry(Function function) {
    return reinterpret_cast<PFN_xrVoidFunction>(function);
}

XrResult GetInstanceProcAddr(XrInstance instance, const char* name, PFN_xrVoidFunction* function);

const std::map<std::string, PFN_xrVoidFunction, std::less<>>& Table() {
    static const std::map<std::string, PFN_xrVoidFunction, std::less<>> table{
        {"xrGetInstanceProcAddr", Entry(GetInstanceProcAddr)},
        {"xrEnumerateInstanceExtensionProperties", Entry(EnumerateInstanceExtensionProperties)},
        {"xrCreateInstance", Entry(CreateInstance)},
        {"xrDestroyInstance", Entry(DestroyInstance)},
        {"xrGetInstanceProperties", Entry(GetInstanceProperties)},
        {"xrPollEvent", Entry(PollEvent)},
        {"xrGetSystem", Entry(GetSystem)},
        {"xrGetSystemProperties", Entry(GetSystemProperties)},
        {"xrEnumerateViewConfigurations", Entry(EnumerateViewConfigurations)},
        {"xrEnumerateViewConfigurationViews", Entry(EnumerateViewConfigurationViews)},
        {"xrEnumerateEnvironmentBlendModes", Entry(EnumerateEnvironmentBlendModes)},
        {"xrGetOpenGLGraphicsRequirementsKHR", Entry(GetOpenGLGraphicsRequirements)},
        {"xrStringToPath", Entry(StringToPath)},
        {"xrPathToString", Entry(PathToString)},
        {"xrCreateSession", Entry(CreateSession)},
        {"xrDestroySession", Entry(DestroySession)},
        {"xrBeginSession", Entry(BeginSession)},
        {"xrEndSession", Entry(EndSession)},
        {"xrRequestExitSession", Entry(RequestExitSession)},
        {"xrEnumerateReferenceSpaces", Entry(EnumerateReferenceSpaces)},
        {"xrCreateReferenceSpace", Entry(CreateReferenceSpace)},
        {"xrCreateActionSpace", Entry(CreateActionSpace)},
        {"xrDestroySpace", Entry(DestroySpace)},
        {"xrLocateSpace", Entry(LocateSpace)},
        {"xrLocateViews", Entry(LocateViews)},
        {"xrEnumerateSwapchainFormats", Entry(EnumerateSwapchainFormats)},
        {"xrCreateSwapchain", Entry(CreateSwapchain)},
        {"xrDestroySwapchain", Entry(DestroySwapchain)},
        {"xrEnumerateSwapchainImages", Entry(EnumerateSwapchainImages)},
        {"xrAcquireSwapchainImage", Entry(AcquireSwapchainImage)},
        {"xrWaitSwapchainImage", Entry(WaitSwapchainImage)},
        {"xrReleaseSwapchainImage", Entry(ReleaseSwapchainImage)},
        {"xrWaitFrame", Entry(WaitFrame)},
        {"xrBeginFrame", Entry(BeginFrame)},
        {"xrEndFrame", Entry(EndFrame)},
        {"xrCreateActionSet", Entry(CreateActionSet)},
        {"xrDestroyActionSet", Entry(DestroyActionSet)},
        {"xrCreateAction", Entry(CreateAction)},
        {"xrDestroyAction", Entry(DestroyAction)},
        {"xrSuggestInteractionProfileBindings", Entry(SuggestInteractionProfileBindings)},
        {"xrAttachSessionActionSets", Entry(AttachSessionActionSets)},
        {"xrGetCurrentInteractionProfile", Entry(GetCurrentInteractionProfile)},
        {"xrSyncActions", Entry(SyncActions)},
        {"xrGetActionStateBoolean", Entry(GetActionStateBoolean)},
        {"xrGetActionStateFloat", Entry(GetActionStateFloat)},
        {"xrGetActionStateVector2f", Entry(GetActionStateVector2f)},
        {"xrGetActionStatePose", Entry(GetActionStatePose)},
    };
    return table;
}

bool Global(std::string_view name) {
    return name == "xrGetInstanceProcAddr" || name == "xrEnumerateInstanceExtensionProperties" ||
           name == "xrCreateInstance";
}

XrResult GetInstanceProcAddr(XrInstance instance, const char* name, PFN_xrVoidFunction* function) {
    if (name == nullptr || function == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    *function = nullptr;
    FakeXrWorld& world = FakeXrWorld::Get();
    if (instance == XR_NULL_HANDLE ? !Global(name) : !world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    const std::string_view wanted(name);
    if (wanted == "xrGetOpenGLGraphicsRequirementsKHR") {
        const auto& enabled = world.record.enabledExtensions;
        if (std::find(enabled.begin(), enabled.end(), XR_KHR_OPENGL_ENABLE_EXTENSION_NAME) == enabled.end())
            return XR_ERROR_FUNCTION_UNSUPPORTED;
    }
    const auto found = Table().find(wanted);
    if (found == Table().end()) return XR_ERROR_FUNCTION_UNSUPPORTED;
    *function = found->second;
    return XR_SUCCESS;
}

}  // namespace

}  // namespace TestSupport::FakeXr

extern "C" FAKE_XR_EXPORT XrResult xrNegotiateLoaderRuntimeInterface(const void* loaderInfo, void* runtimeRequest) {
    using namespace TestSupport::FakeXr;
    const auto* info = static_cast<const LoaderInfo*>(loaderInfo);
    auto* request = static_cast<RuntimeRequest*>(runtimeRequest);
    if (info == nullptr || request == nullptr) return XR_ERROR_INITIALIZATION_FAILED;
    if (info->structType != LoaderInfoStruct || info->structVersion != LoaderInfoVersion ||
        info->structSize != sizeof(LoaderInfo))
        return XR_ERROR_INITIALIZATION_FAILED;
    if (request->structType != RuntimeRequestStruct || request->structVersion != RuntimeRequestVersion ||
        request->structSize != sizeof(RuntimeRequest))
        return XR_ERROR_INITIALIZATION_FAILED;
    if (info->minInterfaceVersion > RuntimeInterfaceVersion || info->maxInterfaceVersion < RuntimeInterfaceVersion ||
        XR_VERSION_MAJOR(info->minApiVersion) > 1 || XR_VERSION_MAJOR(info->maxApiVersion) < 1)
        return XR_ERROR_INITIALIZATION_FAILED;
    request->runtimeInterfaceVersion = RuntimeInterfaceVersion;
    request->runtimeApiVersion = XR_MAKE_VERSION(1, 0, 0);
    request->getInstanceProcAddr = GetInstanceProcAddr;
    return XR_SUCCESS;
}
