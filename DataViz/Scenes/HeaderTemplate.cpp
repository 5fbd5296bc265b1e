#include "DataViz/Scenes/HeaderTemplate.h"

#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

using UI = UiAuthoring;

Visualization::Elements::VizHeaderElement& HeaderTemplate::Author(Engine::SceneObject* parent, const std::string& name,
                                                                  float metresPerPixel) {
    using Visualization::Elements::VizHeaderElement;
    Engine::Canvas& canvas =
        UI::CanvasObject(name, {VizHeaderElement::DefaultWidth, VizHeaderElement::DefaultHeight}, metresPerPixel, parent);
    Engine::SceneObject& object = canvas.GetSceneObject();
    object.SetActive(false);
    auto& header = object.AddComponent<VizHeaderElement>();
    header.canvas = canvas.GetRectTransform();
    UI::Fill(object, "Background", UI::HeaderColor);
    header.title = UI::Text(object, "Title", 30, Engine::Color::White, Engine::TextLabel::FontStyle::Bold);
    UI::Place(header.title->GetSceneObject(), {0, 0.45f}, {1, 1}, {12, 0});
    header.caption = UI::Text(object, "Caption", 18, UI::CaptionColor);
    UI::Place(header.caption->GetSceneObject(), {0, 0}, {1, 0.45f}, {12, 0});
    return header;
}

}  // namespace DataViz::Scenes
