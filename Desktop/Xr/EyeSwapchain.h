#pragma once

#include <cstdint>
#include <vector>

#include "Desktop/Xr/OpenXr.h"
#include "Desktop/Xr/OpenXrApi.h"

namespace Desktop::Xr {

// One eye's swapchain: the runtime's OpenGL textures of the eye's image size, each with a frame
// buffer of ours to draw into. An image is acquired and waited for, drawn, then released before the
// frame ends; destroying the swapchain frees the frame buffers on the current context.
//
// The format is sRGB where the runtime offers it: the renderer's values are already the display's,
// and an sRGB image tells the runtime so. Throws XrFailure when a call fails.
class EyeSwapchain {
public:
    EyeSwapchain(const OpenXrApi& api, XrSession session, std::int64_t format, std::uint32_t width, std::uint32_t height);
    EyeSwapchain(const EyeSwapchain&) = delete;
    EyeSwapchain& operator=(const EyeSwapchain&) = delete;
    ~EyeSwapchain();

    // Of the formats the session offers, the one to use; throws XrFailure when none will do.
    static std::int64_t ChooseFormat(const OpenXrApi& api, XrSession session);

    // The frame buffer of the next image, once the runtime lets it be drawn.
    unsigned Acquire();
    void Release();

    XrSwapchain Handle() const { return swapchain_; }
    int Width() const { return static_cast<int>(width_); }
    int Height() const { return static_cast<int>(height_); }

private:
    void MakeFramebuffers();

    const OpenXrApi& api_;
    XrSwapchain swapchain_ = XR_NULL_HANDLE;
    std::uint32_t width_, height_;
    std::vector<unsigned> framebuffers_;
};

}  // namespace Desktop::Xr
