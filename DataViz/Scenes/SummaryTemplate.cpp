#include "DataViz/Scenes/SummaryTemplate.h"

#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Elements/SummaryCardElement.h"
#include "DataViz/Visualization/Elements/SummaryContentElement.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

namespace {

using Engine::SceneObject;
using UI = UiAuthoring;
namespace Elements = Visualization::Elements;

// The inactive card template: its "Title" above and its "Value" below, sized to fit.
void Card(SceneObject& cards) {
    SceneObject& card = cards.CreateChild("CardTemplate");
    card.AddComponent<Elements::SummaryCardElement>();
    UI::Rect(card).SetSizeDelta({176, 96});
    UI::Panel(card, UI::RowColor);
    UI::Place(UI::Text(card, "Title", 16, UI::CaptionColor).GetSceneObject(), {0, 0.55f}, {1, 1}, {10, 10});
    Engine::UiTextLabel& value = UI::Text(card, "Value", 28, Engine::Color::White, Engine::TextLabel::FontStyle::Bold);
    UI::Place(value.GetSceneObject(), {0, 0}, {1, 0.6f}, {10, 10});
    value.enableAutoSizing = true;
    value.fontSizeMin = 12;
    value.fontSizeMax = 28;
    card.SetActive(false);
}

}  // namespace

Visualization::Views::SummaryView& SummaryTemplate::Author(SceneObject* parent) {
    SceneObject& root = UI::TemplateRoot("SummaryTemplate", parent);
    auto& view = root.AddComponent<Visualization::Views::SummaryView>();
    Engine::Canvas& canvas = UI::WorldCanvas(root, {640, 420}, 0.0025f);

    SceneObject& content = canvas.GetSceneObject().CreateChild("Content");
    UI::Stretch(content, 24);
    content.AddComponent<Elements::SummaryContentElement>();
    SceneObject& scroll = content.CreateChild("CardsRoot");
    UI::Stretch(scroll);
    scroll.AddComponent<Engine::ScrollRect>();
    SceneObject& viewport = scroll.CreateChild("Viewport");
    UI::Stretch(viewport);
    SceneObject& cards = viewport.CreateChild("Content");
    UI::Rect(cards).SetSizeDelta({0, 0});
    auto& grid = cards.AddComponent<Engine::GridLayoutGroup>();
    grid.constraintCount = 3;
    grid.spacing = {16, 16};
    Card(cards);
    return view;
}

}  // namespace DataViz::Scenes
