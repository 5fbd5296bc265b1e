#include "DataViz/Interaction/Widgets/VrWorldKeyboard.h"

#include <algorithm>
#include <utility>

#include "DataViz/Core/SceneObjectUtil.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Interaction {

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The field's caret in its text, clamped, and moved to the start of a surrogate pair it would split.
std::size_t CaretIn(const Engine::InputField& field, const std::u16string& units) {
    const auto position = static_cast<std::size_t>(std::clamp(field.GetStringPosition(), 0, static_cast<int>(units.size())));
    const bool splitsPair = position > 0 && position < units.size() && IsLowSurrogate(units[position]) &&
                            IsHighSurrogate(units[position - 1]);
    return splitsPair ? position - 1 : position;
}

// How many UTF-16 units the code point that ends at position takes.
std::size_t UnitsBefore(const std::u16string& units, std::size_t position) {
    if (position >= 2 && IsLowSurrogate(units[position - 1]) && IsHighSurrogate(units[position - 2])) return 2;
    return position > 0 ? 1 : 0;
}

void HideSystemKeyboard(Engine::InputField& field) {
    field.shouldHideSoftKeyboard = true;
    field.shouldHideMobileInput = true;
}

std::string Utf8Of(char32_t character) {
    std::string text;
    Engine::Text::AppendUtf8(text, character);
    return text;
}

}  // namespace

void VrWorldKeyboard::EnsureBuilt(Engine::RectTransform* parent) {
    if (!host && parent != nullptr) host = parent;
    if (!host) host = Engine::RectTransform::Of(GetSceneObject());
    if (!*built) Build();
}

void VrWorldKeyboard::Build() {
    // First, so a keyboard whose templates are missing warns once and never tries again.
    *built = true;
    letterLabels->clear();
    *shiftLabel = nullptr;
    if (!host || !rowTemplate || !keyTemplate || !actionKeyTemplate) {
        Engine::Log::Warning(std::string(MissingTemplatesWarning), this);
        return;
    }
    rowTemplate->GetSceneObject().SetActive(false);
    keyTemplate->GetSceneObject().SetActive(false);
    actionKeyTemplate->GetSceneObject().SetActive(false);
    SceneObjectUtil::DestroyActiveChildren(host.Get());

    for (const std::string_view letters : LetterRows) AddLetterRow(letters);
    Engine::RectTransform& symbols = AddRow("Symbols");
    for (const std::string_view symbol : SymbolKeys)
        AddKey(*keyTemplate, symbols, std::string(symbol), [this, symbol] { TypeString(symbol); });
    Engine::RectTransform& actions = AddRow("Actions");
    *shiftLabel = AddKey(*actionKeyTemplate, actions, "Shift", [this] { ToggleShift(); });
    AddKey(*actionKeyTemplate, actions, "Space", [this] { TypeString(" "); });
    AddKey(*actionKeyTemplate, actions, "Delete", [this] { Backspace(); });
    AddKey(*actionKeyTemplate, actions, "Clear", [this] { ClearField(); });
}

void VrWorldKeyboard::AddLetterRow(std::string_view letters) {
    Engine::RectTransform& row = AddRow("Row_" + std::string(letters));
    for (const char letter : letters) {
        const auto character = static_cast<char32_t>(static_cast<unsigned char>(letter));
        Engine::TextLabel* label = AddKey(*keyTemplate, row, std::string(1, letter), [this, character] { TypeChar(character); });
        if (label != nullptr && Engine::Text::IsLetter(character)) letterLabels->emplace_back(label);
    }
}

Engine::RectTransform& VrWorldKeyboard::AddRow(const std::string& name) {
    Engine::SceneObject& row = Engine::Instantiate(rowTemplate->GetSceneObject(), &host->GetSceneObject(), Engine::ParentPose::KeepLocal);
    row.SetName(name);
    row.SetActive(true);
    if (auto* element = row.GetComponent<Engine::LayoutElement>()) {
        element->minHeight = keyHeight;
        element->preferredHeight = keyHeight;
    }
    return *Engine::RectTransform::Of(row);
}

