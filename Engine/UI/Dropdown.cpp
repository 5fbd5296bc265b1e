#include "Engine/UI/Dropdown.h"

#include <algorithm>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Toggle.h"

namespace Engine {

namespace {

template <typename T>
int IndexIn(const std::vector<T*>& items, const void* item) {
    const auto it = std::find(items.begin(), items.end(), item);
    return it != items.end() ? static_cast<int>(it - items.begin()) : -1;
}

// The item toggle of a list template: the one holding the item label, else the first below it.
Toggle* ItemOf(const SceneObject& templateObject, const TextLabel* itemText) {
    Toggle* item = itemText != nullptr ? itemText->GetComponentInParent<Toggle>(true) : nullptr;
    if (item == nullptr || &item->GetSceneObject() == &templateObject || !item->GetSceneObject().IsChildOf(templateObject))
        item = nullptr;
    if (item == nullptr) {
        for (Toggle* toggle : templateObject.GetComponentsInChildren<Toggle>(true))
            if (&toggle->GetSceneObject() != &templateObject) return toggle;
    }
    return item;
}

// Row `index` of `count`, its top `index` rows below the top of its parent.
void StackRow(RectTransform& row, int index, float height) {
    const auto* parent = dynamic_cast<const RectTransform*>(row.GetParent());
    if (parent == nullptr) return;
    const Rect area = parent->GetRect();
    Vector3 position = row.GetLocalPosition();
    position.y = area.y + area.height - static_cast<float>(index) * height - (1 - row.GetPivot().y) * height;
    row.SetLocalPosition(position);
}

}  // namespace

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options_.insert(options_.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

int Dropdown::Clamped(int value) const {
    if (options_.empty()) return 0;
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int previous = value_;
    SetValueWithoutNotify(value);
    if (value_ != previous) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamped(value);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    const auto index = static_cast<std::size_t>(value_);
    captionText->text = index < options_.size() ? options_[index] : std::string();
}

bool Dropdown::IsExpanded() const { return static_cast<bool>(*list_); }

SceneObject* Dropdown::List() const { return list_->Get(); }

void Dropdown::Show() {
    if (!IsInteractable() || IsExpanded()) return;
    if (!templateRect) {
        Log::Warning("The dropdown cannot open: it has no list template.", this);
        return;
    }
    SceneObject& templateObject = templateRect->GetSceneObject();
    const Toggle* item = ItemOf(templateObject, itemText.Get());
    if (item == nullptr) {
        Log::Warning("The dropdown cannot open: its list template has no item toggle below it.", this);
        return;
    }
    // The clone has the template's shape, so the item and its label are found again by their place.
    const int itemIndex = IndexIn(templateObject.GetComponentsInChildren<Toggle>(true), item);
    const int labelIndex = IndexIn(item->GetSceneObject().GetComponentsInChildren<TextLabel>(true), itemText.Get());

    SceneObject& list = Instantiate(templateObject, &GetSceneObject(), ParentPose::KeepLocal);
    list.SetName("Dropdown List");
    list.SetActive(false);
    SceneObject& itemObject = list.GetComponentsInChildren<Toggle>(true)[static_cast<std::size_t>(itemIndex)]->GetSceneObject();
    itemObject.SetActive(false);
    SceneObject* rows = itemObject.GetParent();
    auto* rowsRect = rows != nullptr ? RectTransform::Of(*rows) : nullptr;
    auto* itemRect = RectTransform::Of(itemObject);
    const float height = itemRect != nullptr ? itemRect->GetRect().height : 0;
    const bool stacked = rowsRect != nullptr && rows->GetComponent<LayoutGroup>() == nullptr;
    if (stacked) rowsRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height * static_cast<float>(options_.size()));

    itemSubscriptions_->clear();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        SceneObject& row = Instantiate(itemObject, rows, ParentPose::KeepLocal);
        row.SetName("Item " + std::to_string(i) + ": " + options_[i]);
        if (labelIndex >= 0) row.GetComponentsInChildren<TextLabel>(true)[static_cast<std::size_t>(labelIndex)]->text = options_[i];
        auto* toggle = row.GetComponent<Toggle>();
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        const int index = static_cast<int>(i);
        itemSubscriptions_->push_back(toggle->onValueChanged.Subscribe(*this, [this, index](bool) { SelectItem(index); }));
        if (stacked && itemRect != nullptr) StackRow(*RectTransform::Of(row), index, height);
        row.SetActive(true);
    }
    *list_ = &list;
    list.SetActive(true);
}

void Dropdown::Hide() {
    if (SceneObject* list = list_->Get()) Destroy(list);
    list_->Reset();
    itemSubscriptions_->clear();
}

void Dropdown::SelectItem(int index) {
    SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    if (data.button == InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

}  // namespace Engine
