#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"

#include <algorithm>

#include "DataViz/Interaction/Widgets/WorldSpaceDropdownWidget.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Text/TextMeasure.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Interaction {

namespace {

using InstanceList = std::vector<Engine::Ref<WorldSpaceDropdown>>;

InstanceList& EnabledInstances() {
    static Engine::ProcessStatic<InstanceList> instances;
    return *instances;
}

constexpr float DefaultItemHeight = 48;
constexpr float DefaultCompactItemHeight = 28;
constexpr float MinItemHeight = 22;
// What the list's frame and scroll bar take from a row's width.
constexpr float ItemTextInset = 36;
constexpr float MinItemTextWidth = 40;

// The height text takes at width when wrapped, whether or not the label wraps now: compact rows
// turn wrapping off, and a longer list must still be found to need it.
float WrappedHeight(Engine::TextLabel& label, std::string_view text, float width) {
    const bool wraps = label.enableWordWrapping;
    label.enableWordWrapping = true;
    const float height = label.GetPreferredValues(text, width, Engine::TextMeasure::Unlimited).y;
    label.enableWordWrapping = wraps;
    return height;
}

void ApplyLabelSettings(Engine::TextLabel* label, bool allowWrap) {
    if (label == nullptr) return;
    label->enableWordWrapping = allowWrap;
    label->overflowMode = Engine::TextLabel::OverflowMode::Ellipsis;
    label->horizontalAlignment = Engine::TextLabel::HorizontalAlignment::Left;
    label->verticalAlignment = Engine::TextLabel::VerticalAlignment::Middle;
    label->raycastTarget = false;
}

float InsetWidth(float width) { return std::max(width - ItemTextInset, MinItemTextWidth); }

// The row cloned for each option: "Viewport/Content/Item", else a toggle named "Item".
Engine::RectTransform* ItemRowOf(const Engine::SceneObject& listTemplate) {
    if (Engine::SceneObject* item = listTemplate.FindChild("Viewport/Content/Item"))
        if (auto* row = Engine::RectTransform::Of(*item)) return row;
    for (Engine::Toggle* toggle : listTemplate.GetComponentsInChildren<Engine::Toggle>(true))
        if (toggle->GetName() == "Item") return Engine::RectTransform::Of(toggle->GetSceneObject());
    return nullptr;
}

}  // namespace

const InstanceList& WorldSpaceDropdown::Instances() { return EnabledInstances(); }

void WorldSpaceDropdown::CloseAny() { CloseAnyExcept(nullptr); }

void WorldSpaceDropdown::CloseAnyExcept(const WorldSpaceDropdown* keepOpen) {
    const InstanceList snapshot = EnabledInstances();
    for (const auto& instance : snapshot)
        if (instance && instance.Get() != keepOpen) instance->Close();
}

void WorldSpaceDropdown::SetInteractable(bool on) {
    EnsureControl();
    interactable = on;
    dropdown->interactable = on;
    RefreshCaption();
}

bool WorldSpaceDropdown::IsExpanded() const { return dropdown && dropdown->IsExpanded(); }

void WorldSpaceDropdown::SetOptions(const std::vector<Option>& options, std::string_view selectedValue) {
    EnsureControl();
    values.clear();
    std::vector<std::string> texts;
    for (const Option& option : options) {
        values.push_back(option.value);
        texts.push_back(option.label.empty() ? option.value : option.label);
    }
    *suppress = true;
    dropdown->ClearOptions();
    if (!texts.empty()) dropdown->AddOptions(texts);
    *suppress = false;

    std::string selected(selectedValue);
    if (selected.empty() || std::find(values.begin(), values.end(), selected) == values.end())
        selected = values.empty() ? std::string() : values.front();
    SetValueWithoutNotify(selected);
    SizeItems();
    RefreshCaption();
}

void WorldSpaceDropdown::SetValue(std::string_view newValue) {
    if (!Select(newValue)) return;
    // A copy: a handler may change the options, and the value with them.
    const std::string raised = value;
    changed.Raise(raised);
}

void WorldSpaceDropdown::SetValueWithoutNotify(std::string_view newValue) { Select(newValue); }

