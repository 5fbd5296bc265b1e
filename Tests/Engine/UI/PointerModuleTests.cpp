#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/PointerModule.h"
#include "Tests/Support/EventProbe.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

using Engine::PointerModule;
using Engine::SceneObject;
using Engine::Vector2;
using TestSupport::EventProbe;
using TestSupport::TakeProbeJournal;
using TestSupport::UiScene;
using Strings = std::vector<std::string>;

namespace {

// Canvas / Panel (probe) / Button (probe) / Label (image only), and a Target image (probe) to the
// right; a pointer driven frame by frame.
class PointerModuleTest : public TestSupport::RuntimeFixture {
protected:
    // Members initialise in the order they are declared: an image needs its parent to exist, and
    // the screen points need the images, so this order must stay.
    UiScene ui;
    SceneObject& canvas = ui.AddCanvas("Canvas", 2).GetSceneObject();
    SceneObject& panel = UiScene::AddImage(canvas, "Panel", {-100, 0}, {150, 150}).GetSceneObject();
    SceneObject& button = UiScene::AddImage(panel, "Button", {0, 0}, {60, 60}).GetSceneObject();
    SceneObject& label = UiScene::AddImage(button, "Label", {0, 0}, {40, 20}).GetSceneObject();
    SceneObject& target = UiScene::AddImage(canvas, "Target", {120, 0}, {60, 60}).GetSceneObject();
    // The label covers the middle of the button and has no probe, so events here reach the button
    // and the panel from a child beneath the pointer.
    Vector2 overButton = ui.ScreenPointOf(label);
    Vector2 overTarget = ui.ScreenPointOf(target);
    Vector2 overNothing = ui.ScreenPoint({0, 0.9f, 2});
    PointerModule pointer;

    PointerModuleTest() {
        for (SceneObject* object : {&panel, &button, &target}) object->AddComponent<EventProbe>();
    }

    struct Move {
        Vector2 position;
        bool press = false;
        bool release = false;
    };
    Strings Run(const Move& move) {
        PointerModule::Frame frame;
        frame.position = move.position;
        frame.pressed = move.press;
        frame.released = move.release;
        pointer.Process(ui.eventSystem, frame);
        return TakeProbeJournal();
    }
    void RunAll(const std::vector<std::pair<Move, Strings>>& steps) {
        for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(Run(steps[i].first), steps[i].second) << "step " << i;
    }
};

const Vector2 Right(float pixels) { return {pixels, 0}; }

}  // namespace

TEST_F(PointerModuleTest, APressAndReleaseWithinTheDragThresholdIsAClick) {
    // A press that has moved 9.9 pixels still clicks, while 10 pixels begin a drag in the next
    // test. Press and release in one frame give the whole sequence, down before up.
    RunAll({
        {{overButton}, {"Button.Enter", "Panel.Enter"}},
        {{overButton, true}, {"Button.Down", "Button.PotentialDrag"}},
        {{overButton + Right(9.9f)}, {}},
        {{overButton + Right(9.9f), false, true}, {"Button.Up", "Button.Click"}},
        {{overButton, true, true}, {"Button.Down", "Button.PotentialDrag", "Button.Up", "Button.Click"}},
        {{overNothing}, {"Button.Exit", "Panel.Exit"}},
        {{overNothing, true, true}, {}},
    });
    EXPECT_EQ(pointer.Data().pointerPress, nullptr);
}

TEST_F(PointerModuleTest, MovingPastTheDragThresholdTurnsThePressIntoADragAndADrop) {
    // The frame that crosses the threshold sends BeginDrag without Drag; Drag starts with the next
    // frame. Over the target, hover changes come before Drag, and the release sends Drop to the
    // object under the pointer between Up and EndDrag, with no Click.
    RunAll({
        {{overButton, true}, {"Button.Enter", "Panel.Enter", "Button.Down", "Button.PotentialDrag"}},
        {{overButton + Right(10)}, {"Button.BeginDrag"}},
        {{overButton + Right(12)}, {"Button.Drag"}},
        {{overTarget}, {"Button.Exit", "Panel.Exit", "Target.Enter", "Button.Drag"}},
        {{overTarget, false, true}, {"Button.Up", "Target.Drop", "Button.EndDrag"}},
        {{overNothing}, {"Target.Exit"}},
    });
    // Back over the button that began it, a drag is still no click.
    RunAll({
        {{overButton, true}, {"Button.Enter", "Panel.Enter", "Button.Down", "Button.PotentialDrag"}},
        {{overButton + Right(15)}, {"Button.BeginDrag"}},
        {{overButton, false, true}, {"Button.Up", "Button.Drop", "Button.EndDrag"}},
    });
    // The threshold is taken from the event system, so 15 pixels, a drag a moment ago, now stay a
    // click. The button is still hovered from the table before, hence no Enter.
    ui.eventSystem.pixelDragThreshold = 40;
    RunAll({
        {{overButton, true}, {"Button.Down", "Button.PotentialDrag"}},
        {{overButton + Right(15)}, {}},
        {{overButton + Right(15), false, true}, {"Button.Up", "Button.Click"}},
    });
}

