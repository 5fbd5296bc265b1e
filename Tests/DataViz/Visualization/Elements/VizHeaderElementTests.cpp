/*
 * Drives a header through its show, hide and size calls and reads the results back from its labels
 * and scene objects. The fixture wires a canvas and two child labels to the header, and each test
 * then changes texts, labels or canvas size before checking. Blank text hides a label without
 * erasing what it held, and hiding the header leaves its texts alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataViz/Visualization/Elements/VizHeaderElement.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Visualization::Elements::VizHeaderElement;
using Engine::SceneObject;
using Engine::UiTextLabel;

// The header as a scene authors it: a 720 x 110 canvas holding a title and a caption.
class VizHeaderElementTest : public TestSupport::RuntimeFixture {
protected:
    VizHeaderElementTest() {
        header.canvas = &object.AddComponent<Engine::Canvas>().GetRectTransform();
        header.canvas->SetSizeDelta({720, 110});
        header.title = &object.CreateChild("Title").AddComponent<UiTextLabel>();
        header.caption = &object.CreateChild("Caption").AddComponent<UiTextLabel>();
    }

    // Both references are initialised before the constructor body runs, so object and header
    // already exist when the canvas and labels are attached.
    SceneObject& object = SceneObject::Create("VizHeader");
    VizHeaderElement& header = object.AddComponent<VizHeaderElement>();
};

TEST_F(VizHeaderElementTest, ApplyShowsTheTextsThatAreNotBlank) {
    // The title needs both text that is not blank and showTitle: the third row hides a perfectly
    // good title through the flag alone. The caption has no flag, so only its text decides.
    const struct {
        const char* title;
        const char* caption;
        bool showTitle;
        bool titleShown;
        bool captionShown;
    } cases[] = {
        {"Food by country", "Kenya · 2024", true, true, true},
        {"   ", "Kenya · 2024", true, false, true},
        {"Food by country", "", false, false, false},
        {"Food by country", " \t", true, true, false},
        {"", "", true, false, false},
    };
    for (const auto& c : cases) {
        // Hiding first and planting old texts means each row proves that Apply itself reactivates
        // the header and shows which labels it wrote to.
        header.Hide();
        header.title->text = "old title";
        header.caption->text = "old caption";
        header.Apply(c.title, c.caption, c.showTitle);
        const std::string name = std::string("\"") + c.title + "\", \"" + c.caption + '"';
        EXPECT_TRUE(object.IsActiveSelf()) << name << ": the header shows, empty or not";
        EXPECT_EQ(header.title->GetSceneObject().IsActiveSelf(), c.titleShown) << name;
        EXPECT_EQ(header.caption->GetSceneObject().IsActiveSelf(), c.captionShown) << name;
        // A hidden label keeps its earlier text, so a blank title leaves "old title" in place.
        EXPECT_EQ(header.title->text, c.titleShown ? c.title : "old title") << name;
        EXPECT_EQ(header.caption->text, c.captionShown ? c.caption : "old caption") << name;
    }
}

TEST_F(VizHeaderElementTest, TheTitleSizesItselfOnOneLineAndEndsInAnEllipsis) {
    // Wrapping starts switched on so that the later false can only come from Apply.
    header.title->enableWordWrapping = true;
    header.Apply("Households reporting severe food insecurity by region and by month", "", true);
    const UiTextLabel& title = *header.title;
    EXPECT_TRUE(title.enableAutoSizing);
    EXPECT_EQ(title.fontSizeMin, 14);
    EXPECT_EQ(title.fontSizeMax, 36);
    EXPECT_FALSE(title.enableWordWrapping);
    EXPECT_EQ(title.overflowMode, Engine::TextLabel::OverflowMode::Ellipsis);
}

TEST_F(VizHeaderElementTest, HideKeepsTheTextsAndApplyWithoutLabelsOnlyShows) {
    header.Apply("Food by country", "Kenya", true);
    header.Hide();
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(header.title->text, "Food by country");
    EXPECT_EQ(header.caption->text, "Kenya");

    // This only detaches the labels from the header. They stay in the scene as children, which
    // lets the last check find "Title" by name and see that "Other" never reached it.
    header.title = nullptr;
    header.caption = nullptr;
    header.Apply("Other", "Texts", true);
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_EQ(object.FindChild("Title")->GetComponent<UiTextLabel>()->text, "Food by country");
}

TEST_F(VizHeaderElementTest, TheAuthoredSizeIsTheCanvassInPixelsAndAtLeastOne) {
    const struct {
        Engine::Vector2 canvas;
        float width;
        float height;
    } cases[] = {{{720, 110}, 720, 110}, {{1024, 96}, 1024, 96}, {{640, 0}, 640, 1}, {{0.5f, -20}, 1, 1}};
    for (const auto& c : cases) {
        header.canvas->SetSizeDelta(c.canvas);
        EXPECT_FLOAT_EQ(header.AuthoredWidth(), c.width) << c.canvas.x << " x " << c.canvas.y;
        EXPECT_FLOAT_EQ(header.AuthoredHeight(), c.height) << c.canvas.x << " x " << c.canvas.y;
    }
    // The canvas was last sized 0.5 x -20, so 720 x 110 here is the fallback used without a
    // canvas.
    header.canvas = nullptr;
    EXPECT_FLOAT_EQ(header.AuthoredWidth(), 720);
    EXPECT_FLOAT_EQ(header.AuthoredHeight(), 110);
}

}  // namespace
