#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transform.h"
#include "Engine/Events/Event.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Interaction {

class DataElementView;

// A floating card with the details of one chart element: its title, a body of details and a Close
// button, built at run time from the chart style's templates and drawn over other canvases. Shown for
// an element, it stands to the right of the current visualization (the element, when there is none)
// as that visualization faces, at least 1.05 m high, and, while billboard is on, turns its face to
// the viewer after every frame's updates; with the viewer straight above or below it, it keeps the
// way it faces. The card grows downwards with its body; the Close button stays 24 px above its
// bottom edge. Nothing in the application opens it: Create, Show and Hide are for scene wiring.
class InfoPopup : public Engine::Component {
public:
    // UI pixels unless noted.
    static constexpr float PixelWidth = 560;
    // Metres.
    static constexpr float WorldWidth = 1.6f;
    static constexpr float Pad = 24;
    static constexpr float TitleHeight = 56;
    static constexpr float TitleGap = 12;
    static constexpr float ButtonGap = 18;
    static constexpr float ButtonHeight = 48;
    static constexpr float MinBodyHeight = 32;
    static constexpr int SortingOrder = 80;
    static constexpr Engine::Color PanelColor{0.08f, 0.10f, 0.14f, 0.94f};
    static constexpr Engine::Color BodyColor{0.85f, 0.90f, 0.95f, 1};
    static constexpr Engine::Color CloseColor{0.62f, 0.24f, 0.24f, 1};

    // Keep facing the viewer.
    bool billboard = true;
    // Metres between the visualization's side and the card's middle.
    float sidePadding = 0.85f;

    // Raised when a shown popup is hidden.
    Engine::GuardedEvent<> Closed;

    // A new "InfoPopup" under parent (keeping its local pose), built and hidden.
    static InfoPopup& Create(Engine::Transform* parent);

    // Builds the card once.
    void Build();
    // Fills and places the card for the element and shows it; nothing for none.
    void Show(const DataElementView* element);
    // Hides a shown card and raises Closed.
    void Hide();
    bool IsOpen() const;

    Engine::UiTextLabel* TitleText() const { return titleText.Get(); }
    Engine::UiTextLabel* BodyText() const { return bodyText.Get(); }
    Engine::RectTransform* CanvasRect() const { return canvasRect.Get(); }

protected:
    void LateUpdate() override;

private:
    void BuildCloseButton(Engine::RectTransform& parent);
    void WireClose();
    void ApplyLayout(const std::string& body);
    void Place(const DataElementView& element);
    void EnsureEventCamera();

    // The built card; a clone keeps its copies.
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> canvasRect;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::UiTextLabel> titleText;
    Engine::Ref<Engine::UiTextLabel> bodyText;
    Engine::Ref<Engine::Button> closeButton;
    // The viewer's camera, found when first needed.
    Engine::Ref<Engine::Transform> cam;
    Engine::Subscription closeClicked;
};

}  // namespace DataViz::Interaction