TEST_F(PointerModuleTest, AClickNeedsTheReleaseOverThePressedHandler) {
    Engine::Button& first = UiScene::AddImage(canvas, "First", {100, 60}, {40, 40}).GetSceneObject().AddComponent<Engine::Button>();
    Engine::Button& second = UiScene::AddImage(canvas, "Second", {100, -60}, {40, 40}).GetSceneObject().AddComponent<Engine::Button>();
    int clicks = 0;
    const auto one = first.onClick.Subscribe([&] { ++clicks; });
    const auto two = second.onClick.Subscribe([&] { ++clicks; });
    // The press is held by the first button, so letting go over the second clicks neither of them.
    Run({ui.ScreenPointOf(first.GetSceneObject()), true});
    EXPECT_EQ(pointer.Data().pointerPress, &first.GetSceneObject());
    EXPECT_EQ(pointer.Data().pointerDrag, nullptr) << "a button does not drag";
    Run({ui.ScreenPointOf(second.GetSceneObject()), false, true});
    EXPECT_EQ(clicks, 0);
    // Both buttons share one counter, so exactly 1 here means that the earlier release added
    // nothing.
    Run({ui.ScreenPointOf(second.GetSceneObject()), true, true});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerModuleTest, ReleasingThePointerEndsHoverPressAndDrag) {
    Run({overButton, true});
    // Twenty pixels are past the default threshold, so a press and a drag are both under way when
    // the pointer is released.
    Run({overButton + Right(20)});
    TakeProbeJournal();
    pointer.Release();
    // Hover ends first, then the press, then the drag. Neither Click nor Drop is sent, as nothing
    // was completed.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Button.Exit", "Panel.Exit", "Button.Up", "Button.EndDrag"}));
    EXPECT_FALSE(pointer.Data().dragging);
    EXPECT_EQ(Run({overButton + Right(20), false, true}), (Strings{"Button.Enter", "Panel.Enter"}))
        << "a release after that is no click";
}

TEST_F(PointerModuleTest, HandlersThatDestroyWhatThePointerHoldsDoNotBreakTheSequence) {
    // The handler destroys the button while its own press is being delivered, so the module has to
    // check the object again before the next event.
    button.GetComponent<EventProbe>()->react = [this](EventProbe&, const std::string& event) {
        if (event == "Down") Engine::DestroyImmediate(&button);
    };
    EXPECT_EQ(Run({overButton, true}), (Strings{"Button.Enter", "Panel.Enter", "Button.Down"}))
        << "a button on its way out takes no potential drag";
    Step();
    EXPECT_EQ(Run({overButton, false, true}), Strings{}) << "the pressed object is gone; the panel is still hovered";
    EXPECT_EQ(Run({overNothing}), Strings{"Panel.Exit"});

    // This handler takes away the whole canvas, the target included, in the middle of the hover
    // change. The press and release of that same frame then find nobody to receive them, and the
    // next frame has no Exit to send.
    target.GetComponent<EventProbe>()->react = [this](EventProbe&, const std::string& event) {
        if (event == "Enter") Engine::DestroyImmediate(&canvas);
    };
    EXPECT_EQ(Run({overTarget, true, true}), Strings{"Target.Enter"});
    Step();
    EXPECT_EQ(Run({overTarget}), Strings{});
}

TEST_F(PointerModuleTest, AChosenHitStandsForTheNearestAndTheWheelTellsWhetherAHandlerTookIt) {
    // Over the label the hits are Label, Button and Panel, nearest first by depth: choose the deepest
    // in the list instead.
    const auto last = [](const std::vector<Engine::RaycastResult>& hits) {
        return hits.empty() ? nullptr : &hits.back();
    };
    PointerModule::Frame frame;
    frame.position = overButton;
    frame.choose = last;
    frame.scroll = {0, 1};
    EXPECT_TRUE(pointer.Process(ui.eventSystem, frame));
    EXPECT_EQ(pointer.Data().pointerCurrentRaycast.object, &panel);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Panel.Enter", "Panel.Scroll"}));

    frame.choose = [](const std::vector<Engine::RaycastResult>&) { return nullptr; };
    EXPECT_FALSE(pointer.Process(ui.eventSystem, frame)) << "nothing chosen, nothing scrolled";
    EXPECT_EQ(TakeProbeJournal(), Strings{"Panel.Exit"});
    frame.choose = nullptr;
    frame.position = ui.ScreenPointOf(UiScene::AddImage(canvas, "Bare", {0, -80}, {30, 30}).GetSceneObject());
    EXPECT_FALSE(pointer.Process(ui.eventSystem, frame)) << "a hit without a scroll handler above it";
    EXPECT_EQ(pointer.Data().pointerCurrentRaycast.object->GetName(), "Bare") << "unset: the nearest";
}
