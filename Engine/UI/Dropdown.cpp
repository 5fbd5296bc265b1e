/*
 * Keeps a list of option texts with a selected index, and shows them as a list of toggles cloned
 * from a template. Show clones the template, finds the item toggle in the clone by its place,
 * makes one row per option and subscribes to each row's toggle; a change there runs SelectItem,
 * which sets the value and then closes the list. The handle to the open list decides whether the
 * control counts as open, so Show sets it last and Hide resets it. Option changes replace an open
 * list, while value changes only update its toggles.
 */
#include "Engine/UI/Dropdown.h"

#include <algorithm>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/Toggle.h"

namespace Engine {

namespace {

// The place of item in items, which Counterpart later looks up in a clone. An item that is not
// listed gives -1, which is also what a missing itemText leads to.
template <typename T>
int IndexIn(const std::vector<T*>& items, const void* item) {
    const auto it = std::find(items.begin(), items.end(), item);
    return it != items.end() ? static_cast<int>(it - items.begin()) : -1;
}

// The item toggle of a list template: the one holding the item label, else the first below it.
Toggle* ItemOf(const SceneObject& templateObject, const TextLabel* itemText) {
    Toggle* item = itemText != nullptr ? itemText->GetComponentInParent<Toggle>(true) : nullptr;
    // A toggle on the template object itself or outside it cannot serve as a row, since rows are
    // cloned from an object below the template.
    if (item == nullptr || &item->GetSceneObject() == &templateObject || !item->GetSceneObject().IsChildOf(templateObject))
        item = nullptr;
    if (item == nullptr) {
        for (Toggle* toggle : templateObject.GetComponentsInChildren<Toggle>(true))
            if (&toggle->GetSceneObject() != &templateObject) return toggle;
    }
    return item;
}

// The clone's counterpart of the index-th T below the original, which had count of them; null when
// the clone does not hold as many.
template <typename T>
T* Counterpart(const SceneObject& clone, std::size_t count, int index) {
    const std::vector<T*> found = clone.GetComponentsInChildren<T>(true);
    // A different count means that objects were added or removed in the clone, so the same index
    // could name another element.
    if (found.size() != count || index < 0 || static_cast<std::size_t>(index) >= count) return nullptr;
    return found[static_cast<std::size_t>(index)];
}

// Row `index` of `count`, its top `index` rows below the top of its parent.
void StackRow(RectTransform& row, int index, float height) {
    const auto* parent = dynamic_cast<const RectTransform*>(row.GetParent());
    if (parent == nullptr) return;
    const Rect area = parent->GetRect();
    Vector3 position = row.GetLocalPosition();
    // The pivot term turns the row's top edge into its pivot position. With a parent area from y
    // -30 and 60 high, rows 20 high and pivot 0.5, row 1 lands at -30 + 60 - 20 - 10 = 0 and
    // covers 10 down to -10.
    position.y = area.y + area.height - static_cast<float>(index) * height - (1 - row.GetPivot().y) * height;
    row.SetLocalPosition(position);
}

}  // namespace

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
    RebuildOpenList();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options_.insert(options_.end(), texts.begin(), texts.end());
    // The selected index stays as it was, but the first options added to an empty list give index
    // 0 a text to show.
    RefreshShownValue();
    RebuildOpenList();
}

