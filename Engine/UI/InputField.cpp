/*
 * Keeps the text of an entry field, its two positions and its focus, and copies what should be
 * visible to the label. Positions count UTF-16 units while the text is UTF-8, so both setters and
 * SetText go through ClampPosition, which converts the text on each call.
 */
#include "Engine/UI/InputField.h"

#include <algorithm>
#include <utility>

#include "Engine/Text/Text.h"

namespace Engine {

namespace {

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void InputField::SetText(std::string text) {
    // The text is replaced first because ClampPosition measures against text_.
    text_ = std::move(text);
    *stringPosition_ = ClampPosition(*stringPosition_);
    *caretPosition_ = ClampPosition(*caretPosition_);
    ForceLabelUpdate();
}

int InputField::Length() const { return static_cast<int>(Text::ToUtf16(text_).size()); }

int InputField::ClampPosition(int position) const {
    const std::u16string units = Text::ToUtf16(text_);
    const int clamped = std::clamp(position, 0, static_cast<int>(units.size()));
    const auto at = static_cast<std::size_t>(clamped);
    // Stepping back one unit keeps an insertion from splitting a pair; at the end of the text
    // there is no unit to test.
    return at > 0 && at < units.size() && IsLowSurrogate(units[at]) ? clamped - 1 : clamped;
}

void InputField::SetStringPosition(int position) { *stringPosition_ = ClampPosition(position); }

void InputField::SetCaretPosition(int position) { *caretPosition_ = ClampPosition(position); }

void InputField::ActivateInputField() {
    if (IsInteractable()) *focused_ = true;
}

std::string InputField::DisplayedText() const {
    if (contentType != ContentType::Password) return text_;
    // Counting UTF-32 gives a character outside the basic plane one star, not two.
    return std::string(Text::ToUtf32(text_).size(), '*');
}

void InputField::ForceLabelUpdate() {
    if (textComponent) textComponent->text = DisplayedText();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsInteractable()) return;
    Select();
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData&) { onSelect.Raise(text_); }

void InputField::OnDisable() {
    *focused_ = false;
    Selectable::OnDisable();
}

}  // namespace Engine
