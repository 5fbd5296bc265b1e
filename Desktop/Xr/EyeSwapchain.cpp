#include "Desktop/Xr/EyeSwapchain.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "Desktop/Xr/XrFailure.h"

namespace Desktop::Xr {

std::int64_t EyeSwapchain::ChooseFormat(const OpenXrApi& api, XrSession session) {
    std::uint32_t count = 0;
    XrFailure::Check(api.xrEnumerateSwapchainFormats(session, 0, &count, nullptr), "xrEnumerateSwapchainFormats");
    std::vector<std::int64_t> formats(count);
    XrFailure::Check(api.xrEnumerateSwapchainFormats(session, count, &count, formats.data()), "xrEnumerateSwapchainFormats");
    for (const std::int64_t wanted : {std::int64_t{GL_SRGB8_ALPHA8}, std::int64_t{GL_RGBA8}})
        if (std::find(formats.begin(), formats.end(), wanted) != formats.end()) return wanted;
    throw XrFailure("xrEnumerateSwapchainFormats (no 8-bit RGBA format)", XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED);
}

EyeSwapchain::EyeSwapchain(const OpenXrApi& api, XrSession session, std::int64_t format, std::uint32_t width,
                           std::uint32_t height)
    : api_(api), width_(width), height_(height) {
    auto info = Typed<XrSwapchainCreateInfo>(XR_TYPE_SWAPCHAIN_CREATE_INFO);
    info.usageFlags = XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT | XR_SWAPCHAIN_USAGE_TRANSFER_DST_BIT;
    info.format = format;
    info.sampleCount = 1;
    info.width = width;
    info.height = height;
    info.faceCount = 1;
    info.arraySize = 1;
    info.mipCount = 1;
    XrFailure::Check(api_.xrCreateSwapchain(session, &info, &swapchain_), "xrCreateSwapchain");
    try {
        MakeFramebuffers();
    } catch (...) {
        glDeleteFramebuffers(static_cast<GLsizei>(framebuffers_.size()), framebuffers_.data());
        api_.xrDestroySwapchain(swapchain_);
        throw;
    }
}

EyeSwapchain::~EyeSwapchain() {
    glDeleteFramebuffers(static_cast<GLsizei>(framebuffers_.size()), framebuffers_.data());
    api_.xrDestroySwapchain(swapchain_);
}

void EyeSwapchain::MakeFramebuffers() {
    std::uint32_t count = 0;
    XrFailure::Check(api_.xrEnumerateSwapchainImages(swapchain_, 0, &count, nullptr), "xrEnumerateSwapchainImages");
    std::vector<XrSwapchainImageOpenGLKHR> images(count, Typed<XrSwapchainImageOpenGLKHR>(XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR));
    XrFailure::Check(api_.xrEnumerateSwapchainImages(swapchain_, count, &count,
                                                     reinterpret_cast<XrSwapchainImageBaseHeader*>(images.data())),
                     "xrEnumerateSwapchainImages");
    framebuffers_.resize(images.size());
    glGenFramebuffers(static_cast<GLsizei>(framebuffers_.size()), framebuffers_.data());
    for (std::size_t i = 0; i < images.size(); ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, images[i].image, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) throw XrFailure("xrEnumerateSwapchainImages (an image OpenGL cannot draw into)", XR_ERROR_RUNTIME_FAILURE);
    }
}

unsigned EyeSwapchain::Acquire() {
    std::uint32_t index = 0;
    XrFailure::Check(api_.xrAcquireSwapchainImage(swapchain_, nullptr, &index), "xrAcquireSwapchainImage");
    auto wait = Typed<XrSwapchainImageWaitInfo>(XR_TYPE_SWAPCHAIN_IMAGE_WAIT_INFO);
    wait.timeout = XR_INFINITE_DURATION;
    XrFailure::Check(api_.xrWaitSwapchainImage(swapchain_, &wait), "xrWaitSwapchainImage");
    if (index >= framebuffers_.size()) throw XrFailure("xrAcquireSwapchainImage (an image it never listed)", XR_ERROR_RUNTIME_FAILURE);
    return framebuffers_[index];
}

void EyeSwapchain::Release() {
    XrFailure::Check(api_.xrReleaseSwapchainImage(swapchain_, nullptr), "xrReleaseSwapchainImage");
}

}  // namespace Desktop::Xr