bool WorldSpaceDropdown::Select(std::string_view newValue) {
    EnsureControl();
    const std::string old = value;
    const auto found = std::find(values.begin(), values.end(), newValue);
    int index = -1;
    if (found != values.end()) index = static_cast<int>(found - values.begin());
    else if (!values.empty()) index = 0;
    value = index >= 0 ? values[static_cast<std::size_t>(index)] : std::string();

    *suppress = true;
    dropdown->SetValueWithoutNotify(std::max(index, 0));
    dropdown->RefreshShownValue();
    *suppress = false;
    RefreshCaption();
    return value != old;
}

void WorldSpaceDropdown::Close() {
    if (dropdown) dropdown->Hide();
}

void WorldSpaceDropdown::RefreshCaption() {
    EnsureControl();
    Engine::Dropdown* control = dropdown.Get();
    if (control == nullptr) return;
    if (interactable) control->RefreshShownValue();
    else if (control->captionText) control->captionText->text = DisabledPlaceholder;
}

void WorldSpaceDropdown::Awake() { EnsureControl(); }

void WorldSpaceDropdown::OnEnable() {
    InstanceList& instances = EnabledInstances();
    if (std::find(instances.begin(), instances.end(), this) == instances.end()) instances.emplace_back(this);
    ListenToControl();
    RefreshCaption();
}

void WorldSpaceDropdown::OnDisable() {
    InstanceList& instances = EnabledInstances();
    std::erase_if(instances, [this](const Engine::Ref<WorldSpaceDropdown>& instance) { return !instance || instance == this; });
    controlChanged.Unsubscribe();
}

void WorldSpaceDropdown::EnsureControl() {
    Engine::SceneObject& self = GetSceneObject();
    auto* widget = self.GetComponent<WorldSpaceDropdownWidget>();
    const bool upgraded = widget == nullptr;
    if (upgraded) widget = &UpgradeControl();
    dropdown = widget;
    widget->Owner = this;

    if (auto* image = self.GetComponent<Engine::Image>()) {
        image->raycastTarget = true;
        if (!widget->targetGraphic) widget->targetGraphic = image;
    }
    if (!widget->captionText) {
        for (Engine::UiTextLabel* label : self.GetComponentsInChildren<Engine::UiTextLabel>(true)) {
            if (label->GetSceneObject().GetParent() == &self && label->GetName() == "Value") {
                widget->captionText = label;
                break;
            }
        }
    }
    if (!widget->templateRect || !widget->itemText) AttachListTemplate();
    widget->interactable = interactable;
    if (upgraded && IsActiveAndEnabled()) ListenToControl();
}

WorldSpaceDropdownWidget& WorldSpaceDropdown::UpgradeControl() {
    Engine::SceneObject& self = GetSceneObject();
    if (auto* widget = self.GetComponent<WorldSpaceDropdownWidget>()) return *widget;

    Engine::Ref<Engine::RectTransform> authoredTemplate;
    Engine::Ref<Engine::TextLabel> captionText;
    Engine::Ref<Engine::TextLabel> itemText;
    Engine::Ref<Engine::Graphic> targetGraphic;
    std::vector<std::string> options;
    bool authoredInteractable = true;
    int index = 0;
    if (Engine::Dropdown* plain = self.GetComponent<Engine::Dropdown>()) {
        authoredTemplate = plain->templateRect;
        captionText = plain->captionText;
        itemText = plain->itemText;
        targetGraphic = plain->targetGraphic;
        options = plain->Options();
        authoredInteractable = plain->interactable;
        index = plain->Value();
        // Now, not at the end of the frame: its replacement goes on the same object at once.
        Engine::DestroyImmediate(plain);
        // A control authored disabled stays disabled: the flag set on every preparation is this one.
        interactable = interactable && authoredInteractable;
    }

    auto& widget = self.AddComponent<WorldSpaceDropdownWidget>();
    widget.captionText = captionText;
    widget.itemText = itemText;
    widget.templateRect = authoredTemplate;
    widget.targetGraphic = targetGraphic;
    widget.ClearOptions();
    if (!options.empty()) widget.AddOptions(options);
    widget.SetValueWithoutNotify(index);
    widget.interactable = authoredInteractable;
    widget.Owner = this;
    return widget;
}

