#include <gtest/gtest.h>

#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Visualization::Elements::DrilldownModeElement;
using Engine::SceneObject;

class DrilldownModeElementTest : public TestSupport::RuntimeFixture {
protected:
    // Members initialise in declaration order, so object must stay above bar, which is added to
    // it.
    SceneObject& object = SceneObject::Create("DrilldownModeBar");
    DrilldownModeElement& bar = object.AddComponent<DrilldownModeElement>();
};

TEST_F(DrilldownModeElementTest, WithoutACanvasTheDefaultsServe) {
    EXPECT_FLOAT_EQ(bar.AuthoredWidth(), 560);
    EXPECT_FLOAT_EQ(bar.AuthoredHeight(), 56);
    EXPECT_EQ(bar.CanvasComponent(), nullptr);
    EXPECT_EQ(bar.Dropdown(), nullptr);
}

TEST_F(DrilldownModeElementTest, ItReportsItsCanvasAndDropdownAndShowsAndHidesItself) {
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    bar.canvas = &canvas.GetRectTransform();
    // The zero height shows the lower bound: the width comes back as 480 unchanged, while the
    // height is raised to 1.
    bar.canvas->SetSizeDelta({480, 0});
    auto& dropdown = object.CreateChild("Mode").AddComponent<DataViz::Interaction::WorldSpaceDropdown>();
    bar.dropdown = &dropdown;
    log.Clear();

    EXPECT_FLOAT_EQ(bar.AuthoredWidth(), 480);
    EXPECT_FLOAT_EQ(bar.AuthoredHeight(), 1);
    EXPECT_EQ(bar.CanvasComponent(), &canvas);
    EXPECT_EQ(bar.Dropdown(), &dropdown);

    bar.Hide();
    EXPECT_FALSE(object.IsActiveSelf());
    bar.Show();
    EXPECT_TRUE(object.IsActiveSelf());
}

}  // namespace
