/*
 * Drives text fields on a test canvas through direct calls and simulated clicks, then reads back
 * positions, label text, selection and log. A field keeps its text as UTF-8 while its positions
 * count UTF-16 units, so the cases use characters whose byte, unit and character counts differ.
 * Selection is shared state held by the scene's event system: a click or Select() moves it there,
 * and the field that gains it raises onSelect with its current text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

using Engine::InputField;
using Engine::SceneObject;
using Engine::Subscription;
using Engine::UiTextLabel;
using TestSupport::UiScene;
using Strings = std::vector<std::string>;

namespace {

class InputFieldTest : public TestSupport::RuntimeFixture {
protected:
    // Declared before canvas, whose initialiser calls into it; members are initialised in the
    // order of their declaration.
    UiScene ui;
    SceneObject& canvas = ui.AddCanvas("Canvas", 2).GetSceneObject();

    // The label sits on a child object and is assigned by hand. Set textComponent before the first
    // SetText, since the tests read the shown text through it.
    InputField& AddField(const std::string& name, Engine::Vector2 position) {
        SceneObject& object = UiScene::AddImage(canvas, name, position, {160, 30}).GetSceneObject();
        InputField& field = object.AddComponent<InputField>();
        field.textComponent = &object.CreateChild("Text").AddComponent<UiTextLabel>();
        return field;
    }
};

}  // namespace

TEST_F(InputFieldTest, PositionsCountUtf16CodeUnitsAndStayInsideTheText) {
    InputField& field = AddField("Name", {0, 0});
    // n, é, the two units of 😀, x: five UTF-16 code units in nine bytes.
    field.SetText("n\xC3\xA9\xF0\x9F\x98\x80x");
    EXPECT_EQ(field.Length(), 5);
    struct Case {
        int set;
        int position;
    };
    // Positions past either end are clamped: 99 becomes 5 and -4 becomes 0. The emoji takes units
    // 2 and 3, so 3 would split it and falls back to 2. Keep {4, 4} last: the insertion below uses
    // the position it leaves.
    const Case cases[] = {{2, 2}, {5, 5}, {99, 5}, {-4, 0}, {3, 2} /* between the halves of 😀 */, {4, 4}};
    for (const Case& c : cases) {
        field.SetStringPosition(c.set);
        field.SetCaretPosition(c.set);
        EXPECT_EQ(field.GetStringPosition(), c.position) << c.set;
        EXPECT_EQ(field.GetCaretPosition(), c.position) << c.set;
    }

    // Typing at the string position, as the keyboard does: after the emoji.
    std::u16string units = Engine::Text::ToUtf16(field.GetText());
    // The position is an index into UTF-16 units, so the text is converted before inserting; as a
    // byte index, 4 would fall inside the emoji.
    units.insert(static_cast<std::size_t>(field.GetStringPosition()), u"\u00FC");
    field.SetText(Engine::Text::ToUtf8(units));
    EXPECT_EQ(field.GetText(), "n\xC3\xA9\xF0\x9F\x98\x80\xC3\xBCx");
    EXPECT_EQ(field.textComponent->text, field.GetText()) << "the label follows the text";

    field.SetText("ab");
    EXPECT_EQ(field.GetStringPosition(), 2) << "a shorter text pulls the positions in";
    EXPECT_EQ(field.GetCaretPosition(), 2);
}

TEST_F(InputFieldTest, APasswordShowsOneStarPerCharacter) {
    InputField& field = AddField("Password", {0, 0});
    field.contentType = InputField::ContentType::Password;
    // Five characters, but six UTF-16 units and nine bytes, so five stars prove that characters
    // are counted.
    field.SetText("p\xC3\xA4ss\xF0\x9F\x98\x80");
    EXPECT_EQ(field.textComponent->text, "*****");
    EXPECT_EQ(field.GetText(), "p\xC3\xA4ss\xF0\x9F\x98\x80") << "the real text is kept";
    field.contentType = InputField::ContentType::Standard;
    // The label still holds the stars at this point; the test asks for it to be built again from
    // the kept text.
    field.ForceLabelUpdate();
    EXPECT_EQ(field.textComponent->text, field.GetText());
}

TEST_F(InputFieldTest, AClickSelectsAndActivatesTheFieldWhichRaisesOnSelect) {
    InputField& name = AddField("Name", {0, 40});
    InputField& password = AddField("Password", {0, -40});
    name.SetText("ada");
    Strings selected;
    const Subscription onName = name.onSelect.Subscribe([&](const std::string& text) { selected.push_back("name " + text); });
    const Subscription onPassword =
        password.onSelect.Subscribe([&](const std::string& text) { selected.push_back("password " + text); });

    Engine::PointerModule pointer;
    const auto clickAt = [&](const SceneObject& object) { ui.ClickOn(pointer, object); };
    clickAt(name.GetSceneObject());
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &name.GetSceneObject());
    EXPECT_TRUE(name.IsFocused());
    // A second click and a direct Select() both reach a field that is already selected, so the
    // list must still hold the single entry of the first click.
    clickAt(name.GetSceneObject());
    name.Select();
    EXPECT_EQ(selected, Strings{"name ada"}) << "selecting the selected field again raises nothing";

    password.interactable = false;
    // A click on a field that is not interactable must also leave the earlier selection alone, not
    // clear it.
    clickAt(password.GetSceneObject());
    EXPECT_FALSE(password.IsFocused());
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &name.GetSceneObject());
    password.interactable = true;
    password.Select();
    EXPECT_EQ(selected, (Strings{"name ada", "password "}));
    name.SetEnabled(false);
    EXPECT_FALSE(name.IsFocused()) << "a disabled field takes no typing";
}

TEST_F(InputFieldTest, ASelectHandlerThatSelectsAnotherObjectIsRefused) {
    InputField& name = AddField("Name", {0, 40});
    InputField& password = AddField("Password", {0, -40});
    // The handler runs while name's selection is still being made, so its nested Select() is
    // turned down with a warning and name stays selected. The later call from outside the handler
    // shows that the refusal does not outlast that selection.
    const Subscription redirect = name.onSelect.Subscribe([&](const std::string&) { password.Select(); });
    name.Select();
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &name.GetSceneObject());
    EXPECT_EQ(log.Warnings(), Strings{"A selection was refused: another one is under way."});
    password.Select();
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &password.GetSceneObject()) << "after it, selecting works again";
}
