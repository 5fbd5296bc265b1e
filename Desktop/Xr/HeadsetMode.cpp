#include "Desktop/Xr/HeadsetMode.h"

#include <epoxy/gl.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <ostream>
#include <thread>

#include "Desktop/GlRenderer.h"
#include "Desktop/Window.h"
#include "Desktop/Xr/HeadsetUnavailable.h"
#include "Desktop/Xr/OpenXrConventions.h"
#include "Desktop/Xr/XrFailure.h"
#include "Engine/Core/Transform.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/XRDriver.h"

namespace Desktop::Xr {

namespace {

using Pose = OpenXrConventions::Pose;

constexpr XrSpaceLocationFlags PoseValid = XR_SPACE_LOCATION_ORIENTATION_VALID_BIT | XR_SPACE_LOCATION_POSITION_VALID_BIT;
// While the session is not running nothing paces the loop but this.
constexpr auto IdleWait = std::chrono::milliseconds(10);

// Where the tracking space lies in the world.
Pose TrackingOrigin() {
    if (Engine::PlayerRig* rig = Engine::PlayerRig::Instance())
        if (Engine::Transform* head = rig->head.Get())
            if (Engine::Transform* offset = head->GetParent()) return {offset->GetPosition(), offset->GetRotation()};
    if (const Engine::Camera* camera = Engine::Camera::Main())
        return {camera->GetTransform().GetPosition(), camera->GetTransform().GetRotation()};
    return {Engine::Vector3::Zero, Engine::Quaternion::Identity};
}

}  // namespace

std::unique_ptr<HeadsetMode> HeadsetMode::Start(Window& window, std::ostream& messages, const Options& options) {
    try {
        return std::unique_ptr<HeadsetMode>(new HeadsetMode(window, messages, options));
    } catch (const HeadsetUnavailable& reason) {
        messages << "Headset mode is not available: " << reason.what() << ". Running in desktop mode.\n";
    } catch (const XrFailure& failure) {
        messages << "Headset mode could not start: " << failure.what() << ". Running in desktop mode.\n";
    }
    return nullptr;
}

HeadsetMode::HeadsetMode(Window& window, std::ostream& messages, const Options& options)
    : messages_(messages), api_(options.loaderLibrary) {
    const int version = epoxy_gl_version();
    instance_ = std::make_unique<OpenXrInstance>(api_, version / 10, version % 10);
    binding_ = std::make_unique<GlxBinding>(window.Handle());
    session_ = std::make_unique<HeadsetSession>(*instance_, *binding_);
    controllers_ = std::make_unique<ControllerActions>(*instance_, session_->Handle());
    const std::int64_t format = EyeSwapchain::ChooseFormat(api_, session_->Handle());
    for (const XrViewConfigurationView& view : instance_->Views())
        eyes_.push_back(std::make_unique<EyeSwapchain>(api_, session_->Handle(), format, view.recommendedImageRectWidth,
                                                       view.recommendedImageRectHeight));
    projectionViews_.assign(2, Typed<XrCompositionLayerProjectionView>(XR_TYPE_COMPOSITION_LAYER_PROJECTION_VIEW));
    // The runtime's frame wait paces the frames now, not the window's vertical sync.
    glfwSwapInterval(0);
}

HeadsetMode::~HeadsetMode() { feed_.Release(); }

void HeadsetMode::Fail(const std::string& reason) {
    status_ = Status::Lost;
    frameBegun_ = false;
    feed_.Release();
    messages_ << "The headset session ended (" << reason << "). Running in desktop mode.\n";
}

HeadsetMode::Status HeadsetMode::BeginFrame() {
    if (status_ != Status::Running) return status_;
    try {
        switch (session_->PollEvents()) {
            case HeadsetSession::Outcome::Exit:
                status_ = Status::Exit;
                messages_ << "The OpenXR runtime ended the session: the program exits.\n";
                return status_;
            case HeadsetSession::Outcome::Lost: Fail(session_->LossReason()); return status_;
            case HeadsetSession::Outcome::Running: break;
        }
        if (!session_->Lifecycle().IsRunning()) {
            feed_.Release();
            std::this_thread::sleep_for(IdleWait);
            return status_;
        }
        auto waitInfo = Typed<XrFrameWaitInfo>(XR_TYPE_FRAME_WAIT_INFO);
        auto frame = Typed<XrFrameState>(XR_TYPE_FRAME_STATE);
        XrFailure::Check(api_.xrWaitFrame(session_->Handle(), &waitInfo, &frame), "xrWaitFrame");
        auto beginInfo = Typed<XrFrameBeginInfo>(XR_TYPE_FRAME_BEGIN_INFO);
        XrFailure::Check(api_.xrBeginFrame(session_->Handle(), &beginInfo), "xrBeginFrame");
        frameBegun_ = true;
        eyesDrawn_ = false;
        displayTime_ = frame.predictedDisplayTime;
        shouldRender_ = frame.shouldRender == XR_TRUE;
        TrackHead(displayTime_);
        if (session_->Lifecycle().IsFocused())
            feed_.Feed(controllers_->Read(session_->TrackingSpace(), displayTime_));
        else
            feed_.Release();
    } catch (const XrFailure& failure) {
        Fail(failure.what());
    }
    return status_;
}

void HeadsetMode::TrackHead(XrTime time) {
    auto location = Typed<XrSpaceLocation>(XR_TYPE_SPACE_LOCATION);
    XrFailure::Check(api_.xrLocateSpace(session_->HeadSpace(), session_->TrackingSpace(), time, &location), "xrLocateSpace");
    if ((location.locationFlags & PoseValid) != PoseValid) return;
    const Pose head = OpenXrConventions::ToEngine(location.pose);
    Engine::XRDriver::SetHeadPose(head.position, head.rotation);
}

std::optional<std::vector<XrView>> HeadsetMode::LocateEyes() const {
    auto info = Typed<XrViewLocateInfo>(XR_TYPE_VIEW_LOCATE_INFO);
    info.viewConfigurationType = XR_VIEW_CONFIGURATION_TYPE_PRIMARY_STEREO;
    info.displayTime = displayTime_;
    info.space = session_->TrackingSpace();
    auto state = Typed<XrViewState>(XR_TYPE_VIEW_STATE);
    std::vector<XrView> views(2, Typed<XrView>(XR_TYPE_VIEW));
    std::uint32_t count = 0;
    XrFailure::Check(api_.xrLocateViews(session_->Handle(), &info, &state, 2, &count, views.data()), "xrLocateViews");
    if (count != 2 || (state.viewStateFlags & XR_VIEW_STATE_ORIENTATION_VALID_BIT) == 0) return std::nullopt;
    return views;
}

bool HeadsetMode::RenderEyes(GlRenderer& renderer, Engine::DrawList& list) {
    if (status_ != Status::Running || !frameBegun_ || !shouldRender_) return false;
    try {
        const auto views = LocateEyes();
        if (!views) return false;
        const Engine::Camera* camera = Engine::Camera::Main();
        const float nearClip = camera != nullptr ? camera->nearClipPlane : 0.1f;
        const float farClip = camera != nullptr ? camera->farClipPlane : 1000.0f;
        const Pose origin = TrackingOrigin();
        // The left eye last: it stays in the renderer for the window.
        for (const int eye : {1, 0}) {
            const XrView& view = (*views)[eye];
            const Pose pose = OpenXrConventions::ToEngine(view.pose);
            list.cameraPosition = origin.position + origin.rotation * pose.position;
            list.view = Engine::DrawList::ViewMatrix(list.cameraPosition, origin.rotation * pose.rotation);
            list.projection = OpenXrConventions::Projection(view.fov, nearClip, farClip);
            EyeSwapchain& swapchain = *eyes_[eye];
            renderer.Render(list, swapchain.Width(), swapchain.Height());
            renderer.Present(swapchain.Width(), swapchain.Height(), swapchain.Acquire());
            swapchain.Release();
            XrCompositionLayerProjectionView& submitted = projectionViews_[eye];
            submitted.pose = view.pose;
            submitted.fov = view.fov;
            submitted.subImage.swapchain = swapchain.Handle();
            submitted.subImage.imageRect = {{0, 0}, {swapchain.Width(), swapchain.Height()}};
            submitted.subImage.imageArrayIndex = 0;
        }
        eyesDrawn_ = true;
    } catch (const XrFailure& failure) {
        Fail(failure.what());
        return false;
    }
    return true;
}

HeadsetMode::Status HeadsetMode::EndFrame() {
    if (status_ != Status::Running || !frameBegun_) return status_;
    frameBegun_ = false;
    auto layer = Typed<XrCompositionLayerProjection>(XR_TYPE_COMPOSITION_LAYER_PROJECTION);
    layer.space = session_->TrackingSpace();
    layer.viewCount = static_cast<std::uint32_t>(projectionViews_.size());
    layer.views = projectionViews_.data();
    const XrCompositionLayerBaseHeader* layers[] = {reinterpret_cast<const XrCompositionLayerBaseHeader*>(&layer)};
    auto info = Typed<XrFrameEndInfo>(XR_TYPE_FRAME_END_INFO);
    info.displayTime = displayTime_;
    info.environmentBlendMode = instance_->BlendMode();
    info.layerCount = eyesDrawn_ ? 1 : 0;
    info.layers = layers;
    eyesDrawn_ = false;
    try {
        XrFailure::Check(api_.xrEndFrame(session_->Handle(), &info), "xrEndFrame");
    } catch (const XrFailure& failure) {
        Fail(failure.what());
    }
    return status_;
}

}  // namespace Desktop::Xr
