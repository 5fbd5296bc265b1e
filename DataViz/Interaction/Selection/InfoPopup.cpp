#include "DataViz/Interaction/Selection/InfoPopup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "DataViz/Data/DataDetails.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Host/WorldSpaceUiFactory.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Renderer.h"

namespace DataViz::Interaction {

namespace {

using Factory = Visualization::WorldSpaceUiFactory;

constexpr Engine::Vector2 TopLeft{0, 1};
constexpr float TitleWidth = InfoPopup::PixelWidth - 2 * InfoPopup::Pad;
// The body's top edge below the card's: the title block above it.
constexpr float BodyTop = InfoPopup::Pad + InfoPopup::TitleHeight + InfoPopup::TitleGap;
// Without renderers the card stands this far right of and above its target.
constexpr float BareSide = 2.2f;
constexpr float BareRise = 0.45f;
constexpr float MinHeight = 1.05f;
// Nearer than this, the card has no direction to face.
constexpr float FacingDistance = 0.01f;
// A direction to the card this close to vertical gives no heading: the card keeps its rotation.
constexpr float VerticalLimit = 1e-6f;
constexpr Engine::Color PressedTint{0.75f, 0.75f, 0.75f, 1};
constexpr Engine::Color HighlightTint{1, 0.85f, 0.85f, 1};

void PinTopLeft(Engine::RectTransform& rect, Engine::Vector2 position, Engine::Vector2 size) {
    rect.SetAnchors(TopLeft, TopLeft);
    rect.SetPivot(TopLeft);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

void StretchOver(Engine::RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

// The object's right on the ground plane: the way "beside it" goes as it faces; +x when it has none.
Engine::Vector3 SideOf(const Engine::Transform& target) {
    Engine::Vector3 right = target.Right();
    right.y = 0;
    return right.SqrMagnitude() > VerticalLimit ? right.Normalized() : Engine::Vector3::Right;
}

}  // namespace

InfoPopup& InfoPopup::Create(Engine::Transform* parent) {
    Engine::SceneObject& object = Engine::SceneObject::Create("InfoPopup");
    if (parent != nullptr) object.GetTransform().SetParent(parent, Engine::ParentPose::KeepLocal);
    InfoPopup& popup = object.AddComponent<InfoPopup>();
    popup.Build();
    object.SetActive(false);
    return popup;
}

bool InfoPopup::IsOpen() const { return GetSceneObject().IsActiveSelf(); }

void InfoPopup::Build() {
    if (canvas) {
        WireClose();
        return;
    }
    Engine::Canvas& made = Factory::CreateCanvas(&GetTransform(), {PixelWidth, 280}, WorldWidth, "InfoCanvas");
    made.overrideSorting = true;
    made.sortingOrder = SortingOrder;
    canvas = made;
    canvasRect = made.GetRectTransform();
    Engine::RectTransform& rect = made.GetRectTransform();

    Engine::Image& panel = Factory::CreateImage(&rect, "Background", PanelColor, {PixelWidth, 280}, {0, 0});
    panel.raycastTarget = true;
    StretchOver(panel.GetRectTransform());
    background = panel;

    Engine::UiTextLabel& title = Factory::CreateText(&rect, "Title", "Title", 28, Engine::Color::White, {TitleWidth, TitleHeight}, {});
    title.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Left;
    title.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    title.fontStyle = Engine::TextLabel::FontStyle::Bold;
    title.enableWordWrapping = false;
    title.overflowMode = Engine::TextLabel::OverflowMode::Ellipsis;
    titleText = title;

    Engine::UiTextLabel& body = Factory::CreateText(&rect, "Body", "Body", 20, BodyColor, {TitleWidth, MinBodyHeight}, {});
    body.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Left;
    body.verticalAlignment = Engine::TextLabel::VerticalAlignment::Top;
    body.enableWordWrapping = true;
    body.overflowMode = Engine::TextLabel::OverflowMode::Overflow;
    bodyText = body;

    BuildCloseButton(rect);
    ApplyLayout("Body");
}

void InfoPopup::BuildCloseButton(Engine::RectTransform& parent) {
    Engine::Image& face = Factory::CreateImage(&parent, "Close", CloseColor, {TitleWidth, ButtonHeight}, {});
    Engine::RectTransform& rect = face.GetRectTransform();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, Pad});
    Engine::UiTextLabel& label = Factory::CreateText(&rect, "Label", "Close", 22, Engine::Color::White, {TitleWidth, ButtonHeight}, {});
    label.horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Center;
    label.verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    StretchOver(label.GetRectTransform());

