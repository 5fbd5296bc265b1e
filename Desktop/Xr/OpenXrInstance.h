#pragma once

#include <string>
#include <vector>

#include "Desktop/Xr/OpenXr.h"
#include "Desktop/Xr/OpenXrApi.h"

namespace Desktop::Xr {

// The OpenXR instance of headset mode with the OpenGL binding's extension, the headset it found
// (a head-mounted system with a stereo view) and that headset's needs: two views with their
// recommended image sizes and the blend mode to submit in.
//
// Throws HeadsetUnavailable, saying why in words, when there is no runtime, when the runtime offers
// no OpenGL binding or cannot take a context of this OpenGL version, or when it finds no headset;
// XrFailure for any other failed call.
class OpenXrInstance {
public:
    OpenXrInstance(OpenXrApi& api, int glMajor, int glMinor);
    OpenXrInstance(const OpenXrInstance&) = delete;
    OpenXrInstance& operator=(const OpenXrInstance&) = delete;
    ~OpenXrInstance();

    OpenXrApi& Api() const { return api_; }
    XrInstance Handle() const { return instance_; }
    XrSystemId System() const { return system_; }
    const std::string& RuntimeName() const { return runtimeName_; }
    // Left then right.
    const std::vector<XrViewConfigurationView>& Views() const { return views_; }
    XrEnvironmentBlendMode BlendMode() const { return blendMode_; }
    XrPath Path(const char* text) const;

private:
    void Create();
    void FindHeadset(int glMajor, int glMinor);

    OpenXrApi& api_;
    XrInstance instance_ = XR_NULL_HANDLE;
    XrSystemId system_ = XR_NULL_SYSTEM_ID;
    std::string runtimeName_;
    std::vector<XrViewConfigurationView> views_;
    XrEnvironmentBlendMode blendMode_ = XR_ENVIRONMENT_BLEND_MODE_OPAQUE;
};

}  // namespace Desktop::Xr
