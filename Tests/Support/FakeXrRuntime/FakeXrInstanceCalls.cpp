// The fake runtime's instance, system and path calls.
#define XR_USE_GRAPHICS_API_OPENGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrRuntime.h"
#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

namespace TestSupport::FakeXr {

namespace {

constexpr const char* RuntimeName = "DataViz fake OpenXR runtime (test double)";

std::vector<XrExtensionProperties> Offered() {
    std::vector<XrExtensionProperties> offered;
    if (FakeXrWorld::Get().script.openGl != FakeXrScript::OpenGl::Absent) {
        auto gl = Typed<XrExtensionProperties>(XR_TYPE_EXTENSION_PROPERTIES);
        CopyText(gl.extensionName, XR_KHR_OPENGL_ENABLE_EXTENSION_NAME);
        gl.extensionVersion = XR_KHR_opengl_enable_SPEC_VERSION;
        offered.push_back(gl);
    }
    return offered;
}

bool IsOffered(std::string_view name) {
    for (const auto& extension : Offered())
        if (name == extension.extensionName) return true;
    return false;
}

bool WellFormedPath(std::string_view text) {
    if (text.size() < 2 || text.front() != '/' || text.back() == '/' || text.find("//") != std::string_view::npos)
        return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '/'))
            return false;
    return true;
}

void WriteSummary() {
    const char* file = std::getenv("FAKE_XR_RECORD_FILE");
    if (file == nullptr) return;
    std::ofstream out(file, std::ios::trunc);
    out << FakeXrRuntime::Summary();
}

}  // namespace

XrResult EnumerateInstanceExtensionProperties(const char* layer, std::uint32_t capacity, std::uint32_t* count,
                                              XrExtensionProperties* properties) {
    if (layer != nullptr) return XR_ERROR_API_LAYER_NOT_PRESENT;
    return Fill(capacity, count, properties, Offered());
}

XrResult CreateInstance(const XrInstanceCreateInfo* info, XrInstance* instance) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (info == nullptr || info->type != XR_TYPE_INSTANCE_CREATE_INFO || instance == nullptr)
        return world.Misuse("xrCreateInstance: no valid create info", XR_ERROR_VALIDATION_FAILURE);
    if (world.hasInstance) return world.Misuse("xrCreateInstance: a second instance", XR_ERROR_LIMIT_REACHED);
    if (XR_VERSION_MAJOR(info->applicationInfo.apiVersion) != 1) return XR_ERROR_API_VERSION_UNSUPPORTED;
    std::vector<std::string> enabled;
    for (std::uint32_t i = 0; i < info->enabledExtensionCount; ++i) {
        if (!IsOffered(info->enabledExtensionNames[i])) return XR_ERROR_EXTENSION_NOT_PRESENT;
        enabled.emplace_back(info->enabledExtensionNames[i]);
    }
    world.hasInstance = true;
    world.requirementsQueried = false;
    world.record.enabledExtensions = enabled;
    world.record.liveInstances = 1;
    *instance = FakeXrWorld::ToHandle<XrInstance>(FakeXrWorld::InstanceId);
    return XR_SUCCESS;
}

XrResult DestroyInstance(XrInstance instance) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return world.Misuse("xrDestroyInstance: not the instance", XR_ERROR_HANDLE_INVALID);
    if (world.session) DestroySession(FakeXrWorld::ToHandle<XrSession>(FakeXrWorld::SessionId));
    while (!world.actionSets.empty()) DestroyActionSet(FakeXrWorld::ToHandle<XrActionSet>(world.actionSets.begin()->first));
    world.bindings.clear();
    world.events.clear();
    world.hasInstance = false;
    world.record.liveInstances = 0;
    WriteSummary();
    return XR_SUCCESS;
}

XrResult GetInstanceProperties(XrInstance instance, XrInstanceProperties* properties) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (properties == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    properties->runtimeVersion = XR_MAKE_VERSION(0, 1, 0);
    CopyText(properties->runtimeName, RuntimeName);
    return XR_SUCCESS;
}

XrResult PollEvent(XrInstance instance, XrEventDataBuffer* event) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (event == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    if (world.events.empty()) return XR_EVENT_UNAVAILABLE;
    *event = world.events.front();
    world.events.pop_front();
    return XR_SUCCESS;
}

