#pragma once

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TextLabel.h"

namespace Engine {

// A text entry. The text is UTF-8; positions in it (the string position, where typing goes, and the
// caret position, where the caret is drawn) count UTF-16 code units, as the typing code does:
//
//   std::u16string units = Text::ToUtf16(field.GetText());
//   units.insert(field.GetStringPosition(), Text::ToUtf16(typed));
//   field.SetText(Text::ToUtf8(units));
//
// Positions are clamped into the text (0 to its length in UTF-16 code units) and never fall between
// the two halves of a surrogate pair (such a position moves to the pair's start). The label shows
// the text, or one "*" per character for password content. A click selects and activates it; being
// selected raises onSelect with the text.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, Password };

    // The label that shows the text.
    Ref<TextLabel> textComponent;
    ContentType contentType = ContentType::Standard;
    // Keep the system's on-screen keyboard, and its input line, hidden while typing.
    bool shouldHideSoftKeyboard = false;
    bool shouldHideMobileInput = false;
    // A listener's exception is logged and the next listener still runs.
    GuardedEvent<std::string> onSelect;

    const std::string& GetText() const { return text_; }
    // Keeps the positions where the new text allows; refreshes the label.
    void SetText(std::string text);
    // The text's length in UTF-16 code units.
    int Length() const;

    int GetStringPosition() const { return *stringPosition_; }
    void SetStringPosition(int position);
    int GetCaretPosition() const { return *caretPosition_; }
    void SetCaretPosition(int position);

    // Takes typing from now on (while interactable).
    void ActivateInputField();
    void DeactivateInputField() { *focused_ = false; }
    bool IsFocused() const { return *focused_; }

    // What the label shows.
    std::string DisplayedText() const;
    // The label shows the text now.
    void ForceLabelUpdate();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect(BaseEventData& data) override;

protected:
    void OnEnable() override { ForceLabelUpdate(); }
    void OnDisable() override;

private:
    int ClampPosition(int position) const;

    std::string text_;
    Transient<int> stringPosition_;
    Transient<int> caretPosition_;
    Transient<bool> focused_;
};

}  // namespace Engine
