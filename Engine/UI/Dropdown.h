#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"

namespace Engine {

class SceneObject;
class Toggle;

// A choice among option texts. The caption shows the selected option; opening the control clones
// its list template under it as "Dropdown List" with one "Item <i>: <text>" per option, cloned from
// the template's item toggle (the one holding itemText, else the first toggle in the template), its
// label (the counterpart of itemText) set to the option and its toggle on for the selected option.
// Picking an item selects it, raises onValueChanged when the value changed, and closes the list.
// Items stack down from the top of their parent unless a layout group there places them. An open
// list follows the value and the options as code changes them.
//
// A subclass may change what a click or a submit does (both open the list here):
//
//   class MenuDropdown : public Engine::Dropdown {
//   public:
//       void OnPointerClick(Engine::PointerEventData& data) override { IsExpanded() ? Hide() : Show(); }
//   };
class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // The list's template, usually inactive: cloned, never changed.
    Ref<RectTransform> templateRect;
    Ref<TextLabel> captionText;
    Ref<TextLabel> itemText;
    // A listener's exception is logged and the next listener still runs.
    GuardedEvent<int> onValueChanged;

    const std::vector<std::string>& Options() const { return options_; }
    // Also selects option 0, without notifying.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);

    // The selected index; 0 without options.
    int Value() const { return value_; }
    // Clamped into the options (0 without any); onValueChanged when it changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // The caption shows the selected option's text ("" without options).
    void RefreshShownValue();

    // The list is open.
    bool IsExpanded() const;
    // The open list; null while closed.
    SceneObject* List() const;
    // Opens the list; nothing while not interactable, already open, or without a usable template
    // (which warns): one without an item toggle below it, or one whose clone does not keep its shape
    // (components that add or remove toggles or labels as the clone wakes).
    void Show();
    // Closes the list (it is destroyed at the end of the frame); nothing while closed.
    void Hide();

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit(BaseEventData& data) override;

protected:
    void OnDisable() override;

private:
    int Clamped(int value) const;
    void SelectItem(int index);
    // The open list's toggles follow the value.
    void MarkSelectedItem();
    // An open list is made again for the options.
    void RebuildOpenList();
    void RefuseReshapedTemplate(SceneObject& list);

    std::vector<std::string> options_;
    int value_ = 0;
    Transient<Ref<SceneObject>> list_;
    Transient<std::vector<Ref<Toggle>>> items_;
    Transient<std::vector<Subscription>> itemSubscriptions_;
};

}  // namespace Engine
