#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Events/Event.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"

namespace DataViz::Interaction {

class WorldSpaceDropdownWidget;

// The dropdown of every world-space menu. Options are (label, value) pairs and the selection is
// addressed by value; Changed fires only when the value really changes, and for changes made by
// code only when asked. While disabled the caption reads "---". At most one list is open at a time.
// Rows are compact when every option fits on one line, taller and wrapped otherwise.
//
// It drives the WorldSpaceDropdownWidget on its own object: a plain Engine::Dropdown authored there
// is replaced by one with the same parts, and a control without a list of its own gets a clone of
// listTemplate. Every operation prepares the control first, so it may be used before Awake.
class WorldSpaceDropdown : public Engine::Component {
public:
    struct Option {
        // Shown; a blank label shows the value.
        std::string label;
        std::string value;
    };

    static constexpr std::string_view DisabledPlaceholder = "---";

    // Authored. The control is always the widget on this object (set whenever it is prepared).
    Engine::Ref<Engine::Dropdown> dropdown;
    // Cloned for this dropdown when its control has no list template or no item text.
    Engine::Ref<Engine::RectTransform> listTemplate;
    // Row height when an option needs two wrapped lines.
    float itemHeight = 48;
    // Row height when every option fits on one line.
    float compactItemHeight = 28;
    // The enabled state; change it at run time with SetInteractable.
    bool interactable = true;

    // The enabled dropdowns, in the order they were enabled.
    static const std::vector<Engine::Ref<WorldSpaceDropdown>>& Instances();
    // Closes every enabled dropdown's list.
    static void CloseAny();
    // Closes every enabled dropdown's list but keepOpen's.
    static void CloseAnyExcept(const WorldSpaceDropdown* keepOpen);

    // The selected option's value; "" when there is none.
    const std::string& Value() const { return value; }
    // The option values, in the control's order.
    const std::vector<std::string>& Values() const { return values; }
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    // The control's list is open.
    bool IsExpanded() const;
    // Raised with the new value.
    Engine::Event<const std::string&>& Changed() { return changed; }

    // Replaces the options and selects selectedValue (the first option when it is not one of them)
    // without raising Changed.
    void SetOptions(const std::vector<Option>& options, std::string_view selectedValue = {});
    // Selects value, or the first option when it is not one; Changed when the value changed.
    void SetValue(std::string_view newValue);
    // The same selection without raising Changed.
    void SetValueWithoutNotify(std::string_view newValue);
    // Hides this dropdown's list.
    void Close();
    // The selected option's text, or "---" while not interactable.
    void RefreshCaption();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Selects as SetValue does; true when the value changed.
    bool Select(std::string_view newValue);
    void EnsureControl();
    WorldSpaceDropdownWidget& UpgradeControl();
    void AttachListTemplate();
    void SizeItems();
    bool OptionsNeedWrapping() const;
    float EstimatedItemTextWidth(const Engine::TextLabel* label) const;
    void ListenToControl();
    void OnControlValueChanged(int index);

    std::vector<std::string> values;
    std::string value;
    Engine::Transient<bool> suppress;
    Engine::Event<const std::string&> changed;
    Engine::Subscription controlChanged;
    // The list template this dropdown cloned for its control, if any.
    Engine::Ref<Engine::SceneObject> attachedList;
};

}  // namespace DataViz::Interaction
