#pragma once

#include <memory>

struct GLFWwindow;

namespace Desktop::Xr {

// The window's OpenGL context as an OpenXR session takes it (XR_KHR_opengl_enable on X11 with GLX):
// the display, the frame-buffer configuration and its visual, the drawable and the context. Throws
// HeadsetUnavailable when the window is not an X11 window with a GLX context.
class GlxBinding {
public:
    explicit GlxBinding(GLFWwindow* window);
    GlxBinding(const GlxBinding&) = delete;
    GlxBinding& operator=(const GlxBinding&) = delete;
    ~GlxBinding();

    // The XrGraphicsBindingOpenGLXlibKHR record, for the session's create info to chain.
    const void* Record() const;

private:
    struct Binding;
    std::unique_ptr<Binding> binding_;
};

}  // namespace Desktop::Xr
