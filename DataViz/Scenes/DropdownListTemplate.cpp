#include "DataViz/Scenes/DropdownListTemplate.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Scenes {

using Engine::RectTransform;
using Engine::SceneObject;

Engine::UiTextLabel& DropdownListTemplate::AddLabel(SceneObject& parent, const std::string& name, float fontSize) {
    Engine::UiTextLabel& label = parent.CreateChild(name).AddComponent<Engine::UiTextLabel>();
    label.GetRectTransform().SetAnchors({0, 0}, {1, 1});
    label.GetRectTransform().SetSizeDelta({0, 0});
    label.fontSize = fontSize;
    return label;
}

RectTransform& DropdownListTemplate::Author(SceneObject& dropdown, float rowHeight, ItemLabel label) {
    RectTransform& list = dropdown.CreateChild("DropdownList").AddComponent<RectTransform>();
    list.SetAnchors({0, 0}, {1, 0});
    list.SetPivot({0.5f, 1});
    list.SetSizeDelta({0, 120});
    RectTransform& viewport = list.GetSceneObject().CreateChild("Viewport").AddComponent<RectTransform>();
    viewport.SetAnchors({0, 0}, {1, 1});
    viewport.SetSizeDelta({0, 0});
    RectTransform& content = viewport.GetSceneObject().CreateChild("Content").AddComponent<RectTransform>();
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, rowHeight});
    SceneObject& item = content.GetSceneObject().CreateChild("Item");
    Engine::Image& image = item.AddComponent<Engine::Image>();
    image.GetRectTransform().SetAnchors({0, 1}, {1, 1});
    image.GetRectTransform().SetSizeDelta({0, rowHeight});
    item.AddComponent<Engine::Toggle>();
    if (label == ItemLabel::With) AddLabel(item, "Item Label");
    list.GetSceneObject().SetActive(false);
    return list;
}

}  // namespace DataViz::Scenes
