/*
 * Checks that a world-space label owns one renderer whose bounds follow the drawn text rather than
 * the container. The fixture builds a two-line label, and the tests change its pivot, alignment,
 * transform or text and read GetBounds again. Expected boxes are computed from TextMeasure widths
 * and line heights, so they hold whatever the default font's metrics are. No frame is stepped
 * between a change and the reading, so the bounds have to be current at once.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextMeasure.h"
#include "Engine/UI/TextRenderer.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Bounds;
using Engine::Font;
using Engine::SceneObject;
using Engine::TextLabel;
using Engine::TextMeasure;
using Engine::Vector2;
using Engine::Vector3;
using Engine::WorldTextLabel;

namespace {

class TextRendererTest : public TestSupport::RuntimeFixture {
protected:
    // Two lines at an em of one unit in a 20 x 4 container.
    TextRendererTest() {
        label.text = "Kenya<br>Uganda";
        label.fontSize = 10;
        label.GetRectTransform().SetSizeDelta({20, 4});
    }

    // Compares side by side, so a failure shows which edge is off; the tolerance takes up float
    // rounding in the measured widths.
    static void ExpectBox(const Bounds& bounds, Vector3 min, Vector3 max, const char* what) {
        constexpr float Tolerance = 1e-4f;
        const Vector3 low = bounds.Min(), high = bounds.Max();
        EXPECT_NEAR(low.x, min.x, Tolerance) << what;
        EXPECT_NEAR(low.y, min.y, Tolerance) << what;
        EXPECT_NEAR(low.z, min.z, Tolerance) << what;
        EXPECT_NEAR(high.x, max.x, Tolerance) << what;
        EXPECT_NEAR(high.y, max.y, Tolerance) << what;
        EXPECT_NEAR(high.z, max.z, Tolerance) << what;
    }

    // The box is as wide as the longer of the two lines. These members are initialised in
    // declaration order before the constructor body runs, and label needs object to exist first.
    const float wide = std::max(TextMeasure::LineWidth("Kenya", Font::Default(), 1),
                                TextMeasure::LineWidth("Uganda", Font::Default(), 1));
    const float line = TextMeasure::LineHeight(Font::Default(), 1);
    SceneObject& object = SceneObject::Create("Label");
    WorldTextLabel& label = object.AddComponent<WorldTextLabel>();
};

}  // namespace

TEST_F(TextRendererTest, A3DLabelIsOneRendererAmongTheOthersAndAUiLabelNone) {
    ASSERT_EQ(object.GetComponents<Engine::Renderer>().size(), 1u);
    EXPECT_NE(dynamic_cast<Engine::TextRenderer*>(object.GetComponent<Engine::Renderer>()), nullptr);
    EXPECT_EQ(object.GetComponent<Engine::TextRenderer>()->GetSharedMaterial(), nullptr)
        << "drawn in the label's colour, not a material's";

    const SceneObject& copy = Engine::Instantiate(object);
    EXPECT_EQ(copy.GetComponents<Engine::Renderer>().size(), 1u) << "a clone has its own, once";
    EXPECT_NE(copy.GetComponent<Engine::TextRenderer>(), nullptr);

    SceneObject& ui = SceneObject::Create("UI label");
    ui.AddComponent<Engine::UiTextLabel>();
    EXPECT_EQ(ui.GetComponent<Engine::Renderer>(), nullptr) << "its canvas draws it";
}

TEST_F(TextRendererTest, TheBoundsAreTheDrawnLinesWhereverTheyStand) {
    const Engine::Renderer& renderer = *object.GetComponent<Engine::Renderer>();
    ExpectBox(renderer.GetBounds(), {-10, 2 - 2 * line, 0}, {-10 + wide, 2, 0}, "top left of a centred container");

    // Pivot (0, 1) puts the origin at the container's top left: x now runs from 0 to 20 and y from
    // -4 to 0, so top-left text starts at the origin.
    label.GetRectTransform().SetPivot({0, 1});
    ExpectBox(renderer.GetBounds(), {0, -2 * line, 0}, {wide, 0, 0}, "after the pivot moved");

    label.horizontalAlignment = TextLabel::HorizontalAlignment::Center;
    label.verticalAlignment = TextLabel::VerticalAlignment::Middle;
    // The container's centre is (10, -2), and two lines reach one line height above and below it.
    ExpectBox(renderer.GetBounds(), {10 - wide / 2, -2 - line, 0}, {10 + wide / 2, -2 + line, 0}, "centred");

    object.GetTransform().SetPosition({5, 1, -3});
    // Scale applies before the move: the centre is x = 5 + 2 * 10 = 25 and y = 1 + 0.5 * -2 = 0,
    // the half width 2 * wide / 2 = wide and the half height line / 2.
    object.GetTransform().SetLocalScale({2, 0.5f, 1});
    object.SetActive(false);
    ExpectBox(renderer.GetBounds(), {5 + 20 - wide, 1 - 1 - line / 2, -3}, {5 + 20 + wide, 1 - 1 + line / 2, -3},
              "placed, scaled and inactive");
}

TEST_F(TextRendererTest, AnEmptyTextIsAnEmptyBoxWhereTheLabelStands) {
    object.GetTransform().SetPosition({5, 1, -3});
    // A lone break draws nothing, so it must give the same zero-size box as no text, not one that
    // is some line heights tall.
    for (const char* text : {"", "<br>"}) {
        label.text = text;
        const Bounds bounds = object.GetComponent<Engine::Renderer>()->GetBounds();
        EXPECT_EQ(bounds.center, Vector3(5, 1, -3)) << '"' << text << '"';
        EXPECT_EQ(bounds.Size(), Vector3::Zero) << '"' << text << '"';
    }
}
