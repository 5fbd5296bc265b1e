#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Interaction/Widgets/VrWorldKeyboard.h"
#include "DataViz/Scenes/ControlPanelTemplate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandUiInputModule.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

namespace {

using DataViz::Interaction::VrWorldKeyboard;
using DataViz::Scenes::ControlPanelTemplate;
using Engine::InputField;
using Engine::SceneObject;
using Strings = std::vector<std::string>;

// "a", the two units of 😀 (U+1F600), "b": four UTF-16 units.
const std::string Emoji = "\xF0\x9F\x98\x80";
// 𝄞 (U+1D11E), another character outside the BMP.
const std::string Clef = "\xF0\x9D\x84\x9E";

// A canvas 1.5 m ahead (640 x 480 pixels at 2 mm) with the authored keyboard and a text field.
class VrWorldKeyboardTest : public TestSupport::RuntimeFixture {
protected:
    VrWorldKeyboardTest() {
        Engine::RectTransform& rect = canvas.GetRectTransform();
        rect.SetSizeDelta({640, 480});
        rect.SetLocalScale({0.002f, 0.002f, 0.002f});
        SceneObject& object = TestSupport::UiScene::AddImage(canvas.GetSceneObject(), "Field", {0, 200}, {400, 40}).GetSceneObject();
        field = &object.AddComponent<InputField>();
        field->textComponent = &object.CreateChild("Text").AddComponent<Engine::UiTextLabel>();
        Engine::Canvas::ForceUpdateCanvases();
    }

    SceneObject& Key(const std::string& label) const {
        for (const std::string& row : RowNames())
            if (SceneObject* key = keyboard.host->GetSceneObject().FindChild(row + "/Key_" + label)) return *key;
        ADD_FAILURE() << "no key " << label;
        return keyboard.GetSceneObject();
    }
    std::string LabelOf(const std::string& key) const { return Key(key).GetComponentInChildren<Engine::UiTextLabel>(true)->text; }
    // Presses the keys as their buttons report a click.
    void Press(const Strings& keys) const {
        for (const std::string& key : keys) Key(key).GetComponent<Engine::Button>()->onClick.Raise();
    }
    Strings RowNames() const {
        Strings names;
        const SceneObject& host = keyboard.host->GetSceneObject();
        for (std::size_t i = 0; i < host.GetChildCount(); ++i)
            if (host.GetChild(i).IsActiveSelf()) names.push_back(host.GetChild(i).GetName());
        return names;
    }
    void Type(const std::string& text, int caret) {
        field->SetText(text);
        field->SetStringPosition(caret);
        field->SetCaretPosition(caret);
    }