    Engine::Button& button = face.GetSceneObject().AddComponent<Engine::Button>();
    button.targetGraphic = face;
    button.transition = Engine::Selectable::Transition::ColorTint;
    button.colors.normalColor = Engine::Color::White;
    button.colors.highlightedColor = HighlightTint;
    button.colors.selectedColor = HighlightTint;
    button.colors.pressedColor = PressedTint;
    closeButton = button;
    WireClose();
}

void InfoPopup::WireClose() {
    Engine::Button* button = closeButton.Get();
    if (button == nullptr || closeClicked.IsSubscribed()) return;
    closeClicked = button->onClick.Subscribe(*this, [this] { Hide(); });
}

void InfoPopup::ApplyLayout(const std::string& body) {
    Engine::UiTextLabel* title = titleText.Get();
    Engine::UiTextLabel* details = bodyText.Get();
    Engine::RectTransform* rect = canvasRect.Get();
    if (title == nullptr || details == nullptr || rect == nullptr) return;
    PinTopLeft(title->GetRectTransform(), {Pad, -Pad}, {TitleWidth, TitleHeight});
    details->text = body;
    const float measured = details->GetPreferredValues(body, TitleWidth, std::numeric_limits<float>::infinity()).y;
    const float height = std::max(std::isfinite(measured) ? measured : 0.0f, MinBodyHeight);
    PinTopLeft(details->GetRectTransform(), {Pad, -BodyTop}, {TitleWidth, height});
    rect->SetSizeDelta({PixelWidth, height + BodyTop + ButtonGap + ButtonHeight + Pad});
    if (Engine::Image* panel = background.Get()) StretchOver(panel->GetRectTransform());
}

void InfoPopup::Show(const DataElementView* element) {
    if (element == nullptr) return;
    Build();
    GetSceneObject().SetActive(true);
    EnsureEventCamera();
    if (Engine::UiTextLabel* title = titleText.Get()) title->text = Data::DataFormat::PointTitle(element->Point());
    ApplyLayout(Data::DataDetails::PopupBody(element->DataSet().get(), element->Series(), element->Point()));
    Place(*element);
}

void InfoPopup::Hide() {
    if (!GetSceneObject().IsActiveSelf()) return;
    GetSceneObject().SetActive(false);
    Closed.Raise();
}

void InfoPopup::Place(const DataElementView& element) {
    const auto* host = Engine::SceneManager::GetActiveScene().FindFirst<Visualization::VisualizationHost>();
    const Engine::Component* view = host != nullptr ? host->CurrentView() : nullptr;
    const Engine::Transform& target = view != nullptr ? view->GetTransform() : element.GetTransform();
    const Engine::Vector3 side = SideOf(target);

    bool any = false;
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : target.GetSceneObject().GetComponentsInChildren<Engine::Renderer>()) {
        // A card made under its target does not measure itself.
        if (renderer->GetSceneObject().IsChildOf(GetSceneObject())) continue;
        if (!any) bounds = renderer->GetBounds(); else bounds.Encapsulate(renderer->GetBounds());
        any = true;
    }
    if (!any) {
        GetTransform().SetPosition(target.GetPosition() + side * BareSide + Engine::Vector3::Up * BareRise);
        return;
    }
    // Half the bounds' width along the side, then the padding beyond it.
    const Engine::Vector3 extents = bounds.extents;
    const float halfWidth = std::fabs(side.x) * extents.x + std::fabs(side.z) * extents.z;
    Engine::Vector3 position = bounds.center + side * (halfWidth + sidePadding);
    position.y = std::max(bounds.center.y, MinHeight);
    GetTransform().SetPosition(position);
}

void InfoPopup::EnsureEventCamera() {
    Engine::Canvas* card = canvas.Get();
    if (card == nullptr || card->worldCamera) return;
    card->worldCamera = Engine::Camera::Main();
}

void InfoPopup::LateUpdate() {
    if (!billboard) return;
    if (!cam) {
        if (Engine::Camera* main = Engine::Camera::Main()) cam = main->GetTransform();
    }
    EnsureEventCamera();
    const Engine::Transform* viewer = cam.Get();
    if (viewer == nullptr) return;
    const Engine::Vector3 away = GetTransform().GetPosition() - viewer->GetPosition();
    if (away.Magnitude() <= FacingDistance) return;
    const Engine::Vector3 direction = away.Normalized();
    if (Engine::Vector3::Cross(direction, Engine::Vector3::Up).SqrMagnitude() < VerticalLimit) return;
    GetTransform().SetRotation(Engine::Quaternion::LookRotation(direction, Engine::Vector3::Up));
}

}  // namespace DataViz::Interaction
