#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/SceneScripts/DynamicEnvironmentChanger.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::SceneObject;

namespace {

// Two groups of ten trees, one shown by share, one hidden by share.
class DynamicEnvironmentChangerTest : public TestSupport::RuntimeFixture {
protected:
    DynamicEnvironmentChangerTest() {
        changer.enableGroups = {Group("Grown")};
        changer.disableGroups = {Group("Felled")};
    }

    SceneObjectGroup Group(const std::string& name) {
        SceneObjectGroup group;
        for (int i = 0; i < 10; ++i) group.objects.emplace_back(&SceneObject::Create(name + std::to_string(i)));
        return group;
    }
    static int Shown(const SceneObjectGroup& group) {
        int shown = 0;
        for (const auto& object : group.objects) shown += object && object->IsActiveSelf() ? 1 : 0;
        return shown;
    }
    // Whether the shown objects are the first ones (enable) or the last ones (disable).
    static bool ShownInOrder(const SceneObjectGroup& group, bool first) {
        const int shown = Shown(group);
        for (int i = 0; i < 10; ++i)
            if (group.objects[i]->IsActiveSelf() != (first ? i < shown : i >= 10 - shown)) return false;
        return true;
    }

    DynamicEnvironmentChanger& changer = SceneObject::Create("Changer").AddComponent<DynamicEnvironmentChanger>();
};

}  // namespace

TEST_F(DynamicEnvironmentChangerTest, APercentageShowsTheFirstShareOfAnEnableGroupAndHidesItOfADisableGroup) {
    struct Case {
        float percentage;
        float stored;
        int grown;
    };
    const Case cases[] = {
        {25, 25, 2},    // 2.5: a half goes to the even neighbour
        {35, 35, 4},    // 3.5
        {0, 0, 0},      {100, 100, 10}, {150, 100, 10}, {-20, 0, 0}, {44, 44, 4}, {46, 46, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percentage);
        changer.SetPercentage(c.percentage);
        EXPECT_EQ(changer.Percentage(), c.stored);
        EXPECT_EQ(Shown(changer.enableGroups[0]), c.grown);
        EXPECT_EQ(Shown(changer.disableGroups[0]), 10 - c.grown);
        EXPECT_TRUE(ShownInOrder(changer.enableGroups[0], true));
        EXPECT_TRUE(ShownInOrder(changer.disableGroups[0], false));
    }
}

TEST_F(DynamicEnvironmentChangerTest, ItAppliesBeforeItsFirstFrameAndOnValidationAndSkipsEmptyEntries) {
    changer.percentage = 50;
    changer.enableGroups[0].objects[1].Reset();
    changer.enableGroups.push_back({});
    Step();
    EXPECT_EQ(Shown(changer.enableGroups[0]), 4) << "five of the first ten, one of them gone";
    EXPECT_EQ(Shown(changer.disableGroups[0]), 5);

    changer.percentage = 10;
    changer.Validate();
    EXPECT_EQ(Shown(changer.disableGroups[0]), 9);
}
