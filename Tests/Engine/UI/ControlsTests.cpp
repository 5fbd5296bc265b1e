#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Toggle.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

using Engine::BaseEventData;
using Engine::Button;
using Engine::Color;
using Engine::ExecuteEvents;
using Engine::InputButton;
using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::ScrollRect;
using Engine::Selectable;
using Engine::Subscription;
using Engine::Toggle;
using Engine::Vector2;
using TestSupport::UiScene;

namespace {

class ControlsTest : public TestSupport::RuntimeFixture {
protected:
    // Has to stay above canvas: members are initialised in declaration order, and canvas is made
    // by calling ui.
    UiScene ui;
    SceneObject& canvas = ui.AddCanvas("Canvas", 2).GetSceneObject();

    PointerEventData Pointer(InputButton button = InputButton::Left) {
        // Tied to the fixture's event system, because that is where the tests look for the object
        // a press selected.
        PointerEventData data(&ui.eventSystem);
        data.button = button;
        return data;
    }
    // Execute addresses the given object alone and does not climb to its parents, so the control
    // under test must sit on that very object.
    template <typename Handler>
    void Send(SceneObject& object, InputButton button = InputButton::Left) {
        PointerEventData data = Pointer(button);
        ExecuteEvents::Execute<Handler>(&object, data);
    }
};

}  // namespace

TEST_F(ControlsTest, AButtonClicksOnALeftClickOrASubmitOnlyWhileInteractable) {
    Button& button = UiScene::AddImage(canvas, "Button", {0, 0}, {80, 40}).GetSceneObject().AddComponent<Button>();
    SceneObject& object = button.GetSceneObject();
    int clicks = 0;
    Subscription counted = button.onClick.Subscribe(button, [&] { ++clicks; });

    Send<Engine::IPointerClickHandler>(object);
    Send<Engine::IPointerClickHandler>(object, InputButton::Right);
    BaseEventData submit(&ui.eventSystem);
    ExecuteEvents::Execute<Engine::ISubmitHandler>(&object, submit);
    EXPECT_EQ(clicks, 2) << "left click and submit; the right button does nothing";

    // Each way of blocking is tried alone: interactable returns to true before the component is
    // disabled, so the last click can be refused only because of SetEnabled(false).
    button.interactable = false;
    Send<Engine::IPointerClickHandler>(object);
    ExecuteEvents::Execute<Engine::ISubmitHandler>(&object, submit);
    button.interactable = true;
    button.SetEnabled(false);
    Send<Engine::IPointerClickHandler>(object);
    EXPECT_EQ(clicks, 2) << "not interactable, or disabled";

    button.SetEnabled(true);
    int others = 0;
    // Subscribed before the counting listener, so that one reaching 1 shows the exception did not
    // end the round. The first listener is dropped before the click, which leaves just these two.
    Subscription failing = button.onClick.Subscribe([] { throw std::runtime_error("listener failed"); });
    Subscription other = button.onClick.Subscribe([&] { ++others; });
    counted.Unsubscribe();
    Send<Engine::IPointerClickHandler>(object);
    EXPECT_EQ(clicks, 2) << "a dropped subscription is a removed listener";
    EXPECT_EQ(others, 1) << "the listener after a failing one still runs";
    EXPECT_EQ(log.Exceptions().size(), 1u);
    // Clear removes the listeners although their Subscription objects are still in scope.
    button.onClick.Clear();
    Send<Engine::IPointerClickHandler>(object);
    EXPECT_EQ(others, 1);
}