    TestSupport::UiScene ui;
    Engine::Canvas& canvas = ui.AddCanvas("Login", 1.5f);
    VrWorldKeyboard& keyboard = ControlPanelTemplate::BuildKeyboard(canvas.GetSceneObject(), {0, -40}, {600, 330});
    InputField* field = nullptr;
};

TEST_F(VrWorldKeyboardTest, BuildsItsRowsAndKeysOnceFromTheTemplates) {
    EXPECT_EQ(RowNames(), (Strings{"Row_1234567890", "Row_qwertyuiop", "Row_asdfghjkl", "Row_zxcvbnm", "Symbols", "Actions"}));
    const SceneObject& host = keyboard.host->GetSceneObject();
    const struct {
        const char* row;
        Strings labels;
    } rows[] = {
        {"Row_1234567890", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}},
        {"Row_zxcvbnm", {"z", "x", "c", "v", "b", "n", "m"}},
        {"Symbols", {"@", ".", "_", "-", "!", "?"}},
        {"Actions", {"Shift", "Space", "Delete", "Clear"}},
    };
    for (const auto& row : rows) {
        const SceneObject& object = *host.FindChild(row.row);
        EXPECT_EQ(object.GetComponent<Engine::LayoutElement>()->preferredHeight, ControlPanelTemplate::KeyHeight) << row.row;
        Strings labels;
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
            const SceneObject& key = object.GetChild(i);
            labels.push_back(key.GetComponentInChildren<Engine::UiTextLabel>(true)->text);
            EXPECT_EQ(key.GetName(), "Key_" + labels.back());
            EXPECT_EQ(key.GetComponent<Engine::Button>()->navigation.mode, Engine::Navigation::Mode::None);
            EXPECT_EQ(key.GetComponent<Engine::Button>()->onClick.HandlerCount(), 1u) << "the action is its only listener";
        }
        EXPECT_EQ(labels, row.labels) << row.row;
    }
    EXPECT_FALSE(keyboard.rowTemplate->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(keyboard.keyTemplate->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(keyboard.actionKeyTemplate->GetSceneObject().IsActiveSelf());

    const std::size_t children = host.GetChildCount();
    keyboard.EnsureBuilt();
    EXPECT_EQ(host.GetChildCount(), children) << "built once";
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(VrWorldKeyboardTest, ShiftUpperCasesTheNextLetterOnly) {
    const struct {
        const char* name;
        Strings keys;
        const char* typed;
        const char* qLabel;
        const char* shiftLabel;
    } cases[] = {
        {"shift, q, w", {"Shift", "q", "w"}, "Qw", "q", "Shift"},
        {"shift, 7, a: the digit keeps the shift", {"Shift", "7", "a"}, "7A", "q", "Shift"},
        {"shift, @: a symbol keeps it too", {"Shift", "@"}, "@", "Q", "SHIFT"},
        {"shift twice", {"Shift", "Shift"}, "", "q", "Shift"},
        {"space and letters", {"h", "Space", "Shift", "i"}, "h I", "q", "Shift"},
    };
    keyboard.SetActiveField(field);
    for (const auto& c : cases) {
        Type("", 0);
        if (keyboard.IsShifted()) keyboard.ToggleShift();
        Press(c.keys);
        EXPECT_EQ(field->GetText(), c.typed) << c.name;
        EXPECT_EQ(LabelOf("q"), c.qLabel) << c.name;
        EXPECT_EQ(LabelOf("m"), c.qLabel == std::string("Q") ? "M" : "m") << c.name;
        EXPECT_EQ(LabelOf("Shift"), c.shiftLabel) << c.name;
        EXPECT_EQ(LabelOf("7"), "7") << c.name;
    }
}

TEST_F(VrWorldKeyboardTest, EditsWholeCodePointsAtTheCaret) {
    const struct {
        const char* name;
        std::string text;
        int caret;
        Strings keys;
        std::string typed;
        std::string expected;
        int expectedCaret;
    } cases[] = {
        {"delete after the second character", "abcd", 2, {"Delete"}, "", "acd", 1},
        {"delete at the start does nothing", "abcd", 0, {"Delete"}, "", "abcd", 0},
        {"a caret past the end is clamped", "abcd", 99, {"Delete"}, "", "abc", 3},
        {"clear", "abcd", 2, {"Clear"}, "", "", 0},
        {"typing in the middle", "ad", 1, {"b", "c"}, "", "abcd", 3},
        {"delete removes a whole emoji", "a" + Emoji + "b", 3, {"Delete"}, "", "ab", 1},
        {"delete twice removes the emoji and the letter", "a" + Emoji, 3, {"Delete", "Delete"}, "", "", 0},
        {"a caret between the halves types before the pair", Emoji, 1, {"x"}, "", "x" + Emoji, 1},
        {"delete with the caret between the halves", "a" + Emoji, 2, {"Delete"}, "", Emoji, 0},
        {"pasted text outside the BMP stays whole", "ab", 1, {}, "\xC3\xA9\xE6\xBC\xA2" + Clef, "a\xC3\xA9\xE6\xBC\xA2" + Clef + "b", 5},
        {"then deleted code point by code point", "a\xC3\xA9" + Clef, 4, {"Delete", "Delete"}, "", "a", 1},
    };
    keyboard.SetActiveField(field);
    for (const auto& c : cases) {
        Type(c.text, c.caret);
        if (!c.typed.empty()) keyboard.TypeString(c.typed);
        Press(c.keys);
        EXPECT_EQ(field->GetText(), c.expected) << c.name;
        EXPECT_EQ(field->GetStringPosition(), c.expectedCaret) << c.name;
        EXPECT_EQ(field->GetCaretPosition(), c.expectedCaret) << c.name;
        EXPECT_EQ(field->textComponent->text, c.expected) << c.name << ": the label is refreshed";
    }
}

TEST_F(VrWorldKeyboardTest, APasswordFieldGetsTheRealTextAndMasksEachCodePoint) {
    field->contentType = InputField::ContentType::Password;
    keyboard.SetActiveField(field);
    Press({"p", "w"});
    keyboard.TypeString(Emoji);
    EXPECT_EQ(field->GetText(), "pw" + Emoji);
    EXPECT_EQ(field->textComponent->text, "***");
}

TEST_F(VrWorldKeyboardTest, TheActiveFieldIsFocusedAndSelectedAndWithoutOneKeysTypeNothing) {
    Press({"a", "Delete", "Clear", "Shift"});
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), nullptr);

    keyboard.SetActiveField(field);
    EXPECT_EQ(keyboard.ActiveField(), field);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(field->shouldHideSoftKeyboard);
    EXPECT_TRUE(field->shouldHideMobileInput);
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &field->GetSceneObject());
    ui.eventSystem.SetSelectedObject(&Key("a"));
    Press({"a"});
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &field->GetSceneObject()) << "a key press gives the focus back";

    keyboard.ClearActiveField();
    Press({"b"});
    EXPECT_EQ(field->GetText(), "A") << "shifted before; nothing typed since";
}

