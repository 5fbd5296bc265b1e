/*
 * Builds a dropdown with a small list template and checks how its list is cloned, filled, picked
 * from, refreshed and refused. A click opens a copy of the template holding one row per option; a
 * click inside a row climbs to that row's toggle, which sets the value and closes the list. A
 * closed or replaced list is out of use at once but destroyed only by the next Step, so the tests
 * watch it through a Ref. Before List() is used, the list must be open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/UiTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

using Engine::Dropdown;
using Engine::ExecuteEvents;
using Engine::InputButton;
using Engine::PointerEventData;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Subscription;
using Engine::Toggle;
using Engine::UiTextLabel;
using TestSupport::UiScene;
using Strings = std::vector<std::string>;

namespace {

// Opens and closes its list on every left click.
class TogglingDropdown : public Dropdown {
public:
    // Counts left clicks that reach the dropdown itself, which lets a test tell them from clicks
    // taken by an item.
    int clicks = 0;

    // Replaces the base handling entirely, so the button has to be filtered here; without the
    // check a right click would toggle the list too.
    void OnPointerClick(PointerEventData& data) override {
        if (data.button != InputButton::Left) return;
        ++clicks;
        if (IsExpanded()) Hide();
        else Show();
    }
};

// Stretches the label over its parent, so it covers the control or row it belongs to.
UiTextLabel& AddLabel(SceneObject& parent, const std::string& name) {
    UiTextLabel& label = parent.CreateChild(name).AddComponent<UiTextLabel>();
    label.GetRectTransform().SetAnchors({0, 0}, {1, 1});
    label.GetRectTransform().SetSizeDelta({0, 0});
    return label;
}

// A 160 x 30 dropdown with a caption "Value" and an inactive list template below it:
// Template (160 x 120) / Viewport / Content (30 high, from the top) / Item (toggle, 30 high) / Item Label.
template <typename Control = Dropdown>
Control& MakeDropdown(SceneObject& canvas) {
    SceneObject& object = UiScene::AddImage(canvas, "Choice", {0, 60}, {160, 30}).GetSceneObject();
    Control& dropdown = object.AddComponent<Control>();
    dropdown.captionText = &AddLabel(object, "Value");

    RectTransform& templ = object.CreateChild("Template").AddComponent<RectTransform>();
    // Anchored to the control's bottom edge with the pivot at its own top, the list hangs directly
    // below the dropdown at the control's width and 120 px high.
    templ.SetAnchors({0, 0}, {1, 0});
    templ.SetPivot({0.5f, 1});
    templ.SetSizeDelta({0, 120});
    templ.SetAnchoredPosition({0, 0});
    RectTransform& viewport = templ.GetSceneObject().CreateChild("Viewport").AddComponent<RectTransform>();
    viewport.SetAnchors({0, 0}, {1, 1});
    viewport.SetSizeDelta({0, 0});
    RectTransform& content = viewport.GetSceneObject().CreateChild("Content").AddComponent<RectTransform>();
    // Kept at the viewport's top, so extra height for more rows extends downwards.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 30});
    SceneObject& item = UiScene::AddImage(content.GetSceneObject(), "Item", {0, 0}, {0, 30}).GetSceneObject();
    // Spans the content's width while the 30 px height stays fixed, because the two vertical
    // anchors coincide.
    RectTransform::Of(item)->SetAnchors({0, 0.5f}, {1, 0.5f});
    item.AddComponent<Toggle>();
    dropdown.itemText = &AddLabel(item, "Item Label");
    // Hides the template itself; what the user gets to see is a clone of it. Tests that look
    // inside the template must therefore reach an inactive object.
    templ.GetSceneObject().SetActive(false);
    dropdown.templateRect = &templ;

    // Three options make the valid values 0 to 2, with 0 selected in a new dropdown.
    dropdown.AddOptions({"Apples", "Pears", "Plums"});
    return dropdown;
}

class DropdownTest : public TestSupport::RuntimeFixture {
protected:
    UiScene ui;
    SceneObject& canvas = ui.AddCanvas("Canvas", 2).GetSceneObject();

    // Starts at the given object and climbs to the first click handler, so a click on a row's
    // label counts as a click on the row.
    static void Click(SceneObject& object, InputButton button = InputButton::Left) {
        PointerEventData data;
        data.button = button;
        ExecuteEvents::ExecuteHierarchy<Engine::IPointerClickHandler>(&object, data);
    }
    // Lists inactive children too, which is why the hidden "Item" of a cloned list appears in the
    // result.
    static Strings ChildNames(const SceneObject& parent) {
        Strings names;
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i) names.push_back(parent.GetChild(i).GetName());
        return names;
    }
};

}  // namespace

TEST_F(DropdownTest, OpeningClonesOneItemPerOptionAndPickingOneSelectsItAndCloses) {
    Dropdown& dropdown = MakeDropdown(canvas);
    std::vector<int> changes;
    const Subscription watched = dropdown.onValueChanged.Subscribe([&](int value) { changes.push_back(value); });
    // Selects Pears without a notice, so changes is still empty when the list opens and later
    // holds just the pick.
    dropdown.SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown.captionText->text, "Pears");

    Click(dropdown.GetSceneObject());
    ASSERT_TRUE(dropdown.IsExpanded());
    // Bound while the list is open. The object outlives the closing click until Step, which is why
    // the Ref further down can still be made from it.
    SceneObject& list = *dropdown.List();
    EXPECT_EQ(list.GetName(), "Dropdown List");
    EXPECT_EQ(list.GetParent(), &dropdown.GetSceneObject());
    EXPECT_TRUE(list.IsActiveInHierarchy());
    SceneObject& content = *list.FindChild("Viewport/Content");
    EXPECT_EQ(ChildNames(content), (Strings{"Item", "Item 0: Apples", "Item 1: Pears", "Item 2: Plums"}));
    EXPECT_FALSE(content.GetChild(0).IsActiveSelf()) << "the cloned template's own item stays hidden";
    std::vector<float> tops;
    // Child 0 is the hidden original item, so row i shows option i - 1; i == 2 is therefore option
    // 1, Pears, the current value.
    for (std::size_t i = 1; i <= 3; ++i) {
        SceneObject& row = content.GetChild(i);
        EXPECT_TRUE(row.IsActiveInHierarchy());
        EXPECT_EQ(row.GetComponentInChildren<UiTextLabel>()->text, dropdown.Options()[i - 1]);
        EXPECT_EQ(row.GetComponent<Toggle>()->IsOn(), i == 2) << "the selected option's toggle is on";
        // Corner 1 is the top left one. The canvas maps 100 px to one world unit, so neighbouring
        // rows of 30 px lie 0.3 apart.
        tops.push_back(RectTransform::Of(row)->GetWorldCorners()[1].y);
    }
    EXPECT_NEAR(tops[0] - tops[1], 0.3f, 1e-4f) << "rows of 30 px stack down";
    EXPECT_NEAR(tops[1] - tops[2], 0.3f, 1e-4f);
    EXPECT_EQ(ChildNames(*dropdown.templateRect->GetSceneObject().FindChild("Viewport/Content")), Strings{"Item"})
        << "the template is left as it was";

    // The label has no click handler, so the click climbs to its row, "Item 2: Plums", and sets
    // the value to 2.
    Click(content.GetChild(3).GetComponentInChildren<UiTextLabel>()->GetSceneObject());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(dropdown.captionText->text, "Plums");
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_FALSE(dropdown.IsExpanded());
    // A Ref turns false once its object is destroyed, whereas the plain reference list must not be
    // touched after Step.
    const Engine::Ref<SceneObject> closed = &list;
    Step();
    EXPECT_FALSE(closed) << "the closed list is destroyed";

    // The list opens again with Plums already on. Clicking that row still closes it, but the value
    // stays 2 and no second notice is added.
    Click(dropdown.GetSceneObject());
    Click(dropdown.List()->FindChild("Viewport/Content")->GetChild(3));
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2}) << "picking the selected option changes nothing";
}

TEST_F(DropdownTest, TheValueIsClampedIntoTheOptions) {
    Dropdown& dropdown = MakeDropdown(canvas);
    std::vector<int> changes;
    const Subscription watched = dropdown.onValueChanged.Subscribe([&](int value) { changes.push_back(value); });
    struct Case {
        int set;
        bool notify;
        int value;
        const char* caption;
    };
    // The cases run in turn on one dropdown, each from the value the last one left. -5 becomes 0
    // silently, 99 becomes 2 with a notice, the repeated 99 is no change, and 1 gives the second
    // notice, hence {2, 1}.
    const Case cases[] = {
        {-5, false, 0, "Apples"}, {99, true, 2, "Plums"}, {99, true, 2, "Plums"}, {1, true, 1, "Pears"},
    };
    for (const Case& c : cases) {
        if (c.notify) dropdown.SetValue(c.set);
        else dropdown.SetValueWithoutNotify(c.set);
        EXPECT_EQ(dropdown.Value(), c.value) << c.set;
        EXPECT_EQ(dropdown.captionText->text, c.caption) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<int>{2, 1})) << "only real changes notify";
    dropdown.ClearOptions();
    EXPECT_EQ(dropdown.Value(), 0);
    EXPECT_EQ(dropdown.captionText->text, "");
    // With no options there is no valid index to clamp to, so the value rests at 0 and the caption
    // stays empty.
    dropdown.SetValue(3);
    EXPECT_EQ(dropdown.Value(), 0) << "without options";
}

TEST_F(DropdownTest, ItOpensOnlyWhenItCanShowItsList) {
    Dropdown& dropdown = MakeDropdown(canvas);
    dropdown.interactable = false;
    Click(dropdown.GetSceneObject());
    EXPECT_FALSE(dropdown.IsExpanded()) << "not interactable";
    dropdown.interactable = true;
    Click(dropdown.GetSceneObject(), InputButton::Right);
    EXPECT_FALSE(dropdown.IsExpanded()) << "the right button";

    // Removed at once and not at the next step, since Show on the next line must already find the
    // template without a toggle. Both clicks above were refused silently: the log check below
    // allows only the two warnings from Show.
    Engine::DestroyImmediate(dropdown.templateRect->GetSceneObject().FindDescendant("Item")->GetComponent<Toggle>());
    dropdown.Show();
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.templateRect = nullptr;
    dropdown.Show();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(log.Warnings(), (Strings{"The dropdown cannot open: its list template has no item toggle below it.",
                                       "The dropdown cannot open: it has no list template."}));
    EXPECT_EQ(dropdown.GetSceneObject().FindChild("Dropdown List"), nullptr);
}

TEST_F(DropdownTest, ASubclassDecidesWhatAClickDoes) {
    TogglingDropdown& dropdown = MakeDropdown<TogglingDropdown>(canvas);
    // Driven by a real pointer: a press and a release over the control, then over an item.
    Engine::PointerModule pointer;
    // Unlike Click above, this goes through the pointer module, so the object must really be found
    // under the pointer before it is clicked.
    const auto clickAt = [&](const SceneObject& object) { ui.ClickOn(pointer, object); };
    clickAt(dropdown.GetSceneObject());
    ASSERT_TRUE(dropdown.IsExpanded());
    clickAt(dropdown.GetSceneObject());
    EXPECT_FALSE(dropdown.IsExpanded()) << "the subclass closes it on a second click";
    EXPECT_EQ(dropdown.clicks, 2);

    // Lets the list closed by the second click be destroyed before the next one opens.
    Step();
    clickAt(dropdown.GetSceneObject());
    SceneObject& plums = *dropdown.List()->FindDescendant("Item 2: Plums");
    // The row takes this click before it can climb to the dropdown. Had it gone on, clicks would
    // be 4 and not 3.
    clickAt(plums);
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.clicks, 3) << "the item took that click";
}

TEST_F(DropdownTest, AnOpenListFollowsTheValueAndTheOptionsSetByCode) {
    Dropdown& dropdown = MakeDropdown(canvas);
    std::vector<int> changes;
    const Subscription watched = dropdown.onValueChanged.Subscribe([&](int value) { changes.push_back(value); });
    // Fetches the list anew on each call, because adding options replaces it. Starts at 1 to pass
    // over the hidden template item, and needs an open list, as List() is dereferenced.
    const auto rows = [&] {
        Strings shown;
        const SceneObject& content = *dropdown.List()->FindChild("Viewport/Content");
        for (std::size_t i = 1; i < content.GetChildCount(); ++i) {
            const SceneObject& row = content.GetChild(i);
            shown.push_back(row.GetName() + (row.GetComponent<Toggle>()->IsOn() ? " (on)" : ""));
        }
        return shown;
    };
    dropdown.Show();
    EXPECT_EQ(rows(), (Strings{"Item 0: Apples (on)", "Item 1: Pears", "Item 2: Plums"}));

    // Both setters move the mark in the open list without rebuilding it; only SetValue also
    // notifies.
    dropdown.SetValueWithoutNotify(2);
    EXPECT_EQ(rows(), (Strings{"Item 0: Apples", "Item 1: Pears", "Item 2: Plums (on)"}));
    dropdown.SetValue(1);
    EXPECT_EQ(rows(), (Strings{"Item 0: Apples", "Item 1: Pears (on)", "Item 2: Plums"}));
    EXPECT_EQ(changes, std::vector<int>{1});

    // Keeps watch on the current list, because AddOptions builds a new one in its place. The
    // selection, Pears, carries over to the new rows.
    const Engine::Ref<SceneObject> before = dropdown.List();
    dropdown.AddOptions({"Figs"});
    // Stops the test here if the list has closed, since rows() would otherwise dereference a null
    // list.
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(rows(), (Strings{"Item 0: Apples", "Item 1: Pears (on)", "Item 2: Plums", "Item 3: Figs"}));
    EXPECT_EQ(dropdown.List()->FindDescendant("Item 3: Figs")->GetComponentInChildren<UiTextLabel>()->text, "Figs");
    EXPECT_FALSE(before->IsActiveSelf()) << "the list it replaced is out of sight until it goes";
    Step();
    EXPECT_FALSE(before);

    // Picking an item of the new list still selects it and closes the list.
    Click(*dropdown.List()->FindDescendant("Item 3: Figs"));
    EXPECT_EQ(dropdown.Value(), 3);
    EXPECT_EQ(changes, (std::vector<int>{1, 3}));
    EXPECT_FALSE(dropdown.IsExpanded());

    dropdown.Show();
    // The open list stays up with no rows but the hidden item. Clearing also drops the selection
    // from 3, yet changes gains no entry.
    dropdown.ClearOptions();
    ASSERT_TRUE(dropdown.IsExpanded());
    EXPECT_EQ(rows(), Strings{});
    EXPECT_EQ(changes, (std::vector<int>{1, 3})) << "code changes never notify but through SetValue";
}

namespace {

// Removes the toggles or the labels below it as its copy wakes: a list template whose clone does not
// keep its shape. The original, marked, keeps its own.
class Reshaper : public Engine::Component {
public:
    // False removes the toggles, true the labels, the two parts each row needs.
    bool labels = false;
    // Transient so that the mark stays behind when the template is cloned: the copy starts with
    // false and Awake goes on to strip it.
    Engine::Transient<bool> original;

protected:
    void Awake() override {
        if (*original) return;
        if (labels) {
            // Destroyed at once, so the parts are already missing when the dropdown examines the
            // clone.
            for (Engine::TextLabel* label : GetComponentsInChildren<Engine::TextLabel>(true)) Engine::DestroyImmediate(label);
        } else {
            for (Toggle* toggle : GetComponentsInChildren<Toggle>(true)) Engine::DestroyImmediate(toggle);
        }
    }
};

}  // namespace

TEST_F(DropdownTest, ATemplateWhoseCloneDoesNotKeepItsShapeIsRefused) {
    // Each pass uses a dropdown of its own, which the last line destroys, so nothing of the first
    // template is left for the second.
    for (const bool labels : {false, true}) {
        SCOPED_TRACE(labels ? "labels removed" : "toggles removed");
        Dropdown& dropdown = MakeDropdown(canvas);
        SceneObject& templ = dropdown.templateRect->GetSceneObject();
        // Added while the template is inactive, so Awake waits for SetActive(true). Both fields
        // must be set before that; otherwise the reshaper would strip the template itself and not
        // its clone.
        auto& reshaper = templ.AddComponent<Reshaper>();
        reshaper.labels = labels;
        *reshaper.original = true;
        templ.SetActive(true);

        dropdown.Show();
        EXPECT_FALSE(dropdown.IsExpanded());
        EXPECT_EQ(dropdown.GetSceneObject().FindChild("Dropdown List"), nullptr) << "nothing of the clone is left";
        EXPECT_EQ(log.Warnings(), Strings{"The dropdown cannot open: its list template does not keep its shape when cloned."});
        // The next pass again expects exactly one warning, so this one must not remain.
        log.Clear();

        // Taking away only the reshaper shows that it caused the refusal and that the template
        // itself came through the failed attempt whole.
        Engine::DestroyImmediate(&reshaper);
        dropdown.Show();
        EXPECT_TRUE(dropdown.IsExpanded()) << "the same template without the reshaping opens";
        Engine::DestroyImmediate(&dropdown.GetSceneObject());
    }
}
