#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Desktop/Image.h"
#include "Desktop/Xr/HeadsetMode.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/XR/PlayerRig.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/FakeXrRuntime/FakeXrRuntime.h"
#include "Tests/Support/RuntimeFixture.h"

namespace HeadsetTesting {

// Headset mode against the fake OpenXR runtime (the test double in Tests/Support), in this process:
// a hidden window, the loader pointed at the fake's manifest, a player rig standing at the world's
// origin (its tracking space the world's), and frames stepped the way the desktop host steps them.
class HeadsetFixture : public TestSupport::RuntimeFixture {
protected:
    static constexpr int WindowWidth = 320;
    static constexpr int WindowHeight = 240;
    inline static const Engine::Color Background{0.1f, 0.1f, 0.15f};

    HeadsetFixture();
    ~HeadsetFixture() override;
    void SetUp() override;

    // Starts headset mode; false (the reason in messages) when it did not.
    bool Start(const Desktop::Xr::HeadsetMode::Options& options = {});
    // One frame as the host runs it; the status after it.
    Desktop::Xr::HeadsetMode::Status Frame();
    // Frames until the session is focused (a few); false when it never was.
    bool RunUntilFocused();
    // Ends headset mode as the host does, freeing everything it had.
    void Stop() { headset.reset(); }

    // The submitted image of that eye (0 left, 1 right) in the last frame that carried the eyes.
    static Desktop::Image EyeImage(int eye);

    // An unlit box in one colour.
    static Engine::SceneObject& Box(Engine::Vector3 position, Engine::Vector3 size, Engine::Color color);

    std::optional<DesktopTests::GlTarget> gl;
    std::unique_ptr<Desktop::Xr::HeadsetMode> headset;
    std::ostringstream messages;
    Engine::PlayerRig* rig = nullptr;

private:
    Engine::DrawList list_;
    Engine::Subscription render_;
};

// A pose in OpenXR's terms for a pose in the engine's (the conversion is its own inverse).
XrPosef ToOpenXr(Engine::Vector3 position, Engine::Quaternion rotation);

// The mean pixel position (x from the left, y from the top) of the pixels of a colour; none when
// there are fewer than minimum.
std::optional<Engine::Vector2> Centroid(const Desktop::Image& image, Engine::Color color, int minimum = 20);

}  // namespace HeadsetTesting
