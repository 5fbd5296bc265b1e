#include <epoxy/glx.h>
#define XR_USE_PLATFORM_XLIB
#include "Desktop/Xr/OpenXr.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "Desktop/Xr/GlxBinding.h"
#include "Desktop/Xr/HeadsetUnavailable.h"

// GLFW's native access, declared as glfw3native.h does: that header also wants XRandR's headers,
// which nothing else here needs.
extern "C" {
Display* glfwGetX11Display(void);
GLXContext glfwGetGLXContext(GLFWwindow* window);
GLXWindow glfwGetGLXWindow(GLFWwindow* window);
}

namespace Desktop::Xr {

struct GlxBinding::Binding {
    XrGraphicsBindingOpenGLXlibKHR record = Typed<XrGraphicsBindingOpenGLXlibKHR>(XR_TYPE_GRAPHICS_BINDING_OPENGL_XLIB_KHR);
};

namespace {

// The frame-buffer configuration the context was made with.
GLXFBConfig ConfigOf(Display* display, GLXContext context) {
    int id = 0;
    if (glXQueryContext(display, context, GLX_FBCONFIG_ID, &id) != Success) return nullptr;
    const int wanted[] = {GLX_FBCONFIG_ID, id, None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (configs == nullptr) return nullptr;
    GLXFBConfig config = count > 0 ? configs[0] : nullptr;
    XFree(configs);
    return config;
}

}  // namespace

GlxBinding::GlxBinding(GLFWwindow* window) : binding_(std::make_unique<Binding>()) {
    XrGraphicsBindingOpenGLXlibKHR& record = binding_->record;
    record.xDisplay = glfwGetX11Display();
    record.glxContext = record.xDisplay != nullptr ? glfwGetGLXContext(window) : nullptr;
    record.glxDrawable = record.glxContext != nullptr ? glfwGetGLXWindow(window) : 0;
    record.glxFBConfig = record.glxContext != nullptr ? ConfigOf(record.xDisplay, record.glxContext) : nullptr;
    if (record.glxFBConfig == nullptr)
        throw HeadsetUnavailable("headset mode needs the window on X11 with a GLX context, which this one is not");
    if (XVisualInfo* visual = glXGetVisualFromFBConfig(record.xDisplay, record.glxFBConfig)) {
        record.visualid = static_cast<std::uint32_t>(visual->visualid);
        XFree(visual);
    }
}

GlxBinding::~GlxBinding() = default;

const void* GlxBinding::Record() const { return &binding_->record; }

}  // namespace Desktop::Xr