TEST_F(ControlsTest, ASelectableRecordsTheTintOfItsStateAndIsSelectedByAPress) {
    Button& button = UiScene::AddImage(canvas, "Button", {0, 0}, {80, 40}).GetSceneObject().AddComponent<Button>();
    SceneObject& object = button.GetSceneObject();
    button.colors.highlightedColor = Color(0.9f, 0.9f, 0.9f);
    button.colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
    button.colors.selectedColor = Color(0.7f, 0.7f, 0.7f);
    button.colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    // Scales all four channels, alpha included, with no cap at 1: highlighted gives 0.9 * 2 = 1.8
    // with alpha 1 * 2 = 2, disabled gives 0.2 * 2 = 0.4 with alpha 0.5 * 2 = 1.
    button.colors.colorMultiplier = 2;
    const Color graphicColor = button.GetSceneObject().GetComponent<Engine::Image>()->color;
    using State = Selectable::SelectionState;

    EXPECT_EQ(button.CurrentSelectionState(), State::Normal);
    // The normal colour is not set above, so 2 in every channel means it starts as opaque white.
    EXPECT_EQ(button.TintColor(), Color(2, 2, 2, 2));
    Send<Engine::IPointerEnterHandler>(object);
    EXPECT_EQ(button.CurrentSelectionState(), State::Highlighted);
    EXPECT_EQ(button.TintColor(), Color(1.8f, 1.8f, 1.8f, 2));
    Send<Engine::IPointerDownHandler>(object, InputButton::Right);
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), nullptr) << "only the left button presses";
    // The pointer is still over the button, so Pressed wins over Highlighted. This press also
    // selects the object, but Selected shows only after the release and the exit below.
    Send<Engine::IPointerDownHandler>(object);
    EXPECT_EQ(button.CurrentSelectionState(), State::Pressed);
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), &object);
    Send<Engine::IPointerUpHandler>(object);
    Send<Engine::IPointerExitHandler>(object);
    EXPECT_EQ(button.CurrentSelectionState(), State::Selected);
    EXPECT_EQ(button.TintColor(), Color(1.4f, 1.4f, 1.4f, 2));
    button.interactable = false;
    EXPECT_EQ(button.CurrentSelectionState(), State::Disabled);
    EXPECT_EQ(button.TintColor(), Color(0.4f, 0.4f, 0.4f, 1));
    // The button is still not interactable here, so plain white shows that None bypasses both the
    // state's colour and the multiplier.
    button.transition = Selectable::Transition::None;
    EXPECT_EQ(button.TintColor(), Color::White);
    EXPECT_EQ(button.GetSceneObject().GetComponent<Engine::Image>()->color, graphicColor)
        << "the tint is recorded, the graphic's colour left alone";

    // A press on a control that is not interactable does not select it.
    ui.eventSystem.SetSelectedObject(nullptr);
    // interactable is still false from above. The selection left by the earlier press is cleared
    // first, or this check could not tell a refused press from an old selection.
    Send<Engine::IPointerDownHandler>(object);
    EXPECT_EQ(ui.eventSystem.CurrentSelectedObject(), nullptr);
}

// A button disabled while hovered and pressed comes back normal (its own OnDisable ends what a
// selectable's does), and one destroyed with its listeners subscribed takes its event along: the
// subscriptions it leaves are dropped safely, after the teardown or before it.
TEST_F(ControlsTest, AButtonDisabledOrDestroyedWhilePressedLeavesNothingBehind) {
    using State = Selectable::SelectionState;
    for (const bool unsubscribeFirst : {false, true}) {
        SCOPED_TRACE(unsubscribeFirst ? "unsubscribed first" : "destroyed first");
        Button& button = UiScene::AddImage(canvas, "Button", {0, 0}, {80, 40}).GetSceneObject().AddComponent<Button>();
        SceneObject& object = button.GetSceneObject();
        const Engine::Ref<Button> handle = button;
        int clicks = 0;
        Subscription counted = button.onClick.Subscribe(button, [&] { ++clicks; });
        Send<Engine::IPointerEnterHandler>(object);
        Send<Engine::IPointerDownHandler>(object);
        EXPECT_EQ(button.CurrentSelectionState(), State::Pressed);
        button.SetEnabled(false);
        button.SetEnabled(true);
        ui.eventSystem.SetSelectedObject(nullptr);
        EXPECT_EQ(button.CurrentSelectionState(), State::Normal);
        Send<Engine::IPointerClickHandler>(object);
        EXPECT_EQ(clicks, 1);

        Send<Engine::IPointerDownHandler>(object);
        if (unsubscribeFirst) counted.Unsubscribe();
        Engine::DestroyImmediate(&object);
        EXPECT_FALSE(Engine::IsAlive(handle));
        counted.Unsubscribe();
    }
}

TEST_F(ControlsTest, AToggleSetWithoutNotifyingRaisesNothing) {
    Toggle& toggle = UiScene::AddImage(canvas, "Toggle", {0, 0}, {40, 40}).GetSceneObject().AddComponent<Toggle>();
    std::vector<bool> changes;
    const Subscription watched = toggle.onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });

    // Leaves the toggle on, so the SetIsOn(true) that follows is no change. The three entries
    // expected at the end are SetIsOn(false), the click back to on and the submit back to off; the
    // last click is refused.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    toggle.SetIsOn(true);
    EXPECT_TRUE(changes.empty()) << "no change, no notice";
    toggle.SetIsOn(false);
    Send<Engine::IPointerClickHandler>(toggle.GetSceneObject());
    BaseEventData submit(&ui.eventSystem);
    ExecuteEvents::Execute<Engine::ISubmitHandler>(&toggle.GetSceneObject(), submit);
    toggle.interactable = false;
    Send<Engine::IPointerClickHandler>(toggle.GetSceneObject());
    EXPECT_EQ(changes, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(toggle.IsOn());
}