XrResult GetSystem(XrInstance instance, const XrSystemGetInfo* info, XrSystemId* system) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (info == nullptr || system == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    if (info->formFactor != XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY) return XR_ERROR_FORM_FACTOR_UNSUPPORTED;
    if (!world.script.headsetConnected) return XR_ERROR_FORM_FACTOR_UNAVAILABLE;
    *system = FakeXrWorld::SystemId;
    return XR_SUCCESS;
}

XrResult GetSystemProperties(XrInstance instance, XrSystemId system, XrSystemProperties* properties) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (system != FakeXrWorld::SystemId) return XR_ERROR_SYSTEM_INVALID;
    if (properties == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    properties->systemId = system;
    properties->vendorId = 0;
    CopyText(properties->systemName, "Fake headset (test double)");
    properties->graphicsProperties = {4096, 4096, 1};
    properties->trackingProperties = {XR_TRUE, XR_TRUE};
    return XR_SUCCESS;
}

XrResult EnumerateViewConfigurations(XrInstance instance, XrSystemId system, std::uint32_t capacity,
                                     std::uint32_t* count, XrViewConfigurationType* types) {
    if (!FakeXrWorld::Get().IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (system != FakeXrWorld::SystemId) return XR_ERROR_SYSTEM_INVALID;
    return Fill(capacity, count, types, std::vector{XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO});
}

XrResult EnumerateViewConfigurationViews(XrInstance instance, XrSystemId system, XrViewConfigurationType type,
                                         std::uint32_t capacity, std::uint32_t* count,
                                         XrViewConfigurationView* views) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (system != FakeXrWorld::SystemId) return XR_ERROR_SYSTEM_INVALID;
    if (type != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO) return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    auto view = Typed<XrViewConfigurationView>(XR_TYPE_VIEW_CONFIGURATION_VIEW);
    view.recommendedImageRectWidth = world.script.eyeWidth;
    view.recommendedImageRectHeight = world.script.eyeHeight;
    view.maxImageRectWidth = view.maxImageRectHeight = 4096;
    view.recommendedSwapchainSampleCount = 1;
    view.maxSwapchainSampleCount = 1;
    return Fill(capacity, count, views, std::vector{view, view});
}

XrResult EnumerateEnvironmentBlendModes(XrInstance instance, XrSystemId system, XrViewConfigurationType type,
                                        std::uint32_t capacity, std::uint32_t* count, XrEnvironmentBlendMode* modes) {
    if (!FakeXrWorld::Get().IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (system != FakeXrWorld::SystemId) return XR_ERROR_SYSTEM_INVALID;
    if (type != XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO) return XR_ERROR_VIEW_CONFIGURATION_TYPE_UNSUPPORTED;
    return Fill(capacity, count, modes, std::vector{XR_ENVIRONMENT_BLEND_MODE_OPAQUE});
}

XrResult GetOpenGLGraphicsRequirements(XrInstance instance, XrSystemId system,
                                       XrGraphicsRequirementsOpenGLKHR* requirements) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (system != FakeXrWorld::SystemId) return XR_ERROR_SYSTEM_INVALID;
    XrGraphicsRequirementsOpenGLKHR* gl = requirements;
    if (gl == nullptr || gl->type != XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR) return XR_ERROR_VALIDATION_FAILURE;
    const bool newer = world.script.openGl == FakeXrScript::OpenGl::NeedsNewerContext;
    gl->minApiVersionSupported = newer ? XR_MAKE_VERSION(4, 6, 0) : XR_MAKE_VERSION(3, 3, 0);
    gl->maxApiVersionSupported = XR_MAKE_VERSION(4, 6, 0);
    world.requirementsQueried = true;
    return XR_SUCCESS;
}

XrResult StringToPath(XrInstance instance, const char* text, XrPath* path) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    if (text == nullptr || path == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    if (!WellFormedPath(text)) return world.Misuse(std::string("xrStringToPath: malformed ") + text, XR_ERROR_PATH_FORMAT_INVALID);
    *path = world.PathOf(text);
    return XR_SUCCESS;
}

XrResult PathToString(XrInstance instance, XrPath path, std::uint32_t capacity, std::uint32_t* count, char* text) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsInstance(instance)) return XR_ERROR_HANDLE_INVALID;
    const std::string found = world.TextOf(path);
    if (found.empty()) return XR_ERROR_PATH_INVALID;
    std::vector<char> chars(found.begin(), found.end());
    chars.push_back('\0');
    return Fill(capacity, count, text, chars);
}

}  // namespace TestSupport::FakeXr
