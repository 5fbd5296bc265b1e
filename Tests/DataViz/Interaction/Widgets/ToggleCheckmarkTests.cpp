#include <gtest/gtest.h>

#include "DataViz/Interaction/Widgets/ToggleCheckmark.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Toggle.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::Interaction::ToggleCheckmark;
using Engine::SceneObject;

class ToggleCheckmarkTest : public TestSupport::RuntimeFixture {};

TEST_F(ToggleCheckmarkTest, TheCheckFollowsTheToggleAlsoWhenItChangesWithoutNotice) {
    SceneObject& row = SceneObject::Create("Row");
    auto& toggle = row.AddComponent<Engine::Toggle>();
    SceneObject& check = row.CreateChild("Check");
    auto& mark = row.AddComponent<ToggleCheckmark>();
    mark.toggle = toggle;
    mark.checkmark = check;
    Step();
    EXPECT_FALSE(check.IsActiveSelf()) << "off: no check";

    toggle.SetIsOn(true);
    Step();
    EXPECT_TRUE(check.IsActiveSelf());
    toggle.SetIsOnWithoutNotify(false);  // a menu showing a stored state
    Step();
    EXPECT_FALSE(check.IsActiveSelf());

    // Shown again after the toggle changed while the row was hidden.
    row.SetActive(false);
    toggle.SetIsOnWithoutNotify(true);
    row.SetActive(true);
    EXPECT_TRUE(check.IsActiveSelf()) << "matched as soon as it is enabled";

    Engine::Destroy(&toggle);
    Step();
    EXPECT_TRUE(check.IsActiveSelf()) << "without its toggle the mark is left as it is";
}

}  // namespace
