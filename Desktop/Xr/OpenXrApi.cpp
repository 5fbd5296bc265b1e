#include "Desktop/Xr/OpenXrApi.h"

#include <dlfcn.h>

#include <cstdlib>

#include "Desktop/Xr/HeadsetUnavailable.h"
#include "Desktop/Xr/XrFailure.h"

#if defined(__SANITIZE_ADDRESS__)
#define DATAVIZ_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DATAVIZ_LEAK_CHECKED 1
#endif
#endif

#ifdef DATAVIZ_LEAK_CHECKED
// Debian's loader (1.0.20) never frees its record of an instance (88 bytes and a dispatch table, each
// xrCreateInstance): the sanitizer build's leak check leaves what the loader itself allocated alone.
extern "C" const char* __lsan_default_suppressions() { return "leak:libopenxr_loader.so"; }
#endif

namespace Desktop::Xr {

namespace {

template <typename Function>
void Find(const OpenXrApi& api, XrInstance instance, const char* name, Function& function) {
    PFN_xrVoidFunction found = nullptr;
    XrFailure::Check(api.xrGetInstanceProcAddr(instance, name, &found), name);
    function = reinterpret_cast<Function>(found);
}

}  // namespace

OpenXrApi::OpenXrApi(const std::string& loaderLibrary) {
    setenv("XR_LOADER_DEBUG", "none", 0);
    void* library = dlopen(loaderLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library != nullptr) xrGetInstanceProcAddr = reinterpret_cast<PFN_xrGetInstanceProcAddr>(dlsym(library, "xrGetInstanceProcAddr"));
    if (xrGetInstanceProcAddr == nullptr)
        throw HeadsetUnavailable("the OpenXR loader (" + loaderLibrary +
                                 ") is not installed: install the Debian package libopenxr-loader1");
#define DATAVIZ_XR_FIND(name) Find(*this, XR_NULL_HANDLE, #name, name);
    DATAVIZ_XR_GLOBAL_FUNCTIONS(DATAVIZ_XR_FIND)
#undef DATAVIZ_XR_FIND
}

void OpenXrApi::LoadInstanceFunctions(XrInstance instance) {
#define DATAVIZ_XR_FIND(name) Find(*this, instance, #name, name);
    DATAVIZ_XR_INSTANCE_FUNCTIONS(DATAVIZ_XR_FIND)
#undef DATAVIZ_XR_FIND
}

}  // namespace Desktop::Xr
