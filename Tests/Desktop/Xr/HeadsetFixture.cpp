#include "Tests/Desktop/Xr/HeadsetFixture.h"

#include <cstdlib>
#include <memory>

#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Shader.h"

namespace HeadsetTesting {

using Desktop::Xr::HeadsetMode;

HeadsetFixture::HeadsetFixture() {
    Engine::RenderSettings::SetBackground(Background);
    rig = &Engine::SceneObject::Create("Rig").AddComponent<Engine::PlayerRig>();
    // Drawn as the host draws: the main camera's view, into the eyes while the headset shows them.
    render_ = Engine::Runtime::AddPhaseHook(Engine::Phase::Render, 0, [this] {
        const Engine::Camera* camera = Engine::Camera::Main();
        if (camera == nullptr || !gl) return;
        Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), *camera, list_);
        if (!headset || !headset->RenderEyes(gl->renderer, list_)) gl->renderer.Render(list_, WindowWidth, WindowHeight);
    });
}

HeadsetFixture::~HeadsetFixture() {
    // On the window's context, before it goes.
    headset.reset();
    TestSupport::FakeXrRuntime::Reset();
}

void HeadsetFixture::SetUp() {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    setenv("XR_RUNTIME_JSON", DATAVIZ_FAKE_XR_RUNTIME_JSON, 1);
    TestSupport::FakeXrRuntime::Reset();
    gl.emplace(WindowWidth, WindowHeight, "HeadsetFixture");
}

bool HeadsetFixture::Start(const HeadsetMode::Options& options) {
    headset = HeadsetMode::Start(gl->window, messages, options);
    return headset != nullptr;
}

HeadsetMode::Status HeadsetFixture::Frame() {
    if (!headset) {
        Step();
        return HeadsetMode::Status::Lost;
    }
    if (const HeadsetMode::Status status = headset->BeginFrame(); status != HeadsetMode::Status::Running) return status;
    Step();
    return headset->EndFrame();
}

bool HeadsetFixture::RunUntilFocused() {
    for (int i = 0; i < 10; ++i) {
        if (Frame() != HeadsetMode::Status::Running) return false;
        if (headset->Session().Lifecycle().IsFocused()) return true;
    }
    return false;
}

Desktop::Image HeadsetFixture::EyeImage(int eye) {
    const auto& views = TestSupport::FakeXrRuntime::Record().views;
    if (eye >= static_cast<int>(views.size())) return {};
    const auto& view = views[eye];
    return {static_cast<int>(view.width), static_cast<int>(view.height), view.rgba};
}

Engine::SceneObject& HeadsetFixture::Box(Engine::Vector3 position, Engine::Vector3 size, Engine::Color color) {
    Engine::SceneObject& cube = Engine::Primitives::Create(Engine::PrimitiveType::Cube);
    cube.GetTransform().SetPosition(position);
    cube.GetTransform().SetLocalScale(size);
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit Color"));
    material->SetColor(color);
    cube.GetComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
    return cube;
}

XrPosef ToOpenXr(Engine::Vector3 position, Engine::Quaternion rotation) {
    return {{-rotation.x, -rotation.y, rotation.z, rotation.w}, {position.x, position.y, -position.z}};
}

std::optional<Engine::Vector2> Centroid(const Desktop::Image& image, Engine::Color color, int minimum) {
    const auto wanted = DesktopTests::Bytes(color);
    double x = 0, y = 0;
    int count = 0;
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column)
            if (DesktopTests::Distance(image.At(column, row), wanted) < 8) {
                x += column + 0.5;
                y += row + 0.5;
                ++count;
            }
    if (count < minimum) return std::nullopt;
    return Engine::Vector2{static_cast<float>(x / count), static_cast<float>(y / count)};
}

}  // namespace HeadsetTesting
