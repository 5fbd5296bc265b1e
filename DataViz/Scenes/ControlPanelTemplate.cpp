#include "DataViz/Scenes/ControlPanelTemplate.h"

#include <string_view>
#include <type_traits>
#include <utility>

#include "DataViz/Scenes/DropdownListTemplate.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "Engine/Math/Color.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/VerticalLayoutGroup.h"

namespace DataViz::Scenes {

using Engine::Color;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Playground::DataControlPanel;
using Playground::PanelRow;

namespace {

// The panel's own colours beside the menus' shared ones.
constexpr Color ActionKeyColor(0.30f, 0.34f, 0.44f, 1);
constexpr Color AccentColor(0.18f, 0.46f, 0.86f, 1);
constexpr Color StatusColor(1.0f, 0.80f, 0.35f, 1);
constexpr Color ListColor(0.14f, 0.17f, 0.23f, 1);
constexpr float RowHeight = 40;
constexpr float ListRowHeight = 30;
constexpr float CaptionWidth = 150;

using HAlign = Engine::TextLabel::HorizontalAlignment;

// Children sized by the group along both axes; across its main axis they fill it.
template <typename Group>
Group& AddGroup(SceneObject& object, float spacing, Engine::Alignment alignment) {
    auto& group = object.AddComponent<Group>();
    group.spacing = spacing;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = std::is_same_v<Group, Engine::VerticalLayoutGroup>;
    group.childForceExpandHeight = std::is_same_v<Group, Engine::HorizontalLayoutGroup>;
    group.childAlignment = alignment;
    return group;
}

// Centred on the parent's centre, offset by position pixels.
RectTransform& Place(SceneObject& object, Vector2 position, Vector2 size) {
    RectTransform& rect = UiAuthoring::Rect(object);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Engine::LayoutElement& Sized(SceneObject& object, float height, float width = -1) {
    auto& element = object.GetOrAddComponent<Engine::LayoutElement>();
    element.minHeight = height;
    element.preferredHeight = height;
    if (width >= 0) {
        element.minWidth = width;
        element.preferredWidth = width;
    }
    return element;
}

// A one-line label that ends in "…" when it does not fit and lets pointer rays through.
Engine::UiTextLabel& AddText(SceneObject& parent, const std::string& name, std::string_view text, float size, Color color,
                             HAlign alignment = HAlign::Left) {
    Engine::UiTextLabel& label = UiAuthoring::Text(parent, name, size, color);
    label.text = std::string(text);
    label.horizontalAlignment = alignment;
    label.overflowMode = Engine::TextLabel::OverflowMode::Ellipsis;
    label.raycastTarget = false;
    return label;
}

// A label covering its parent, inset from the sides.
Engine::UiTextLabel& AddInnerText(SceneObject& parent, const std::string& name, std::string_view text, float size,
                                  HAlign alignment) {
    Engine::UiTextLabel& label = AddText(parent, name, text, size, UiAuthoring::TextColor, alignment);
    UiAuthoring::Stretch(label.GetSceneObject());
    label.margin = Engine::Vector4(12, 0, 12, 0);
    return label;
}

Engine::Button& AddButton(SceneObject& parent, const std::string& name, std::string_view caption, Color color, float fontSize) {
    SceneObject& object = parent.CreateChild(name);
    auto& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = UiAuthoring::Panel(object, color);
    AddInnerText(object, "Label", caption, fontSize, HAlign::Center);
    return button;
}

Engine::InputField& AddField(SceneObject& parent, const std::string& name, Engine::InputField::ContentType content) {
    SceneObject& object = parent.CreateChild(name);
    auto& field = object.AddComponent<Engine::InputField>();
    field.targetGraphic = UiAuthoring::Panel(object, UiAuthoring::HeaderColor);
    field.textComponent = AddInnerText(object, "Text", "", 24, HAlign::Left);
    field.contentType = content;
    return field;
}

// A canvas with its background behind everything else and out of its layout.
RectTransform& AddCanvas(SceneObject& parent, const std::string& name, Vector2 pixels, float metresPerPixel) {
    Engine::Canvas& canvas = UiAuthoring::CanvasObject(name, pixels, metresPerPixel, &parent);
    UiAuthoring::Fill(canvas.GetSceneObject(), "Background", UiAuthoring::PanelColor)
        .GetSceneObject()
        .AddComponent<Engine::LayoutElement>()
        .ignoreLayout = true;
    return canvas.GetRectTransform();
}

Interaction::WorldSpaceDropdown& AddDropdown(SceneObject& parent, const std::string& name, RectTransform& listTemplate) {
    SceneObject& object = parent.CreateChild(name);
    UiAuthoring::Panel(object, UiAuthoring::ControlColor);
    AddInnerText(object, "Value", "", 20, HAlign::Left);
    auto& dropdown = object.AddComponent<Interaction::WorldSpaceDropdown>();
    dropdown.listTemplate = listTemplate;
    dropdown.compactItemHeight = ListRowHeight;
    return dropdown;
}

struct ChoiceRow {
    RectTransform& root;
    Interaction::WorldSpaceDropdown& dropdown;
    Engine::UiTextLabel& caption;
};

ChoiceRow AddChoiceRow(SceneObject& rows, const std::string& name, std::string_view caption, RectTransform& listTemplate) {
    SceneObject& row = rows.CreateChild(name + "Row");
    AddGroup<Engine::HorizontalLayoutGroup>(row, 12, Engine::Alignment::UpperLeft);
    Sized(row, RowHeight);
    Engine::UiTextLabel& label = AddText(row, "Label", caption, 20, UiAuthoring::CaptionColor);
    Sized(label.GetSceneObject(), RowHeight, CaptionWidth);
    Interaction::WorldSpaceDropdown& dropdown = AddDropdown(row, name + "Dropdown", listTemplate);
    Sized(dropdown.GetSceneObject(), RowHeight).flexibleWidth = 1;
    return {UiAuthoring::Rect(row), dropdown, label};
}

void BuildLogin(RectTransform& canvas, DataControlPanel& panel) {
    SceneObject& object = canvas.GetSceneObject();
    Place(AddText(object, "Title", "Sign in", 32, UiAuthoring::TextColor, HAlign::Center).GetSceneObject(), {0, 316}, {560, 44});
    Place(AddText(object, "UsernameCaption", "User name", 20, UiAuthoring::CaptionColor).GetSceneObject(), {0, 270}, {560, 28});
    panel.usernameField = AddField(object, "UsernameField", Engine::InputField::ContentType::Standard);
    Place(panel.usernameField->GetSceneObject(), {0, 234}, {560, 46});
    Place(AddText(object, "PasswordCaption", "Password", 20, UiAuthoring::CaptionColor).GetSceneObject(), {0, 188}, {560, 28});
    panel.passwordField = AddField(object, "PasswordField", Engine::InputField::ContentType::Password);
    Place(panel.passwordField->GetSceneObject(), {0, 152}, {560, 46});
    panel.signInButton = AddButton(object, "SignInButton", "Sign in", AccentColor, 24);
    Place(panel.signInButton->GetSceneObject(), {0, 92}, {560, 50});
    panel.loginStatusLabel = AddText(object, "LoginStatus", "", 20, StatusColor, HAlign::Center);
    Place(panel.loginStatusLabel->GetSceneObject(), {0, 44}, {560, 34});
    panel.loginKeyboard = ControlPanelTemplate::BuildKeyboard(object, {0, -168}, {584, 330});
    panel.loginCanvas = canvas;
}

void AddDataRows(SceneObject& canvas, DataControlPanel& panel, RectTransform& listTemplate) {
    struct Spec {
        const char* name;
        const char* caption;
        Engine::Ref<Interaction::WorldSpaceDropdown> DataControlPanel::*dropdown;
        Engine::Ref<RectTransform> DataControlPanel::*row;
    };
    const Spec specs[] = {
        {"DataType", "Data type", &DataControlPanel::dataTypeDropdown, nullptr},
        {"Aspect", "Aspect", &DataControlPanel::aspectDropdown, nullptr},
        {"Country", "Country", &DataControlPanel::countryDropdown, nullptr},
        {"Province", "Province", &DataControlPanel::provinceDropdown, nullptr},
        {"City", "City", &DataControlPanel::cityDropdown, nullptr},
        {"Gender", "Gender", &DataControlPanel::genderDropdown, &DataControlPanel::genderRow},
        {"GroupBy", "Group by", &DataControlPanel::groupByDropdown, &DataControlPanel::groupByRow},
        {"Period", "Period", &DataControlPanel::periodDropdown, nullptr},
        {"Date", "Date", &DataControlPanel::dateDropdown, nullptr},
        {"Event", "Event", &DataControlPanel::eventDropdown, &DataControlPanel::eventRow},
        {"Age", "Age", &DataControlPanel::ageDropdown, &DataControlPanel::ageRow},
        {"Proximity", "Proximity", &DataControlPanel::proximityDropdown, &DataControlPanel::proximityRow},
        {"Representation", "Visualization", &DataControlPanel::representationDropdown, nullptr},
    };
    for (const Spec& spec : specs) {
        ChoiceRow row = AddChoiceRow(canvas, spec.name, spec.caption, listTemplate);
        panel.*spec.dropdown = row.dropdown;
        if (spec.row != nullptr) panel.*spec.row = row.root;
        if (spec.row == &DataControlPanel::genderRow) panel.genderRowLabel = row.caption;
        if (spec.row == &DataControlPanel::eventRow) panel.eventRowLabel = row.caption;
        panel.rows.push_back(PanelRow{row.root, spec.row == nullptr, true});
    }
}

// Returns the dropdown-list template.
RectTransform& BuildData(RectTransform& canvas, DataControlPanel& panel) {
    SceneObject& object = canvas.GetSceneObject();
    AddGroup<Engine::VerticalLayoutGroup>(object, 6, Engine::Alignment::UpperCenter).padding = Engine::RectOffset{24, 24, 18, 18};
    Sized(AddText(object, "Title", "Choose data", 30, UiAuthoring::TextColor, HAlign::Center).GetSceneObject(), 44);

    RectTransform& listTemplate = ControlPanelTemplate::BuildDropdownListTemplate(object);
    AddDataRows(object, panel, listTemplate);

    // Sign out stands beside Go: the login canvas is hidden while signed in.
    SceneObject& actions = object.CreateChild("ActionsRow");
    AddGroup<Engine::HorizontalLayoutGroup>(actions, 12, Engine::Alignment::MiddleCenter);
    Sized(actions, 52);
    panel.goButton = AddButton(actions, "GoButton", "Go", AccentColor, 26);
    Sized(panel.goButton->GetSceneObject(), 52).flexibleWidth = 2;
    panel.signOutButton = AddButton(actions, "SignOutButton", "Sign out", ActionKeyColor, 24);
    Sized(panel.signOutButton->GetSceneObject(), 52).flexibleWidth = 1;
    panel.statusLabel = AddText(object, "Status", "", 20, StatusColor, HAlign::Center);
    Sized(panel.statusLabel->GetSceneObject(), 34);
    panel.canvasRect = canvas;
    return listTemplate;
}

void AddServices(SceneObject& root, const ControlPanelTemplate::Settings& settings, ControlPanelTemplate::Menu& menu) {
    SceneObject& services = root.CreateChild("Services");
    auto& catalog = services.AddComponent<Data::Sources::DataCatalog>();
    catalog.source = settings.source;
    auto& host = services.AddComponent<Visualization::VisualizationHost>();
    host.catalog = catalog;
    for (Visualization::VisualizationConfig* config : settings.configs) host.configs.emplace_back(config);
    auto& playground = services.AddComponent<Playground::VisualizationPlayground>();
    playground.host = host;
    menu.catalog = &catalog;
    menu.host = &host;
    menu.playground = &playground;
    menu.panel.host = host;
    menu.panel.playground = playground;
}

}  // namespace

ControlPanelTemplate::Menu ControlPanelTemplate::Build(SceneObject* parent, const Settings& settings) {
    SceneObject& root = SceneObject::Create(settings.name, parent);
    // Authored first, woken when the caller activates it.
    root.SetActive(false);
    auto& panel = root.AddComponent<DataControlPanel>();
    RectTransform& login = AddCanvas(root, "LoginCanvas", LoginCanvasSize, settings.metresPerPixel);
    BuildLogin(login, panel);
    RectTransform& data = AddCanvas(root, "DataCanvas", DataCanvasSize, settings.metresPerPixel);
    RectTransform& listTemplate = BuildData(data, panel);
    Menu menu{root, panel, *panel.loginKeyboard, login, data, listTemplate};
    if (settings.withServices) AddServices(root, settings, menu);
    return menu;
}

Interaction::VrWorldKeyboard& ControlPanelTemplate::BuildKeyboard(SceneObject& parent, Vector2 position, Vector2 size) {
    SceneObject& object = parent.CreateChild("Keyboard");
    const bool wasActive = object.IsActiveSelf();
    object.SetActive(false);
    Place(object, position, size);
    AddGroup<Engine::VerticalLayoutGroup>(object, KeySpacing, Engine::Alignment::UpperCenter).padding = Engine::RectOffset{0, 0, 6, 6};
    auto& keyboard = object.AddComponent<Interaction::VrWorldKeyboard>();
    keyboard.keyHeight = KeyHeight;

    SceneObject& row = object.CreateChild("RowTemplate");
    AddGroup<Engine::HorizontalLayoutGroup>(row, KeySpacing, Engine::Alignment::MiddleCenter);
    Sized(row, KeyHeight);
    SceneObject& key = AddButton(object, "KeyTemplate", "", UiAuthoring::ControlColor, 24).GetSceneObject();
    Sized(key, KeyHeight, KeyWidth);
    SceneObject& actionKey = AddButton(object, "ActionKeyTemplate", "", ActionKeyColor, 20).GetSceneObject();
    Sized(actionKey, KeyHeight, ActionKeyWidth);
    key.SetActive(false);
    actionKey.SetActive(false);
    row.SetActive(false);
    keyboard.rowTemplate = UiAuthoring::Rect(row);
    keyboard.keyTemplate = UiAuthoring::Rect(key);
    keyboard.actionKeyTemplate = UiAuthoring::Rect(actionKey);
    keyboard.host = UiAuthoring::Rect(object);
    object.SetActive(wasActive);
    return keyboard;
}

RectTransform& ControlPanelTemplate::BuildDropdownListTemplate(SceneObject& parent) {
    RectTransform& list = DropdownListTemplate::Author(parent, ListRowHeight);
    SceneObject& object = list.GetSceneObject();
    list.SetSizeDelta({0, 8 * ListRowHeight});
    list.SetAnchoredPosition({0, -2});
    // Its own sorting, so an open list draws over the rows below it and takes their pointer rays.
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 10;
    object.AddComponent<Engine::GraphicRaycaster>();
    object.AddComponent<Engine::LayoutElement>().ignoreLayout = true;
    UiAuthoring::Panel(object, ListColor);
    SceneObject& item = *object.FindChild("Viewport/Content/Item");
    item.GetComponent<Engine::Image>()->color = UiAuthoring::ControlColor;
    item.GetComponent<Engine::Toggle>()->targetGraphic = item.GetComponent<Engine::Image>();
    auto* label = item.FindChild("Item Label")->GetComponent<Engine::UiTextLabel>();
    label->color = UiAuthoring::TextColor;
    label->fontSize = 18;
    label->margin = Engine::Vector4(12, 0, 12, 0);
    label->raycastTarget = false;
    return list;
}

}  // namespace DataViz::Scenes