int Dropdown::Clamped(int value) const {
    if (options_.empty()) return 0;
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is handled above because
    // the upper bound would be -1, below the lower one.
    return std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::SetValue(int value) {
    const int previous = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping: with three options and 2 selected, setting 9 gives 2 again and
    // raises nothing.
    if (value_ != previous) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
    value_ = Clamped(value);
    RefreshShownValue();
    MarkSelectedItem();
}

// Sets the toggles without notifying, because each one's change event is tied to SelectItem and
// would pick a row and close the list.
void Dropdown::MarkSelectedItem() {
    for (std::size_t i = 0; i < items_->size(); ++i)
        if (Toggle* item = (*items_)[i].Get()) item->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
}

void Dropdown::RebuildOpenList() {
    SceneObject* list = List();
    if (list == nullptr) return;
    // Destroyed at the end of the frame, and out of sight and out of the pointers' way until then.
    list->SetActive(false);
    // Hide must come before Show, which returns at once while the list handle is still set. If the
    // control is no longer interactable, the list stays closed.
    Hide();
    Show();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    const auto index = static_cast<std::size_t>(value_);
    // Without options the value is 0, which is not below the size 0, so the caption becomes empty.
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
    // The item and its label are found again in the clone by their place, as long as it keeps the
    // template's shape.
    const auto toggles = templateObject.GetComponentsInChildren<Toggle>(true);
    const int itemIndex = IndexIn(toggles, item);
    const auto labels = item->GetSceneObject().GetComponentsInChildren<TextLabel>(true);
    // -1 when no label is set or it lies outside the chosen item; the rows then keep the
    // template's own texts.
    const int labelIndex = IndexIn(labels, itemText.Get());

    SceneObject& list = Instantiate(templateObject, &GetSceneObject(), ParentPose::KeepLocal);
    list.SetName("Dropdown List");
    // Stays inactive until every row is in place.
    list.SetActive(false);
    const Toggle* clonedItem = Counterpart<Toggle>(list, toggles.size(), itemIndex);
    if (clonedItem == nullptr ||
        (labelIndex >= 0 && Counterpart<TextLabel>(clonedItem->GetSceneObject(), labels.size(), labelIndex) == nullptr)) {
        RefuseReshapedTemplate(list);
        return;
    }
    SceneObject& itemObject = clonedItem->GetSceneObject();
    // The cloned item serves as the pattern for the rows and is not an option itself, so it stays
    // hidden in the list.
    itemObject.SetActive(false);
    SceneObject* rows = itemObject.GetParent();
    auto* rowsRect = rows != nullptr ? RectTransform::Of(*rows) : nullptr;
    auto* itemRect = RectTransform::Of(itemObject);
    const float height = itemRect != nullptr ? itemRect->GetRect().height : 0;
    const bool stacked = rowsRect != nullptr && rows->GetComponent<LayoutGroup>() == nullptr;
    // Without a layout group the parent is made as high as all rows together: five options at
    // height 20 give 100. This precedes StackRow, which measures down from the parent's top.
    if (stacked) rowsRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height * static_cast<float>(options_.size()));

    itemSubscriptions_->clear();
    items_->clear();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        SceneObject& row = Instantiate(itemObject, rows, ParentPose::KeepLocal);
        row.SetName("Item " + std::to_string(i) + ": " + options_[i]);
        auto* toggle = row.GetComponent<Toggle>();
        TextLabel* label = labelIndex >= 0 ? Counterpart<TextLabel>(row, labels.size(), labelIndex) : nullptr;
        // Each row is a further clone and can lose its shape too, so it is checked again before
        // use.
        if (toggle == nullptr || (labelIndex >= 0 && label == nullptr)) {
            RefuseReshapedTemplate(list);
            return;
        }
        if (label != nullptr) label->text = options_[i];
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value_);
        const int index = static_cast<int>(i);
        items_->emplace_back(toggle);
        // The new state is ignored: a click that switches the selected row off also counts as
        // picking it. The index is captured by value, so each row keeps its own.
        itemSubscriptions_->push_back(toggle->onValueChanged.Subscribe(*this, [this, index](bool) { SelectItem(index); }));
        if (stacked && itemRect != nullptr) StackRow(*RectTransform::Of(row), index, height);
        row.SetActive(true);
    }
    *list_ = &list;
    list.SetActive(true);
}

// Undoes a partly built list. The list handle is not set yet at this point, so Hide would not find
// the clone.
void Dropdown::RefuseReshapedTemplate(SceneObject& list) {
    itemSubscriptions_->clear();
    items_->clear();
    DestroyImmediate(&list);
    Log::Warning("The dropdown cannot open: its list template does not keep its shape when cloned.", this);
}

void Dropdown::Hide() {
    if (SceneObject* list = list_->Get()) Destroy(list);
    // Reset here rather than when the object is gone, so that Show can open a new list within the
    // same frame.
    list_->Reset();
    items_->clear();
    itemSubscriptions_->clear();
}

void Dropdown::SelectItem(int index) {
    // Listeners run inside this call, before Hide; a list they caused to be rebuilt is therefore
    // closed as well.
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
