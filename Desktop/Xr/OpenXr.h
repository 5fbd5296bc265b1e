#pragma once

// The OpenXR headers as headset mode uses them: no prototypes (every call goes through the loader
// opened at run time, see OpenXrApi) and the OpenGL records. The X11 binding's record is made in
// GlxBinding.cpp alone, which keeps Xlib's macros out of everything else.
#ifndef XR_NO_PROTOTYPES
#define XR_NO_PROTOTYPES
#endif
#ifndef XR_USE_GRAPHICS_API_OPENGL
#define XR_USE_GRAPHICS_API_OPENGL
#endif
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

namespace Desktop::Xr {

// A record of an OpenXR type, zeroed, with its type set.
template <typename T>
T Typed(XrStructureType type) {
    T value{};
    value.type = type;
    return value;
}

}  // namespace Desktop::Xr