void WorldSpaceDropdown::AttachListTemplate() {
    if (!listTemplate) {
        Engine::Log::Warning(
            "WorldSpaceDropdown has no list template: assign the dropdown list template on the menu's authored template.",
            this);
        return;
    }
    // An earlier clone without an item text is of no use: replace it rather than pile clones up.
    if (attachedList) Engine::Destroy(attachedList.Get());
    // Cloned keeping its local layout, it has the template's anchors, pivot, position and size.
    Engine::SceneObject& clone =
        Engine::Instantiate(listTemplate->GetSceneObject(), &GetSceneObject(), Engine::ParentPose::KeepLocal);
    clone.SetName("Template");
    clone.SetActive(false);
    attachedList = &clone;
    dropdown->templateRect = Engine::RectTransform::Of(clone);
    dropdown->itemText = clone.GetComponentInChildren<Engine::UiTextLabel>(true);
    SizeItems();
}

void WorldSpaceDropdown::SizeItems() {
    Engine::Dropdown* control = dropdown.Get();
    if (control == nullptr || !control->templateRect) return;
    const bool allowWrap = OptionsNeedWrapping();
    float height = allowWrap ? (itemHeight > 0 ? itemHeight : DefaultItemHeight)
                             : (compactItemHeight > 0 ? compactItemHeight : DefaultCompactItemHeight);
    height = std::max(height, MinItemHeight);

    const Engine::SceneObject& listObject = control->templateRect->GetSceneObject();
    Engine::RectTransform* row = ItemRowOf(listObject);
    if (row != nullptr) {
        if (auto* element = row->GetSceneObject().GetComponent<Engine::LayoutElement>()) Engine::Destroy(element);
        row->SetAnchors({0, 0.5f}, {1, 0.5f});
        row->SetPivot({0.5f, 0.5f});
        row->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    }
    if (Engine::SceneObject* content = listObject.FindChild("Viewport/Content"))
        if (auto* rect = Engine::RectTransform::Of(*content))
            rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    ApplyLabelSettings(control->itemText.Get(), allowWrap);
    if (row != nullptr) ApplyLabelSettings(row->GetSceneObject().GetComponentInChildren<Engine::TextLabel>(true), allowWrap);
}

bool WorldSpaceDropdown::OptionsNeedWrapping() const {
    Engine::Dropdown* control = dropdown.Get();
    if (control == nullptr || !control->itemText || control->Options().empty()) return false;
    Engine::TextLabel& label = *control->itemText;
    const float width = EstimatedItemTextWidth(&label);
    if (width <= 1) return true;
    const float threshold = std::max(1.35f * WrappedHeight(label, "Ag", width), compactItemHeight);
    for (const std::string& text : control->Options())
        if (!text.empty() && WrappedHeight(label, text, width) > threshold) return true;
    return false;
}

float WorldSpaceDropdown::EstimatedItemTextWidth(const Engine::TextLabel* label) const {
    if (label != nullptr) {
        const float width = label->GetRectTransform().GetRect().width;
        if (width > 1) return width;
    }
    if (dropdown && dropdown->templateRect) {
        const float width = dropdown->templateRect->GetRect().width;
        if (width > 1) return InsetWidth(width);
    }
    if (const auto* own = Engine::RectTransform::Of(GetSceneObject())) {
        const float width = own->GetRect().width;
        if (width > 1) return InsetWidth(width);
    }
    return 0;
}

void WorldSpaceDropdown::ListenToControl() {
    controlChanged.Unsubscribe();
    if (dropdown)
        controlChanged = dropdown->onValueChanged.Subscribe(*this, [this](int index) { OnControlValueChanged(index); });
}

void WorldSpaceDropdown::OnControlValueChanged(int index) {
    if (*suppress) return;
    if (!interactable) {
        // Ignored: the control goes back to the selected value, and the caption to "---".
        SetValueWithoutNotify(value);
        return;
    }
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < values.size();
    const std::string picked = inRange ? values[static_cast<std::size_t>(index)] : std::string();
    if (picked == value) return;
    value = picked;
    changed.Raise(picked);
}

}  // namespace DataViz::Interaction
