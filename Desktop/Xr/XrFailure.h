#pragma once

#include <stdexcept>
#include <string>

#include "Desktop/Xr/OpenXr.h"

namespace Desktop::Xr {

// An OpenXR call that failed: the call and its result, worded "xrCreateSwapchain failed
// (XR_ERROR_SIZE_INSUFFICIENT)".
class XrFailure : public std::runtime_error {
public:
    XrFailure(std::string call, XrResult result);

    XrResult Result() const { return result_; }
    // The result's name ("XR_ERROR_SESSION_LOST"), or its number when it has none.
    static std::string NameOf(XrResult result);
    // Throws for a failed result; success codes (XR_SESSION_LOSS_PENDING, XR_FRAME_DISCARDED...)
    // are returned.
    static XrResult Check(XrResult result, const char* call);

private:
    XrResult result_;
};

}  // namespace Desktop::Xr
