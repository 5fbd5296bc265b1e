// The fake runtime's frame loop: wait, begin, end, and what an ended frame submitted.
#include <openxr/openxr.h>

#include "Tests/Support/FakeXrRuntime/FakeXrCalls.h"
#include "Tests/Support/FakeXrRuntime/FakeXrWorld.h"

namespace TestSupport::FakeXr {

namespace {

constexpr XrDuration FramePeriod = 11'111'111;

XrResult RunningCheck(FakeXrWorld& world, XrSession session) {
    if (!world.IsSession(session)) return XR_ERROR_HANDLE_INVALID;
    if (world.session->lost) return XR_ERROR_SESSION_LOST;
    if (!world.session->running) return world.Misuse("a frame call while the session is not running", XR_ERROR_SESSION_NOT_RUNNING);
    return XR_SUCCESS;
}

// One projection layer of two views from released swapchain images; the views are recorded.
XrResult TakeProjection(FakeXrWorld& world, const XrCompositionLayerProjection& layer) {
    if (layer.viewCount != 2 || layer.views == nullptr)
        return world.Misuse("xrEndFrame: a projection layer without two views", XR_ERROR_VALIDATION_FAILURE);
    const auto space = world.spaces.find(FakeXrWorld::IdOf(layer.space));
    if (space == world.spaces.end()) return world.Misuse("xrEndFrame: the layer's space is gone", XR_ERROR_HANDLE_INVALID);
    std::vector<FakeXrRecord::View> views;
    for (std::uint32_t i = 0; i < layer.viewCount; ++i) {
        const XrCompositionLayerProjectionView& view = layer.views[i];
        if (view.type != XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW)
            return world.Misuse("xrEndFrame: a view without its type", XR_ERROR_VALIDATION_FAILURE);
        const auto chain = world.swapchains.find(FakeXrWorld::IdOf(view.subImage.swapchain));
        if (chain == world.swapchains.end()) return world.Misuse("xrEndFrame: no such swapchain", XR_ERROR_HANDLE_INVALID);
        const FakeXrWorld::Swapchain& swapchain = chain->second;
        if (!swapchain.releasedThisFrame)
            return world.Misuse("xrEndFrame: a view of an image not released this frame", XR_ERROR_LAYER_INVALID);
        const XrRect2Di& rect = view.subImage.imageRect;
        if (rect.offset.x < 0 || rect.offset.y < 0 || rect.extent.width <= 0 || rect.extent.height <= 0 ||
            static_cast<std::uint32_t>(rect.offset.x + rect.extent.width) > swapchain.width ||
            static_cast<std::uint32_t>(rect.offset.y + rect.extent.height) > swapchain.height)
            return world.Misuse("xrEndFrame: an image rectangle outside its swapchain", XR_ERROR_SWAPCHAIN_RECT_INVALID);
        FakeXrRecord::View kept{view.pose, view.fov, static_cast<std::uint32_t>(rect.extent.width),
                                static_cast<std::uint32_t>(rect.extent.height), {}};
        if (world.script.captureImages)
            kept.rgba = ReadImage(swapchain.textures[*swapchain.releasedThisFrame], swapchain.width, swapchain.height, rect);
        views.push_back(std::move(kept));
    }
    world.record.views = std::move(views);
    world.record.layerSpace = space->second.type;
    world.record.framesWithLayers += 1;
    return XR_SUCCESS;
}

// The session shows itself to the user after its first frame, then plays the script's ending.
void AfterFrame(FakeXrWorld& world) {
    FakeXrWorld::Session& session = *world.session;
    if (!session.raisedToFocus && !session.exitRequested) {
        session.raisedToFocus = true;
        world.Report(XR_SESSION_STATE_SYNCHRONIZED);
        world.Report(XR_SESSION_STATE_VISIBLE);
        world.Report(XR_SESSION_STATE_FOCUSED);
    }
    const int ended = world.record.framesEnded;
    if (ended == world.script.exitAfterFrames) world.WalkDownToStopping();
    if (ended == world.script.loseAfterFrames) world.LoseSession();
}

}  // namespace

XrResult WaitFrame(XrSession session, const XrFrameWaitInfo*, XrFrameState* state) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = RunningCheck(world, session); check != XR_SUCCESS) return check;
    if (state == nullptr || state->type != XR_TYPE_FRAME_STATE) return XR_ERROR_VALIDATION_FAILURE;
    if (world.session->frameWaited) return world.Misuse("xrWaitFrame: twice without xrBeginFrame", XR_ERROR_CALL_ORDER_INVALID);
    world.record.framesWaited += 1;
    world.session->frameWaited = true;
    world.session->predictedTime = world.Now();
    state->predictedDisplayTime = world.session->predictedTime;
    state->predictedDisplayPeriod = FramePeriod;
    const XrSessionState shown = world.session->state;
    state->shouldRender = shown == XR_SESSION_STATE_VISIBLE || shown == XR_SESSION_STATE_FOCUSED ? XR_TRUE : XR_FALSE;
    return XR_SUCCESS;
}

XrResult BeginFrame(XrSession session, const XrFrameBeginInfo*) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = RunningCheck(world, session); check != XR_SUCCESS) return check;
    if (!world.session->frameWaited) return world.Misuse("xrBeginFrame: without xrWaitFrame", XR_ERROR_CALL_ORDER_INVALID);
    const bool discarded = world.session->frameBegun;
    world.session->frameWaited = false;
    world.session->frameBegun = true;
    for (auto& [id, swapchain] : world.swapchains) swapchain.releasedThisFrame.reset();
    return discarded ? XR_FRAME_DISCARDED : XR_SUCCESS;
}

XrResult EndFrame(XrSession session, const XrFrameEndInfo* info) {
    FakeXrWorld& world = FakeXrWorld::Get();
    if (const XrResult check = RunningCheck(world, session); check != XR_SUCCESS) return check;
    if (info == nullptr || info->type != XR_TYPE_FRAME_END_INFO) return XR_ERROR_VALIDATION_FAILURE;
    if (!world.session->frameBegun) return world.Misuse("xrEndFrame: without xrBeginFrame", XR_ERROR_CALL_ORDER_INVALID);
    if (info->displayTime != world.session->predictedTime)
        return world.Misuse("xrEndFrame: not the predicted display time", XR_ERROR_TIME_INVALID);
    if (info->environmentBlendMode != XR_ENVIRONMENT_BLEND_MODE_OPAQUE) return XR_ERROR_ENVIRONMENT_BLEND_MODE_UNSUPPORTED;
    for (std::uint32_t i = 0; i < info->layerCount; ++i) {
        const XrCompositionLayerBaseHeader* layer = info->layers[i];
        if (layer == nullptr || layer->type != XR_TYPE_COMPOSITION_LAYER_PROJECTION)
            return world.Misuse("xrEndFrame: a layer this runtime does not take", XR_ERROR_LAYER_INVALID);
        if (const XrResult taken = TakeProjection(world, *reinterpret_cast<const XrCompositionLayerProjection*>(layer));
            taken != XR_SUCCESS)
            return taken;
    }
    world.session->frameBegun = false;
    world.record.framesEnded += 1;
    AfterFrame(world);
    return XR_SUCCESS;
}

}  // namespace TestSupport::FakeXr