namespace {

// A 100 x 100 scroll view whose content, 100 x 300, hangs from the viewport's top edge.
struct ScrollView {
    // Each of these is built below the one before it, and references are initialised in
    // declaration order, so the order of the members matters.
    ScrollRect& scroll;
    RectTransform& viewport;
    RectTransform& content;
    SceneObject& row;

    explicit ScrollView(SceneObject& parent)
        : scroll(UiScene::AddImage(parent, "Scroll", {0, 0}, {100, 100}).GetSceneObject().AddComponent<ScrollRect>()),
          viewport(scroll.GetSceneObject().CreateChild("Viewport").AddComponent<RectTransform>()),
          content(viewport.GetSceneObject().CreateChild("Content").AddComponent<RectTransform>()),
          row(UiScene::AddImage(content.GetSceneObject(), "Row", {0, 0}, {100, 20}).GetSceneObject()) {
        // Anchored to the parent's corners with no extra size, the viewport takes the full 100 x
        // 100 of the scroll view.
        viewport.SetAnchors({0, 0}, {1, 1});
        viewport.SetSizeDelta({0, 0});
        content.SetAnchors({0, 1}, {1, 1});
        // With the pivot on the top edge, y = 0 is the top of the content, and a positive y lifts
        // it to uncover lower rows, up to 300 - 100 = 200.
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 300});
        content.SetAnchoredPosition({0, 0});
        scroll.viewport = &viewport;
        scroll.content = &content;
        scroll.scrollSensitivity = 24;
    }

    // The wheel turned over a row of the content.
    void Wheel(Vector2 delta) {
        PointerEventData data;
        data.scrollDelta = delta;
        // The row carries no scroll handler of its own, so the event climbs through Content and
        // Viewport to the ScrollRect.
        ExecuteEvents::ExecuteHierarchy<Engine::IScrollHandler>(&row, data);
    }
};

}  // namespace

TEST_F(ControlsTest, TheWheelScrollsTheContentWithinTheViewport) {
    ScrollView view(canvas);
    ScrollRect& scroll = view.scroll;
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1) << "the top";

    // One unit down moves the content 24 px, the sensitivity, and the position is 1 minus the
    // share of the 200 px of travel used: 1 - 24 / 200 = 0.88.
    view.Wheel({0, -1});
    EXPECT_FLOAT_EQ(view.content.GetAnchoredPosition().y, 24);
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1 - 24.0f / 200);
    view.Wheel({0, -100});
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 0) << "clamped at the bottom";
    EXPECT_FLOAT_EQ(view.content.GetAnchoredPosition().y, 200);
    view.Wheel({0, 100});
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1) << "clamped at the top";
    view.Wheel({0.5f, 0});
    EXPECT_FLOAT_EQ(view.content.GetAnchoredPosition().x, 0) << "the content is no wider than the viewport";

    scroll.horizontal = false;
    // The content is back at the top. With horizontal off, -2 outweighs 0.5 and is applied
    // vertically: 2 * 24 = 48 px down.
    view.Wheel({-2, 0.5f});
    EXPECT_FLOAT_EQ(view.content.GetAnchoredPosition().y, 48) << "a vertical-only view takes the wheel's larger axis";

    // The inverse mapping: (1 - 0.25) * 200 = 150. The -3 after it is clamped to 0, the bottom.
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(view.content.GetAnchoredPosition().y, 150);
    scroll.SetVerticalNormalizedPosition(-3);
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 0);

    scroll.movementType = ScrollRect::MovementType::Unrestricted;
    scroll.SetVerticalNormalizedPosition(1);
    // Starts from y = 0 and moves to -24, which the clamped mode would have pulled back to 0.
    view.Wheel({0, 1});
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1 + 24.0f / 200) << "unrestricted goes past the top";

    scroll.movementType = ScrollRect::MovementType::Clamped;
    // At 60 px against a 100 px viewport there is nothing to scroll. The wheel also brings back
    // the -24 offset left by the unrestricted step.
    view.content.SetSizeDelta({0, 60});
    view.Wheel({0, -1});
    EXPECT_FLOAT_EQ(view.content.GetAnchoredPosition().y, 0) << "content smaller than the viewport rests at the top";
    EXPECT_FLOAT_EQ(scroll.GetVerticalNormalizedPosition(), 1);

    scroll.SetEnabled(false);
    // The content is made tall again so that an enabled view would move to 24; staying at 0 is
    // then due to SetEnabled(false) alone.
    view.content.SetSizeDelta({0, 300});
    view.Wheel({0, -1});
    EXPECT_FLOAT_EQ(view.content.GetAnchoredPosition().y, 0) << "a disabled scroll view takes no wheel";
}
