#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Desktop/Xr/ControllerActions.h"
#include "Desktop/Xr/ControllerFeed.h"
#include "Desktop/Xr/EyeSwapchain.h"
#include "Desktop/Xr/GlxBinding.h"
#include "Desktop/Xr/HeadsetSession.h"
#include "Desktop/Xr/OpenXr.h"
#include "Desktop/Xr/OpenXrApi.h"
#include "Desktop/Xr/OpenXrInstance.h"
#include "Engine/Rendering/DrawList.h"

namespace Desktop {
class GlRenderer;
class Window;
}  // namespace Desktop

namespace Desktop::Xr {

// The desktop host's headset mode over OpenXR, on the window's OpenGL context. Each frame, around
// the engine's step:
//   BeginFrame   the runtime's events; while the session runs, its frame wait and begin, then the
//                head's pose (into the player rig's head) and the controllers (ControllerFeed), all
//                predicted for the frame's display time;
//   RenderEyes   in the render phase: the eyes' poses located just before drawing, and each eye
//                drawn by the renderer with its own pose and asymmetric field of view into its
//                swapchain image; the left eye stays in the renderer, for the window to mirror;
//   EndFrame     the frame goes to the runtime, with the eyes' layer when they were drawn.
// The tracking space sits in the world under the player rig's head (its camera offset); without a
// rig, at the main camera.
//
// When the runtime asks the program to exit the status is Exit; when the session is lost, or a call
// fails, it is Lost and the reason is written to the messages. Either way nothing more is sent, and
// destroying this frees everything the session had (on the window's context, which must be current).
class HeadsetMode {
public:
    enum class Status { Running, Exit, Lost };
    struct Options {
        std::string loaderLibrary = "libopenxr_loader.so.1";
    };

    // Null when headset mode cannot be had: the reason, and that the program runs in desktop mode,
    // written to messages.
    static std::unique_ptr<HeadsetMode> Start(Window& window, std::ostream& messages, const Options& options);
    static std::unique_ptr<HeadsetMode> Start(Window& window, std::ostream& messages) {
        return Start(window, messages, Options{});
    }
    HeadsetMode(const HeadsetMode&) = delete;
    HeadsetMode& operator=(const HeadsetMode&) = delete;
    ~HeadsetMode();

    Status BeginFrame();
    // False when no eye was drawn this frame (the session not shown, or no pose for the eyes): the
    // window shows the desktop view instead.
    bool RenderEyes(GlRenderer& renderer, Engine::DrawList& list);
    Status EndFrame();

    Status GetStatus() const { return status_; }
    const HeadsetSession& Session() const { return *session_; }

private:
    HeadsetMode(Window& window, std::ostream& messages, const Options& options);
    void Fail(const std::string& reason);
    void TrackHead(XrTime time);
    // The eyes' views at the frame's display time; none when the runtime cannot place them.
    std::optional<std::vector<XrView>> LocateEyes() const;

    std::ostream& messages_;
    OpenXrApi api_;
    std::unique_ptr<OpenXrInstance> instance_;
    std::unique_ptr<GlxBinding> binding_;
    std::unique_ptr<HeadsetSession> session_;
    std::unique_ptr<ControllerActions> controllers_;
    // Left then right.
    std::vector<std::unique_ptr<EyeSwapchain>> eyes_;
    ControllerFeed feed_;

    Status status_ = Status::Running;
    bool frameBegun_ = false;
    bool shouldRender_ = false;
    bool eyesDrawn_ = false;
    XrTime displayTime_ = 0;
    std::vector<XrCompositionLayerProjectionView> projectionViews_;
};

}  // namespace Desktop::Xr
