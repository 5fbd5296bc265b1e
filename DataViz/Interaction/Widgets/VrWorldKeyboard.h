#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextLabel.h"

namespace DataViz::Interaction {

// The in-world keyboard of the login canvas. Its keys are built once from three authored templates
// (a row, a key, an action key) into its host rectangle; they type into the field the control panel
// made active, and nothing else. Text is edited by whole code points at the field's caret (UTF-16
// positions), so a character outside the BMP is never split or corrupted; a password field's real
// text is edited and its masking is the field's own. Without its templates it stays without keys and
// says so once.
class VrWorldKeyboard : public Engine::Component {
public:
    static constexpr bool AllowMultiple = false;

    static constexpr std::array<std::string_view, 4> LetterRows{"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static constexpr std::array<std::string_view, 6> SymbolKeys{"@", ".", "_", "-", "!", "?"};
    static constexpr std::string_view MissingTemplatesWarning =
        "VrWorldKeyboard is missing host/rowTemplate/keyTemplate/actionKeyTemplate. Assign them on the keyboard's "
        "authored template so it can build its keys.";

    // Authored. The parent of the rows; the keyboard's own rectangle when left empty.
    Engine::Ref<Engine::RectTransform> host;
    // Inactive templates: a row (a horizontal layout group and a layout element), a letter or symbol
    // key (a button with a text label), and the action keys.
    Engine::Ref<Engine::RectTransform> rowTemplate;
    Engine::Ref<Engine::RectTransform> keyTemplate;
    Engine::Ref<Engine::RectTransform> actionKeyTemplate;
    // Minimum and preferred height of every row.
    float keyHeight = 48;

    Engine::InputField* ActiveField() const { return activeField->Get(); }
    bool IsShifted() const { return *shift; }
    bool IsBuilt() const { return *built; }

    // Takes parent as the host when none is authored, then builds the keys unless that was tried
    // before.
    void EnsureBuilt(Engine::RectTransform* parent = nullptr);
    // The keys type into the field from now on; it is focused and selected.
    void SetActiveField(Engine::InputField* field);
    void ClearActiveField() { *activeField = nullptr; }

    // The key actions.
    void ToggleShift();
    // A letter typed while shifted is upper-cased and ends the shift; digits and symbols keep it.
    void TypeChar(char32_t character);
    // Inserts the text at the caret, which moves past it.
    void TypeString(std::string_view text);
    // Removes the code point before the caret.
    void Backspace();
    void ClearField();

protected:
    void Awake() override { EnsureBuilt(); }

private:
    void Build();
    Engine::RectTransform& AddRow(const std::string& name);
    Engine::TextLabel* AddKey(const Engine::RectTransform& keyOriginal, Engine::RectTransform& row, const std::string& label,
                              std::function<void()> action);
    void AddLetterRow(std::string_view letters);
    void RefreshLetterCase();
    // Writes the edited text back, caret at position (UTF-16 units).
    void Commit(Engine::InputField& field, const std::u16string& units, int position);
    void Refocus();

    Engine::Transient<Engine::Ref<Engine::InputField>> activeField;
    Engine::Transient<bool> shift;
    Engine::Transient<bool> built;
    Engine::Transient<Engine::Ref<Engine::TextLabel>> shiftLabel;
    Engine::Transient<std::vector<Engine::Ref<Engine::TextLabel>>> letterLabels;
};

}  // namespace DataViz::Interaction
