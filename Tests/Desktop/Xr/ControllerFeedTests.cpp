#include <gtest/gtest.h>

#include <string>

#include "Desktop/Xr/ControllerFeed.h"
#include "Engine/Input/InputAction.h"
#include "Engine/XR/Hand.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Desktop::Xr::ControllerActions;
using Desktop::Xr::ControllerFeed;
using Engine::Handedness;

class ControllerFeedTest : public TestSupport::RuntimeFixture {
protected:
    ControllerFeedTest() {
        Engine::SceneObject& hand = Engine::SceneObject::Create("RightHand");
        hand.AddComponent<Engine::Hand>().handedness = Handedness::Right;
        pointer = &hand.AddComponent<Engine::HandPointer>();
    }

    // How often the right hand's control was performed over frames fed with these hands.
    int Count(const std::string& path, const std::vector<ControllerActions::Hand>& frames) {
        Engine::InputAction action("Listen", {path});
        action.Enable();
        int count = 0;
        const Engine::Subscription counting =
            action.Performed().Subscribe([&](const Engine::InputActionContext&) { ++count; });
        for (const ControllerActions::Hand& right : frames) {
            feed.Feed({ControllerActions::Hand{}, right});
            Step();
        }
        return count;
    }

    static ControllerActions::Hand Stick(float x, float y) {
        ControllerActions::Hand hand;
        hand.thumbstick = {x, y};
        return hand;
    }

    ControllerFeed feed;
    Engine::HandPointer* pointer = nullptr;
};

TEST_F(ControllerFeedTest, TheStickPressesEachWayOncePastThreeQuartersAndAgainOnceBackUnderAHalf) {
    // Resting at 0.6 holds the press; under 0.5 lets it go.
    using Direction = ControllerFeed::Direction;
    const auto path = [](Direction direction) { return ControllerFeed::StickPath(Handedness::Right, direction); };
    EXPECT_EQ(Count(path(Direction::Up), {Stick(0, 0.7f), Stick(0, 0.8f), Stick(0, 0.6f), Stick(0, 0.9f),
                                          Stick(0, 0.4f), Stick(0, 0.8f)}),
              2);
    EXPECT_EQ(Count(path(Direction::Left), {Stick(-0.8f, 0), Stick(0.8f, 0)}), 1);
    EXPECT_EQ(Count(path(Direction::Right), {Stick(-0.8f, 0), Stick(0.8f, 0)}), 1);
    EXPECT_EQ(Count(path(Direction::Down), {Stick(0, -1), Stick(0, 0), Stick(0, -1)}), 2);
}

TEST_F(ControllerFeedTest, AButtonHeldPerformsOnceAndReleaseLetsTheTriggerGo) {
    ControllerActions::Hand held;
    held.primary = true;
    held.select = true;
    const std::string primary = Engine::XRDriver::ControlPathOf(Handedness::Right, Engine::XRButton::Primary);
    EXPECT_EQ(Count(primary, {held, held, held}), 1);
    EXPECT_TRUE(pointer->SelectButton().IsPressed());
    feed.Release();
    Step();
    EXPECT_FALSE(pointer->SelectButton().IsPressed());
    EXPECT_EQ(Count(primary, {held}), 1) << "after a release, a held button presses afresh";
}

}  // namespace