Engine::TextLabel* VrWorldKeyboard::AddKey(const Engine::RectTransform& keyOriginal, Engine::RectTransform& row,
                                           const std::string& label, std::function<void()> action) {
    Engine::SceneObject& key = Engine::Instantiate(keyOriginal.GetSceneObject(), &row.GetSceneObject(), Engine::ParentPose::KeepLocal);
    key.SetName("Key_" + label);
    key.SetActive(true);
    if (auto* button = key.GetComponent<Engine::Button>()) {
        // Pointing picks a key; stepping between keys with a controller would only get in the way.
        button->navigation.mode = Engine::Navigation::Mode::None;
        button->onClick.Clear();
        button->onClick.Subscribe(*this, std::move(action)).Detach();
    }
    Engine::TextLabel* text = key.GetComponentInChildren<Engine::UiTextLabel>(true);
    if (text != nullptr) text->text = label;
    return text;
}

void VrWorldKeyboard::SetActiveField(Engine::InputField* field) {
    *activeField = field;
    if (field == nullptr) return;
    HideSystemKeyboard(*field);
    field->ActivateInputField();
    field->Select();
}

void VrWorldKeyboard::ToggleShift() {
    *shift = !*shift;
    RefreshLetterCase();
    Refocus();
}

void VrWorldKeyboard::TypeChar(char32_t character) {
    const bool shiftedLetter = *shift && Engine::Text::IsLetter(character);
    TypeString(Utf8Of(shiftedLetter ? Engine::Text::ToUpper(character) : character));
    if (!shiftedLetter) return;
    *shift = false;
    RefreshLetterCase();
}

void VrWorldKeyboard::TypeString(std::string_view text) {
    Engine::InputField* field = ActiveField();
    if (field != nullptr && !text.empty()) {
        std::u16string units = Engine::Text::ToUtf16(field->GetText());
        const std::size_t position = CaretIn(*field, units);
        const std::u16string typed = Engine::Text::ToUtf16(text);
        units.insert(position, typed);
        Commit(*field, units, static_cast<int>(position + typed.size()));
    }
    Refocus();
}

void VrWorldKeyboard::Backspace() {
    Engine::InputField* field = ActiveField();
    if (field != nullptr && !field->GetText().empty()) {
        std::u16string units = Engine::Text::ToUtf16(field->GetText());
        const std::size_t position = CaretIn(*field, units);
        const std::size_t removed = UnitsBefore(units, position);
        if (removed > 0) {
            units.erase(position - removed, removed);
            Commit(*field, units, static_cast<int>(position - removed));
        }
    }
    Refocus();
}

void VrWorldKeyboard::ClearField() {
    if (Engine::InputField* field = ActiveField()) Commit(*field, {}, 0);
    Refocus();
}

void VrWorldKeyboard::Commit(Engine::InputField& field, const std::u16string& units, int position) {
    field.SetText(Engine::Text::ToUtf8(units));
    field.SetStringPosition(position);
    field.SetCaretPosition(field.GetStringPosition());
    field.ForceLabelUpdate();
}

void VrWorldKeyboard::RefreshLetterCase() {
    for (const auto& label : *letterLabels) {
        if (!label) continue;
        const std::string current = label->text.Get();
        std::size_t at = 0;
        const char32_t first = current.empty() ? U'\0' : Engine::Text::NextCodePoint(current, at);
        if (!Engine::Text::IsLetter(first)) continue;
        label->text = Utf8Of(*shift ? Engine::Text::ToUpper(first) : Engine::Text::ToLower(first));
    }
    if (*shiftLabel) (*shiftLabel)->text = *shift ? "SHIFT" : "Shift";
}

void VrWorldKeyboard::Refocus() {
    Engine::InputField* field = ActiveField();
    if (field == nullptr) return;
    HideSystemKeyboard(*field);
    field->ActivateInputField();
    if (Engine::EventSystem* system = Engine::EventSystem::Current()) system->SetSelectedObject(&field->GetSceneObject());
}

}  // namespace DataViz::Interaction