TEST_F(VrWorldKeyboardTest, KeysArePressedWithAHandAndWithTheMouse) {
    keyboard.SetActiveField(field);
    Engine::Canvas::ForceUpdateCanvases();
    Engine::PointerModule mouse;
    for (const char* key : {"h", "i"}) ui.ClickOn(mouse, Key(key));
    EXPECT_EQ(field->GetText(), "hi");

    ui.eventSystem.GetSceneObject().AddComponent<Engine::HandUiInputModule>();
    SceneObject::Create("RightHand").AddComponent<Engine::HandPointer>();
    for (const char* key : {"Shift", "o", "k", "Delete"}) TestSupport::UiScene::PressWithRightHand(Key(key));
    EXPECT_EQ(field->GetText(), "hiO");
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &field->GetSceneObject());
}

TEST_F(VrWorldKeyboardTest, WithoutItsTemplatesItWarnsOnceAndStaysWithoutKeys) {
    SceneObject& object = canvas.GetSceneObject().CreateChild("Bare");
    object.AddComponent<Engine::RectTransform>();
    object.SetActive(false);
    auto& bare = object.AddComponent<VrWorldKeyboard>();
    bare.rowTemplate = keyboard.rowTemplate;
    object.SetActive(true);
    bare.EnsureBuilt();
    object.SetActive(false);
    object.SetActive(true);
    bare.EnsureBuilt(Engine::RectTransform::Of(canvas.GetSceneObject()));

    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], VrWorldKeyboard::MissingTemplatesWarning);
    EXPECT_EQ(log.Entries()[0].contextId, bare.GetInstanceId());
    EXPECT_EQ(object.GetChildCount(), 0u);
    EXPECT_EQ(bare.host.Get(), Engine::RectTransform::Of(object)) << "its own rectangle, taken before the parent was offered";
    bare.SetActiveField(field);
    bare.TypeChar(U'x');
    bare.Backspace();
    EXPECT_EQ(field->GetText(), "") << "typed then deleted";
}

}  // namespace
