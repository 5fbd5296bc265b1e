// The fake runtime's swapchains: real OpenGL textures on the application's current context.
#include <epoxy/gl.h>
#define XR_USE_GRAPHICS_API_OPENGL
#include <openxr/openxr.h>
#include <openxr/openxr_platform.h>

#include <algorithm>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

namespace TestSupport::FakeXr {

namespace {

constexpr std::uint32_t ImagesPerSwapchain = 3;
const std::vector<std::int64_t> Formats{GL_SRGB8_ALPHA8, GL_RGBA8};

FakeXrWorld::Swapchain* Find(XrSwapchain swapchain) {
    auto& all = FakeXrWorld::Get().swapchains;
    const auto found = all.find(FakeXrWorld::IdOf(swapchain));
    return found == all.end() ? nullptr : &found->second;
}

// Runs make with texture unit 0's 2D binding put back afterwards.
template <typename Make>
void KeepingBinding(Make make) {
    GLint active = 0, bound = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    make();
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glActiveTexture(static_cast<GLenum>(active));
}

}  // namespace

XrResult EnumerateSwapchainFormats(XrSession session, std::uint32_t capacity, std::uint32_t* count,
                                   std::int64_t* formats) {
    if (!FakeXrWorld::Get().IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    return Fill(capacity, count, formats, Formats);
}

XrResult CreateSwapchain(XrSession session, const XrSwapchainCreateInfo* info, XrSwapchain* swapchain) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    if (world.session->lost) return XR_ERROR_SESSION_LOST;
    if (info == nullptr || swapchain == nullptr || info->type != XR_TYPE_SWAPCHAIN_CREATE_INFO)
        return XR_ERROR_VALIDATION_FAILURE;
    if (std::find(Formats.begin(), Formats.end(), info->format) == Formats.end())
        return world.Misuse("xrCreateSwapchain: a format not offered", XR_ERROR_SWAPCHAIN_FORMAT_UNSUPPORTED);
    if ((info->usageFlags & XR_SWAPCHAIN_USAGE_COLOR_ATTACHMENT_BIT) == 0 || info->sampleCount != 1 ||
        info->faceCount != 1 || info->arraySize != 1 || info->mipCount != 1 || info->width == 0 ||
        info->height == 0 || info->width > 4096 || info->height > 4096)
        return world.Misuse("xrCreateSwapchain: a swapchain this runtime does not make", XR_ERROR_FEATURE_UNSUPPORTED);
    FakeXrWorld::Swapchain made;
    made.width = info->width;
    made.height = info->height;
    made.format = info->format;
    made.textures.resize(ImagesPerSwapchain);
    KeepingBinding([&] {
        glGenTextures(static_cast<GLsizei>(made.textures.size()), made.textures.data());
        for (const std::uint32_t texture : made.textures) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info->format), static_cast<GLsizei>(info->width),
                         static_cast<GLsizei>(info->height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
    });
    const std::uint64_t id = world.NewId();
    world.swapchains[id] = std::move(made);
    world.record.liveSwapchains = static_cast<int>(world.swapchains.size());
    world.record.liveTextures += static_cast<int>(ImagesPerSwapchain);
    world.record.swapchainFormat = info->format;
    *swapchain = FakeXrWorld::ToHandle<XrSwapchain>(id);
    return XR_SUCCESS;
}

void DeleteTextures(const std::vector<std::uint32_t>& textures) {
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
}

XrResult DestroySwapchain(XrSwapchain swapchain) {
    FakeXrWorld& world = FakeXrWorld::Get();
    FakeXrWorld::Swapchain* found = Find(swapchain);
    if (found == nullptr) return world.Misuse("xrDestroySwapchain: no such swapchain", XR_ERROR_HANDLE_INVALID);
    DeleteTextures(found->textures);
    world.record.liveTextures -= static_cast<int>(found->textures.size());
    world.swapchains.erase(FakeXrWorld::IdOf(swapchain));
    world.record.liveSwapchains = static_cast<int>(world.swapchains.size());
    return XR_SUCCESS;
}

XrResult EnumerateSwapchainImages(XrSwapchain swapchain, std::uint32_t capacity, std::uint32_t* count,
                                  XrSwapchainImageBaseHeader* images) {
    FakeXrWorld& world = FakeXrWorld::Get();
    FakeXrWorld::Swapchain* found = Find(swapchain);
    if (found == nullptr) return XR_ERROR_HANDLE_INVALID;
    if (count == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    *count = static_cast<std::uint32_t>(found->textures.size());
    if (capacity == 0) return XR_SUCCESS;
    if (capacity < found->textures.size() || images == nullptr) return XR_ERROR_SIZE_INSUFFICIENT;
    auto* gl = reinterpret_cast<XrSwapchainImageOpenGLKHR*>(images);
    for (std::size_t i = 0; i < found->textures.size(); ++i) {
        if (gl[i].type != XR_TYPE_SWAPCHAIN_IMAGE_OPENGL_KHR)
            return world.Misuse("xrEnumerateSwapchainImages: not OpenGL image records", XR_ERROR_VALIDATION_FAILURE);
        gl[i].image = found->textures[i];
    }
    return XR_SUCCESS;
}

XrResult AcquireSwapchainImage(XrSwapchain swapchain, const XrSwapchainImageAcquireInfo*, std::uint32_t* index) {
    FakeXrWorld& world = FakeXrWorld::Get();
    FakeXrWorld::Swapchain* found = Find(swapchain);
    if (found == nullptr) return XR_ERROR_HANDLE_INVALID;
    if (world.session && world.session->lost) return XR_ERROR_SESSION_LOST;
    if (index == nullptr) return XR_ERROR_VALIDATION_FAILURE;
    if (found->acquired.size() >= found->textures.size())
        return world.Misuse("xrAcquireSwapchainImage: every image is acquired", XR_ERROR_CALL_ORDER_INVALID);
    *index = found->nextImage;
    found->acquired.push_back(found->nextImage);
    found->nextImage = (found->nextImage + 1) % static_cast<std::uint32_t>(found->textures.size());
    return XR_SUCCESS;
}

XrResult WaitSwapchainImage(XrSwapchain swapchain, const XrSwapchainImageWaitInfo*) {
    FakeXrWorld& world = FakeXrWorld::Get();
    FakeXrWorld::Swapchain* found = Find(swapchain);
    if (found == nullptr) return XR_ERROR_HANDLE_INVALID;
    if (found->acquired.empty() || found->waited)
        return world.Misuse("xrWaitSwapchainImage: no image acquired to wait for", XR_ERROR_CALL_ORDER_INVALID);
    found->waited = true;
    return XR_SUCCESS;
}

XrResult ReleaseSwapchainImage(XrSwapchain swapchain, const XrSwapchainImageReleaseInfo*) {
    FakeXrWorld& world = FakeXrWorld::Get();
    FakeXrWorld::Swapchain* found = Find(swapchain);
    if (found == nullptr) return XR_ERROR_HANDLE_INVALID;
    if (!found->waited) return world.Misuse("xrReleaseSwapchainImage: no image waited for", XR_ERROR_CALL_ORDER_INVALID);
    found->releasedThisFrame = found->acquired.front();
    found->acquired.pop_front();
    found->waited = false;
    return XR_SUCCESS;
}

std::vector<std::uint8_t> ReadImage(std::uint32_t texture, std::uint32_t width, std::uint32_t height,
                                    const XrRect2Di& rect) {
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(width) * height * 4);
    KeepingBinding([&] {
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, whole.data());
    });
    const auto w = static_cast<std::size_t>(rect.extent.width), h = static_cast<std::size_t>(rect.extent.height);
    std::vector<std::uint8_t> cut(w * h * 4);
    for (std::size_t row = 0; row < h; ++row) {
        // OpenGL's rows go up from the bottom.
        const std::size_t from = ((rect.offset.y + (h - 1 - row)) * width + rect.offset.x) * 4;
        std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(from), w * 4, cut.begin() + static_cast<std::ptrdiff_t>(row * w * 4));
    }
    return cut;
}

}  // namespace TestSupport::FakeXr
