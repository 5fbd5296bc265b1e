#include "Desktop/Xr/OpenXrInstance.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Desktop/Xr/HeadsetUnavailable.h"
#include "Desktop/Xr/XrFailure.h"

namespace Desktop::Xr {

namespace {

std::string VersionText(XrVersion version) {
    return std::to_string(XR_VERSION_MAJOR(version)) + "." + std::to_string(XR_VERSION_MINOR(version));
}

// Copies text into a fixed field of an OpenXR record, cut to fit.
template <std::size_t N>
void CopyName(char (&field)[N], std::string_view text) {
    const std::size_t length = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

}  // namespace

OpenXrInstance::OpenXrInstance(OpenXrApi& api, int glMajor, int glMinor) : api_(api) {
    Create();
    try {
        FindHeadset(glMajor, glMinor);
    } catch (...) {
        api_.xrDestroyInstance(instance_);
        throw;
    }
}

OpenXrInstance::~OpenXrInstance() { api_.xrDestroyInstance(instance_); }

void OpenXrInstance::Create() {
    std::uint32_t count = 0;
    const XrResult listed = api_.xrEnumerateInstanceExtensionProperties(nullptr, 0, &count, nullptr);
    if (listed == XR_ERROR_RUNTIME_UNAVAILABLE || listed == XR_ERROR_RUNTIME_FAILURE || listed == XR_ERROR_INSTANCE_LOST)
        throw HeadsetUnavailable("no OpenXR runtime is active (" + XrFailure::NameOf(listed) +
                                 "): install and start the OpenXR runtime of your headset (such as Monado or "
                                 "SteamVR), or set XR_RUNTIME_JSON to a runtime's manifest");
    XrFailure::Check(listed, "xrEnumerateInstanceExtensionProperties");
    std::vector<XrExtensionProperties> extensions(count, Typed<XrExtensionProperties>(XR_TYPE_EXTENSION_PROPERTIES));
    XrFailure::Check(api_.xrEnumerateInstanceExtensionProperties(nullptr, count, &count, extensions.data()),
                     "xrEnumerateInstanceExtensionProperties");
    const bool openGl = std::any_of(extensions.begin(), extensions.end(), [](const XrExtensionProperties& e) {
        return std::string_view(e.extensionName) == XR_KHR_OPENGL_ENABLE_EXTENSION_NAME;
    });
    if (!openGl)
        throw HeadsetUnavailable("the OpenXR runtime offers no OpenGL binding (" XR_KHR_OPENGL_ENABLE_EXTENSION_NAME
                                 "), which this program draws with");

    const char* const enabled[] = {XR_KHR_OPENGL_ENABLE_EXTENSION_NAME};
    auto info = Typed<XrInstanceCreateInfo>(XR_TYPE_INSTANCE_CREATE_INFO);
    CopyName(info.applicationInfo.applicationName, "DataViz");
    info.applicationInfo.applicationVersion = 1;
    CopyName(info.applicationInfo.engineName, "DataViz Engine");
    info.applicationInfo.engineVersion = 1;
    info.applicationInfo.apiVersion = XR_MAKE_VERSION(1, 0, 0);
    info.enabledExtensionCount = 1;
    info.enabledExtensionNames = enabled;
    XrFailure::Check(api_.xrCreateInstance(&info, &instance_), "xrCreateInstance");
    try {
        api_.LoadInstanceFunctions(instance_);
    } catch (...) {
        // Through the pointer the loader gives first: the others may not have been found.
        PFN_xrVoidFunction destroy = nullptr;
        if (XR_SUCCEEDED(api_.xrGetInstanceProcAddr(instance_, "xrDestroyInstance", &destroy)) && destroy != nullptr)
            reinterpret_cast<PFN_xrDestroyInstance>(destroy)(instance_);
        throw;
    }
}

void OpenXrInstance::FindHeadset(int glMajor, int glMinor) {
    auto properties = Typed<XrInstanceProperties>(XR_TYPE_INSTANCE_PROPERTIES);
    XrFailure::Check(api_.xrGetInstanceProperties(instance_, &properties), "xrGetInstanceProperties");
    runtimeName_ = properties.runtimeName;
    const std::string runtime = "the OpenXR runtime '" + runtimeName_ + "'";

    auto systemInfo = Typed<XrSystemGetInfo>(XR_TYPE_SYSTEM_GET_INFO);
    systemInfo.formFactor = XR_FORM_FACTOR_HEAD_MOUNTED_DISPLAY;
    const XrResult found = api_.xrGetSystem(instance_, &systemInfo, &system_);
    if (found == XR_ERROR_FORM_FACTOR_UNAVAILABLE)
        throw HeadsetUnavailable(runtime + " finds no headset (XR_ERROR_FORM_FACTOR_UNAVAILABLE): connect it and switch it on");
    XrFailure::Check(found, "xrGetSystem");

    std::uint32_t count = 0;
    XrFailure::Check(api_.xrEnumerateViewConfigurations(instance_, system_, 0, &count, nullptr), "xrEnumerateViewConfigurations");
    std::vector<XrViewConfigurationType> types(count);
    XrFailure::Check(api_.xrEnumerateViewConfigurations(instance_, system_, count, &count, types.data()),
                     "xrEnumerateViewConfigurations");
    if (std::find(types.begin(), types.end(), XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO) == types.end())
        throw HeadsetUnavailable(runtime + " has no stereo view for this headset");
    XrFailure::Check(api_.xrEnumerateViewConfigurationViews(instance_, system_, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO,
                                                            0, &count, nullptr),
                     "xrEnumerateViewConfigurationViews");
    views_.assign(count, Typed<XrViewConfigurationView>(XR_TYPE_VIEW_CONFIGURATION_VIEW));
    XrFailure::Check(api_.xrEnumerateViewConfigurationViews(instance_, system_, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO,
                                                            count, &count, views_.data()),
                     "xrEnumerateViewConfigurationViews");
    if (views_.size() != 2) throw HeadsetUnavailable(runtime + " describes a stereo view without two eyes");

    XrFailure::Check(api_.xrEnumerateEnvironmentBlendModes(instance_, system_, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO,
                                                           0, &count, nullptr),
                     "xrEnumerateEnvironmentBlendModes");
    std::vector<XrEnvironmentBlendMode> modes(count);
    XrFailure::Check(api_.xrEnumerateEnvironmentBlendModes(instance_, system_, XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO,
                                                           count, &count, modes.data()),
                     "xrEnumerateEnvironmentBlendModes");
    // The runtime lists its preferred mode first.
    if (modes.empty()) throw HeadsetUnavailable(runtime + " offers no way to show pictures on this headset");
    blendMode_ = modes.front();

    auto requirements = Typed<XrGraphicsRequirementsOpenGLKHR>(XR_TYPE_GRAPHICS_REQUIREMENTS_OPENGL_KHR);
    XrFailure::Check(api_.xrGetOpenGLGraphicsRequirementsKHR(instance_, system_, &requirements),
                     "xrGetOpenGLGraphicsRequirementsKHR");
    // The maximum is only the newest the runtime was tried with: a newer context may still work.
    const XrVersion context = XR_MAKE_VERSION(glMajor, glMinor, 0);
    const XrVersion minimum = requirements.minApiVersionSupported;
    if (context < XR_MAKE_VERSION(XR_VERSION_MAJOR(minimum), XR_VERSION_MINOR(minimum), 0))
        throw HeadsetUnavailable(runtime + " needs OpenGL " + VersionText(minimum) +
                                 " or newer, and this window has OpenGL " + VersionText(context));
}

XrPath OpenXrInstance::Path(const char* text) const {
    XrPath path = XR_NULL_PATH;
    XrFailure::Check(api_.xrStringToPath(instance_, text, &path), "xrStringToPath");
    return path;
}

}  // namespace Desktop::Xr
