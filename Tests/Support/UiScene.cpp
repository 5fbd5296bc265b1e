#include "Tests/Support/UiScene.h"

#include "Engine/Core/Runtime.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/XR/XRDriver.h"

namespace TestSupport {

using namespace Engine;

namespace {

Camera& MakeCamera() {
    SceneObject& object = SceneObject::Create("Main Camera");
    object.SetTag("MainCamera");
    return object.AddComponent<Camera>();
}

}  // namespace

// Both members are references to components that their scene objects hold, so this struct must not
// be used after those objects are gone.
UiScene::UiScene()
    : camera(MakeCamera()), eventSystem(SceneObject::Create("EventSystem").AddComponent<EventSystem>()) {}

Canvas& UiScene::AddCanvas(const std::string& name, float z) {
    SceneObject& object = SceneObject::Create(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    object.AddComponent<GraphicRaycaster>();
    RectTransform& rect = canvas.GetRectTransform();
    rect.SetSizeDelta({400, 200});
    rect.SetPosition({0, 0, z});
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    return canvas;
}

Image& UiScene::AddImage(SceneObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    SceneObject& object = parent.CreateChild(name);
    Image& image = object.AddComponent<Image>();
    image.GetRectTransform().SetSizeDelta(size);
    image.GetRectTransform().SetAnchoredPosition(position);
    return image;
}

Vector2 UiScene::ScreenPoint(Vector3 world) const { return Vector2(camera.WorldToScreenPoint(world)); }

// Corners 0 and 2 are taken as diagonal, so their mean is the middle: (-2, -1, 5) and (2, 1, 5)
// give (0, 0, 5). The object must have a RectTransform.
Vector2 UiScene::ScreenPointOf(const SceneObject& object) const {
    const auto corners = RectTransform::Of(object)->GetWorldCorners();
    return ScreenPoint((corners[0] + corners[2]) * 0.5f);
}

void UiScene::ClickOn(PointerModule& pointer, const SceneObject& object) {
    PointerModule::Frame frame;
    frame.position = ScreenPointOf(object);
    // Both flags in one frame make a single Process call carry the whole click.
    frame.pressed = frame.released = true;
    pointer.Process(eventSystem, frame);
}

void UiScene::PressWithRightHand(const SceneObject& object) {
    const auto corners = RectTransform::Of(object)->GetWorldCorners();
    XRDriver::SetHandPose(Handedness::Right, Vector3::Zero, Quaternion::LookRotation((corners[0] + corners[2]) * 0.5f));
    Runtime::Step(1.0 / 60.0);
    XRDriver::SetSelectPressed(Handedness::Right, true);
    XRDriver::SetSelectPressed(Handedness::Right, false);
    Runtime::Step(1.0 / 60.0);
}

}  // namespace TestSupport
