#include "Desktop/Xr/XrFailure.h"

#include <openxr/openxr_reflection.h>

namespace Desktop::Xr {

XrFailure::XrFailure(std::string call, XrResult result)
    : std::runtime_error(call + " failed (" + NameOf(result) + ")"), result_(result) {}

std::string XrFailure::NameOf(XrResult result) {
    switch (result) {
#define DATAVIZ_XR_RESULT_NAME(name, value) \
    case name:                              \
        return #name;
        XR_LIST_ENUM_XrResult(DATAVIZ_XR_RESULT_NAME)
#undef DATAVIZ_XR_RESULT_NAME
        default: return "XrResult " + std::to_string(static_cast<int>(result));
    }
}

XrResult XrFailure::Check(XrResult result, const char* call) {
    if (XR_FAILED(result)) throw XrFailure(call, result);
    return result;
}

}  // namespace Desktop::Xr
