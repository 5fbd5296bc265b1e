/*
 * Feeds reports into the input driver, steps a frame and reads the keyboard and mouse that the
 * game would see. Reports are gathered between frames and become visible together at the next
 * step, so everything running within one frame reads the same state. The tests cover presses and
 * releases shorter than a frame, movement and scrolling summed over a frame, and devices that
 * appear and go away. Each expectation depends on a Step after the reports.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/InputDriver.h"
#include "Engine/Input/Keyboard.h"
#include "Engine/Input/Mouse.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::ButtonState;
using Engine::InputDriver;
using Engine::Key;
using Engine::Keyboard;
using Engine::Mouse;
using Engine::MouseButton;
using Engine::Vector2;

namespace {

class DeviceSnapshotTest : public TestSupport::RuntimeFixture {};

// Runs `act` in its Update, in the execution order given.
template <int Order>
class Actor : public Engine::Component {
public:
    // The order is part of the type, so each order used in a test is a class of its own.
    static constexpr int ExecutionOrder = Order;
    // May be left empty, in which case the update does nothing.
    std::function<void()> act;

protected:
    void Update() override {
        if (act) act();
    }
};

// Packs the three readings of a button into one value, so that a single comparison checks them and
// a failure prints them together.
struct Seen {
    bool held, down, up;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// Stands in the same namespace as the type, where the test library finds it when it prints a
// failed comparison.
std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{held " << seen.held << ", down " << seen.down << ", up " << seen.up << "}";
}

Seen Of(const ButtonState& state) {
    return {state.IsPressed(), state.WasPressedThisFrame(), state.WasReleasedThisFrame()};
}

}  // namespace

TEST_F(DeviceSnapshotTest, KeysAndButtonsReadTheReportsSinceTheFrameBefore) {
    InputDriver::SetKeyboardPresent(true);
    InputDriver::SetMousePresent(true);
    struct Frame {
        const char* what;
        std::vector<bool> reports;  // downs and ups reported before the frame, in order
        Seen expected;
    };
    // The frames run in this order and carry the held state along. A press and release between two
    // frames gives held false but down and up both true, so a short tap is not lost, while a
    // repeated press of a held key gives no second down.
    const std::vector<Frame> frames = {
        {"press", {true}, {true, true, false}},
        {"still held", {}, {true, false, false}},
        {"a repeated press while held", {true}, {true, false, false}},
        {"release", {false}, {false, false, true}},
        {"nothing", {}, {false, false, false}},
        {"pressed and released within one frame", {true, false}, {false, true, true}},
        {"the frame after", {}, {false, false, false}},
        {"pressed, released and pressed again", {true, false, true}, {true, true, true}},
    };
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.what);
        // The key and the mouse button get identical reports, so one table of expectations serves
        // both devices.
        for (bool down : frame.reports) {
            InputDriver::SetKey(Key::W, down);
            InputDriver::SetMouseButton(MouseButton::Left, down);
        }
        Step();
        EXPECT_EQ(Of(Keyboard::Current()->GetKey(Key::W)), frame.expected);
        EXPECT_EQ(Of(Mouse::Current()->LeftButton()), frame.expected);
        // Controls without reports must stay untouched by those of their neighbours.
        EXPECT_EQ(Of(Mouse::Current()->RightButton()), (Seen{false, false, false}));
        EXPECT_FALSE(Keyboard::Current()->IsPressed(Key::S));
    }
    EXPECT_FALSE(Keyboard::Current()->IsPressed(Key::None));
    // None stands for no key at all, so even an explicit report of it must not show up as a press.
    InputDriver::SetKey(Key::None, true);
    Step();
    EXPECT_FALSE(Keyboard::Current()->WasPressedThisFrame(Key::None));
}

TEST_F(DeviceSnapshotTest, EveryComponentOfAFrameSeesTheSameState) {
    InputDriver::SetKeyboardPresent(true);
    std::vector<std::string> seen;
    // The lower order runs first in each frame, so Early makes its report before Late reads.
    auto& early = Engine::SceneObject::Create("Early").AddComponent<Actor<-10>>();
    auto& late = Engine::SceneObject::Create("Late").AddComponent<Actor<10>>();
    early.act = [&] {
        seen.push_back(Keyboard::Current()->IsPressed(Key::Tab) ? "early: held" : "early: up");
        // Reports the opposite of what it has just read. Late must still read the old state in the
        // same frame, and the change shows from the next frame on.
        InputDriver::SetKey(Key::Tab, !Keyboard::Current()->IsPressed(Key::Tab));
    };
    late.act = [&] { seen.push_back(Keyboard::Current()->IsPressed(Key::Tab) ? "late: held" : "late: up"); };

    Step(3);
    // Three frames with two readings each: the pairs agree within a frame and alternate between
    // frames.
    EXPECT_EQ(seen, (std::vector<std::string>{"early: up", "late: up", "early: held", "late: held", "early: up",
                                              "late: up"}));
}

TEST_F(DeviceSnapshotTest, MousePositionDeltaAndScroll) {
    EXPECT_EQ(Mouse::Current(), nullptr);
    InputDriver::SetMousePresent(true);
    // The position is accepted before the mouse becomes visible, and the first snapshot takes it
    // as its starting point, so it does not count as movement.
    InputDriver::SetMousePosition({100, 50});
    EXPECT_EQ(Mouse::Current(), nullptr) << "present from the next snapshot on";
    Step();
    ASSERT_NE(Mouse::Current(), nullptr);
    EXPECT_EQ(Mouse::Current()->Position(), Vector2(100, 50));
    EXPECT_EQ(Mouse::Current()->Delta(), Vector2::Zero) << "no movement in the first frame";

    // Of several positions the last one counts, and the delta spans the whole frame: (130, 20)
    // less (100, 50) is (30, -30).
    InputDriver::SetMousePosition({110, 40});
    InputDriver::SetMousePosition({130, 20});
    // Scroll reports add up instead of replacing each other: 120 + 120 = 240.
    InputDriver::AddMouseScroll({0, 120});
    InputDriver::AddMouseScroll({0, 120});
    // A report with a NaN or infinite part is dropped as a whole, otherwise it would spoil the
    // position, the delta and the scroll sum.
    InputDriver::SetMousePosition({std::numeric_limits<float>::quiet_NaN(), 0});
    InputDriver::AddMouseScroll({std::numeric_limits<float>::infinity(), 0});
    Step();
    EXPECT_EQ(Mouse::Current()->Position(), Vector2(130, 20));
    EXPECT_EQ(Mouse::Current()->Delta(), Vector2(30, -30));
    EXPECT_EQ(Mouse::Current()->Scroll(), Vector2(0, 240));

    Step();
    EXPECT_EQ(Mouse::Current()->Delta(), Vector2::Zero);
    EXPECT_EQ(Mouse::Current()->Scroll(), Vector2::Zero) << "the wheel belongs to one frame";
}

TEST_F(DeviceSnapshotTest, ADeviceThatGoesAwayDropsReportsAndForgetsWhatWasHeld) {
    // Reported before the devices are present, so these must not turn up as presses once they are.
    InputDriver::SetKey(Key::A, true);
    InputDriver::SetMouseButton(MouseButton::Left, true);
    InputDriver::SetKeyboardPresent(true);
    InputDriver::SetMousePresent(true);
    Step();
    EXPECT_FALSE(Keyboard::Current()->IsPressed(Key::A)) << "reported while absent";
    EXPECT_FALSE(Mouse::Current()->LeftButton().IsPressed()) << "reported while absent";

    InputDriver::SetKey(Key::A, true);
    InputDriver::SetMouseButton(MouseButton::Left, true);
    InputDriver::SetMousePosition({5, 5});
    Step();
    EXPECT_TRUE(Keyboard::Current()->IsPressed(Key::A));

    // Both devices go away with a key and a button still held, and no release is ever reported.
    InputDriver::SetKeyboardPresent(false);
    InputDriver::SetMousePresent(false);
    Step();
    EXPECT_EQ(Keyboard::Current(), nullptr);
    EXPECT_EQ(Mouse::Current(), nullptr);

    InputDriver::SetKeyboardPresent(true);
    InputDriver::SetMousePresent(true);
    Step();
    // On return the key is neither held nor released in this frame; what was held is forgotten
    // without an up.
    EXPECT_EQ(Of(Keyboard::Current()->GetKey(Key::A)), (Seen{false, false, false}));
    EXPECT_EQ(Of(Mouse::Current()->LeftButton()), (Seen{false, false, false}));
    EXPECT_EQ(Mouse::Current()->Delta(), Vector2::Zero) << "no jump from the position before it went away";
}
