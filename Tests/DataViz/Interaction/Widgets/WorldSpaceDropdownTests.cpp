#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Interaction/Widgets/WorldSpaceDropdownWidget.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/ExecuteEvents.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/UI/UiTextLabel.h"
#include "DataViz/Scenes/DropdownListTemplate.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

namespace {

using DataViz::Interaction::WorldSpaceDropdown;
using DataViz::Interaction::WorldSpaceDropdownWidget;
using Engine::InputButton;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::UiTextLabel;
using Engine::Vector2;
using DataViz::Scenes::DropdownListTemplate;
using TestSupport::UiScene;
using Options = std::vector<WorldSpaceDropdown::Option>;
using Strings = std::vector<std::string>;

// The shared list template, its row carrying a layout element (which the dropdown removes).
RectTransform& MakeListTemplate(SceneObject& parent,
                                DropdownListTemplate::ItemLabel label = DropdownListTemplate::ItemLabel::With) {
    RectTransform& list = DropdownListTemplate::Author(parent, 40, label);
    list.SetAnchoredPosition({0, -2});
    list.GetSceneObject().FindChild("Viewport/Content/Item")->AddComponent<Engine::LayoutElement>().preferredHeight = 40;
    return list;
}

class WorldSpaceDropdownTest : public TestSupport::RuntimeFixture {
protected:
    // A dropdown as a menu authors it: a 160 x 30 background with its caption "Value", the
    // component's fields set before it wakes.
    WorldSpaceDropdown& Author(const std::string& name, Vector2 position = {-100, 60},
                               const std::function<void(SceneObject&, WorldSpaceDropdown&)>& author = {}) {
        SceneObject& object = UiScene::AddImage(canvas, name, position, {160, 30}).GetSceneObject();
        object.SetActive(false);
        DropdownListTemplate::AddLabel(object, "Value");
        auto& dropdown = object.AddComponent<WorldSpaceDropdown>();
        dropdown.listTemplate = &listTemplate;
        if (author) author(object, dropdown);
        object.SetActive(true);
        return dropdown;
    }
    WorldSpaceDropdown& Fruit(const std::string& name = "Fruit", Vector2 position = {-100, 60}) {
        WorldSpaceDropdown& dropdown = Author(name, position);
        dropdown.SetOptions({{"Apples", "a"}, {"Pears", "b"}, {"Plums", "c"}}, "a");
        return dropdown;
    }

    static WorldSpaceDropdownWidget& Widget(const WorldSpaceDropdown& dropdown) {
        return *dropdown.GetComponent<WorldSpaceDropdownWidget>();
    }
    static std::string Caption(const WorldSpaceDropdown& dropdown) { return Widget(dropdown).captionText->text; }
    static SceneObject& Row(const WorldSpaceDropdown& dropdown, int index) {
        SceneObject& content = *Widget(dropdown).List()->FindChild("Viewport/Content");
        return content.GetChild(static_cast<std::size_t>(index) + 1);
    }
    Engine::Subscription Record(WorldSpaceDropdown& dropdown) {
        return dropdown.Changed().Subscribe([this](const std::string& value) { changes.push_back(value); });
    }
    void Click(const SceneObject& object, InputButton button = InputButton::Left) {
        Engine::PointerModule pointer(button);
        ui.ClickOn(pointer, object);
    }

    UiScene ui;
    SceneObject& canvas = ui.AddCanvas("Menu", 2).GetSceneObject();
    RectTransform& listTemplate = MakeListTemplate(canvas);
    Strings changes;
};

TEST_F(WorldSpaceDropdownTest, SetOptionsStoresValuesAndTextsAndSelectsWithoutNotifying) {
    const struct {
        const char* name;
        Options options;
        const char* selected;
        Strings values;
        Strings texts;
        const char* value;
    } cases[] = {
        {"no options", {}, "a", {}, {}, ""},
        {"an unknown value selects the first", {{"All", ""}, {"Country", "country"}}, "city", {"", "country"}, {"All", "Country"}, ""},
        {"a known value", {{"All", ""}, {"Country", "country"}}, "country", {"", "country"}, {"All", "Country"}, "country"},
        {"values match by case", {{"All", ""}, {"Country", "country"}}, "Country", {"", "country"}, {"All", "Country"}, ""},
        {"no selection selects the first", {{"Gender", "gender"}, {"Age", "age"}}, "", {"gender", "age"}, {"Gender", "Age"}, "gender"},
        {"an empty label shows the value", {{"", "gender"}}, "gender", {"gender"}, {"gender"}, "gender"},
        {"a blank label is shown as it is", {{" ", "gender"}}, "", {"gender"}, {" "}, "gender"},
        {"an absent value is stored empty", {{"All", ""}, {"", ""}}, "", {"", ""}, {"All", ""}, ""},
    };
    WorldSpaceDropdown& dropdown = Fruit();
    const auto recording = Record(dropdown);
    for (const auto& c : cases) {
        dropdown.SetOptions({{"Apples", "a"}, {"Pears", "b"}}, "b");
        dropdown.SetOptions(c.options, c.selected);
        EXPECT_EQ(dropdown.Values(), c.values) << c.name;
        EXPECT_EQ(Widget(dropdown).Options(), c.texts) << c.name;
        EXPECT_EQ(dropdown.Value(), c.value) << c.name;
        EXPECT_EQ(Caption(dropdown), c.texts.empty() ? "" : c.texts[static_cast<std::size_t>(Widget(dropdown).Value())]) << c.name;
    }
    EXPECT_EQ(changes, Strings{}) << "code changes never notify";
    dropdown.SetOptions({{"All", ""}, {"Country", "country"}}, "city");
    EXPECT_EQ(Caption(dropdown), "All");
}

TEST_F(WorldSpaceDropdownTest, SetValueNotifiesOnlyWhenTheValueChangedAndWithoutNotifyNever) {
    const struct {
        const char* start;
        const char* set;
        bool notify;
        const char* value;
        const char* caption;
        Strings changes;
    } cases[] = {
        {"a", "b", true, "b", "Pears", {"b"}},
        {"a", "missing", true, "a", "Apples", {}},
        {"a", "b", false, "b", "Pears", {}},
        {"b", "b", true, "b", "Pears", {}},
        {"b", "missing", true, "a", "Apples", {"a"}},
        {"b", "", true, "a", "Apples", {"a"}},
        {"b", "B", true, "a", "Apples", {"a"}},
    };
    WorldSpaceDropdown& dropdown = Fruit();
    const auto recording = Record(dropdown);
    for (const auto& c : cases) {
        dropdown.SetValueWithoutNotify(c.start);
        changes.clear();
        if (c.notify)
            dropdown.SetValue(c.set);
        else
            dropdown.SetValueWithoutNotify(c.set);
        const std::string name = std::string(c.start) + " -> " + c.set;
        EXPECT_EQ(dropdown.Value(), c.value) << name;
        EXPECT_EQ(Caption(dropdown), c.caption) << name;
        EXPECT_EQ(Widget(dropdown).Value(), c.value[0] - 'a') << name << ": the control shows the same option";
        EXPECT_EQ(changes, c.changes) << name;
    }

    WorldSpaceDropdown& empty = Author("Empty", {100, 60});
    const auto emptyRecording = Record(empty);
    changes.clear();
    empty.SetValue("a");
    EXPECT_EQ(empty.Value(), "");
    EXPECT_EQ(changes, Strings{}) << "no options, no value";
}

TEST_F(WorldSpaceDropdownTest, PickingAnItemRaisesChangedOnceAndPickingTheSelectedOneNothing) {
    WorldSpaceDropdown& dropdown = Fruit();
    WorldSpaceDropdown& dependent = Fruit("Dependent", {100, 60});
    // A handler may refill another dropdown, as the menus do for the choices that depend on this one.
    const Engine::Subscription refill = dropdown.Changed().Subscribe([&](const std::string& value) {
        changes.push_back(value);
        dependent.SetOptions({{"Only " + value, value}});
    });

    Click(dropdown.GetSceneObject());
    ASSERT_TRUE(dropdown.IsExpanded());
    Click(Row(dropdown, 1));
    EXPECT_EQ(changes, Strings{"b"});
    EXPECT_EQ(dropdown.Value(), "b");
    EXPECT_EQ(Caption(dropdown), "Pears");
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dependent.Values(), Strings{"b"});
    EXPECT_EQ(Caption(dependent), "Only b");
    Step();

    Click(dropdown.GetSceneObject());
    Click(Row(dropdown, 1));
    EXPECT_EQ(changes, Strings{"b"}) << "the selected item again";
    EXPECT_FALSE(dropdown.IsExpanded());
}

TEST_F(WorldSpaceDropdownTest, WhileNotInteractableTheCaptionReadsThePlaceholderAndPicksAreIgnored) {
    WorldSpaceDropdown& dropdown = Fruit();
    const auto recording = Record(dropdown);
    dropdown.SetValueWithoutNotify("b");
    Click(dropdown.GetSceneObject());
    ASSERT_TRUE(dropdown.IsExpanded());

    dropdown.SetInteractable(false);
    EXPECT_FALSE(dropdown.Interactable());
    EXPECT_FALSE(Widget(dropdown).interactable);
    EXPECT_EQ(Caption(dropdown), "---");
    // A pick from the list that was open before.
    Click(Row(dropdown, 2));
    EXPECT_EQ(changes, Strings{});
    EXPECT_EQ(dropdown.Value(), "b");
    EXPECT_EQ(Widget(dropdown).Value(), 1) << "the control is put back on the selected option";
    EXPECT_EQ(Caption(dropdown), "---");
    Step();

    Click(dropdown.GetSceneObject());
    EXPECT_FALSE(dropdown.IsExpanded()) << "a disabled dropdown does not open";
    dropdown.SetOptions({{"Figs", "f"}, {"Kiwis", "k"}}, "k");
    dropdown.SetValueWithoutNotify("f");
    EXPECT_EQ(Caption(dropdown), "---") << "whatever is selected";

    dropdown.SetInteractable(true);
    EXPECT_EQ(Caption(dropdown), "Figs");
    Click(dropdown.GetSceneObject());
    Click(Row(dropdown, 1));
    EXPECT_EQ(changes, Strings{"k"});
}

TEST_F(WorldSpaceDropdownTest, OnlyOneListIsOpenAtATime) {
    WorldSpaceDropdown& a = Fruit("A", {-100, 60});
    WorldSpaceDropdown& b = Fruit("B", {100, 60});
    EXPECT_EQ(WorldSpaceDropdown::Instances(), (std::vector<Engine::Ref<WorldSpaceDropdown>>{&a, &b})) << "in enable order";

    Click(a.GetSceneObject());
    EXPECT_TRUE(a.IsExpanded());
    Click(b.GetSceneObject());
    EXPECT_FALSE(a.IsExpanded()) << "opening B closes A";
    EXPECT_TRUE(b.IsExpanded());
    Click(b.GetSceneObject());
    EXPECT_FALSE(b.IsExpanded()) << "a second click closes it";

    Click(b.GetSceneObject(), InputButton::Right);
    EXPECT_FALSE(b.IsExpanded()) << "a right click does nothing";

    Engine::BaseEventData submit;
    Engine::ExecuteEvents::Execute<Engine::ISubmitHandler>(&a.GetSceneObject(), submit);
    EXPECT_TRUE(a.IsExpanded()) << "a submit opens it";
    Engine::ExecuteEvents::Execute<Engine::ISubmitHandler>(&b.GetSceneObject(), submit);
    EXPECT_FALSE(a.IsExpanded());
    EXPECT_TRUE(b.IsExpanded());
    Engine::ExecuteEvents::Execute<Engine::ISubmitHandler>(&b.GetSceneObject(), submit);
    EXPECT_FALSE(b.IsExpanded()) << "and another closes it";

    Widget(a).Show();
    Widget(b).Show();
    WorldSpaceDropdown::CloseAny();
    EXPECT_FALSE(a.IsExpanded());
    EXPECT_FALSE(b.IsExpanded());

    Widget(a).Show();
    Widget(b).Show();
    WorldSpaceDropdown::CloseAnyExcept(&b);
    EXPECT_FALSE(a.IsExpanded());
    EXPECT_TRUE(b.IsExpanded());
    b.Close();
    EXPECT_FALSE(b.IsExpanded());

    a.SetEnabled(false);
    EXPECT_EQ(WorldSpaceDropdown::Instances(), (std::vector<Engine::Ref<WorldSpaceDropdown>>{&b}));
    a.SetEnabled(true);
    a.SetEnabled(true);
    EXPECT_EQ(WorldSpaceDropdown::Instances(), (std::vector<Engine::Ref<WorldSpaceDropdown>>{&b, &a}));
    Engine::Destroy(&b.GetSceneObject());
    Step();
    EXPECT_EQ(WorldSpaceDropdown::Instances(), (std::vector<Engine::Ref<WorldSpaceDropdown>>{&a}));
}

TEST_F(WorldSpaceDropdownTest, RowsAreCompactWhenEveryOptionFitsOnOneLine) {
    const Options shortOptions{{"All", ""}, {"Kenya", "ke"}, {"Uganda", "ug"}};
    const Options oneLong{{"All", ""}, {"Households reporting severe food insecurity by region", "long"}};
    const struct {
        const char* name;
        float compactItemHeight;
        float itemHeight;
        Options options;
        bool wraps;
        float row;
    } cases[] = {
        {"one line each", 28, 48, shortOptions, false, 28},
        {"one option wraps", 28, 48, oneLong, true, 48},
        {"an authored wrapped height", 28, 60, oneLong, true, 60},
        {"no wrapped height authored", 28, 0, oneLong, true, 48},
        {"no compact height authored", 0, 48, shortOptions, false, 28},
        {"a compact height below the least", 10, 48, shortOptions, false, 22},
        {"a wrapped height below the least", 28, 12, oneLong, true, 22},
        {"no options", 28, 48, {}, false, 28},
    };
    WorldSpaceDropdown& dropdown = Author("Region");
    const Engine::Ref<Engine::LayoutElement> element =
        Widget(dropdown).templateRect->GetSceneObject().FindChild("Viewport/Content/Item")->GetComponent<Engine::LayoutElement>();
    for (const auto& c : cases) {
        dropdown.compactItemHeight = c.compactItemHeight;
        dropdown.itemHeight = c.itemHeight;
        // From the other kind of rows each time: the choice is made afresh.
        dropdown.SetOptions(c.wraps ? shortOptions : oneLong);
        dropdown.SetOptions(c.options);
        const SceneObject& list = Widget(dropdown).templateRect->GetSceneObject();
        const RectTransform& row = *RectTransform::Of(*list.FindChild("Viewport/Content/Item"));
        EXPECT_FLOAT_EQ(row.GetSize().y, c.row) << c.name;
        EXPECT_FLOAT_EQ(RectTransform::Of(*list.FindChild("Viewport/Content"))->GetSize().y, c.row) << c.name;
        EXPECT_EQ(row.GetAnchorMin(), Vector2(0, 0.5f)) << c.name;
        EXPECT_EQ(row.GetAnchorMax(), Vector2(1, 0.5f)) << c.name;
        EXPECT_EQ(row.GetPivot(), Vector2(0.5f, 0.5f)) << c.name;
        const Engine::TextLabel& label = *Widget(dropdown).itemText;
        EXPECT_EQ(label.enableWordWrapping, c.wraps) << c.name;
        EXPECT_EQ(label.overflowMode, Engine::TextLabel::OverflowMode::Ellipsis) << c.name;
        EXPECT_EQ(label.horizontalAlignment, Engine::TextLabel::HorizontalAlignment::Left) << c.name;
        EXPECT_EQ(label.verticalAlignment, Engine::TextLabel::VerticalAlignment::Middle) << c.name;
        EXPECT_FALSE(label.raycastTarget) << c.name;
    }
    EXPECT_TRUE(element->IsDestroyRequested()) << "the row's layout element would override its height";
    Step();
    EXPECT_FALSE(element);

    // The opened list's rows take the height.
    dropdown.compactItemHeight = 28;
    dropdown.SetOptions(shortOptions);
    Widget(dropdown).Show();
    EXPECT_FLOAT_EQ(RectTransform::Of(Row(dropdown, 0))->GetSize().y, 28);
}

TEST_F(WorldSpaceDropdownTest, WithoutAMeasurableWidthTheRowsAreWrapped) {
    WorldSpaceDropdown& dropdown = Author("Narrow", {-100, 60}, [](SceneObject& object, WorldSpaceDropdown&) {
        RectTransform::Of(object)->SetSizeDelta({1, 30});
    });
    dropdown.SetOptions({{"All", ""}, {"Kenya", "ke"}});
    const SceneObject& list = Widget(dropdown).templateRect->GetSceneObject();
    EXPECT_FLOAT_EQ(RectTransform::Of(*list.FindChild("Viewport/Content/Item"))->GetSize().y, 48);
    EXPECT_TRUE(Widget(dropdown).itemText->enableWordWrapping);
}

TEST_F(WorldSpaceDropdownTest, AnAuthoredPlainDropdownIsReplacedByAWidgetWithItsParts) {
    const struct {
        bool controlInteractable;
        bool componentInteractable;
        bool interactable;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const auto& c : cases) {
        Engine::Dropdown* plain = nullptr;
        WorldSpaceDropdown& dropdown = Author("Authored", {-100, 60}, [&](SceneObject& object, WorldSpaceDropdown& component) {
            component.listTemplate = nullptr;
            component.interactable = c.componentInteractable;
            plain = &object.AddComponent<Engine::Dropdown>();
            plain->captionText = object.FindChild("Value")->GetComponent<UiTextLabel>();
            plain->templateRect = &MakeListTemplate(object);
            plain->itemText = plain->templateRect->GetComponentInChildren<UiTextLabel>(true);
            plain->targetGraphic = object.GetComponent<Engine::Image>();
            plain->AddOptions({"Apples", "Pears", "Plums"});
            plain->SetValueWithoutNotify(2);
            plain->interactable = c.controlInteractable;
        });
        const std::string name = std::string("control ") + (c.controlInteractable ? "on" : "off") + ", component " +
                                 (c.componentInteractable ? "on" : "off");
        const SceneObject& object = dropdown.GetSceneObject();
        const auto controls = object.GetComponents<Engine::Dropdown>();
        ASSERT_EQ(controls.size(), 1u) << name << ": the plain one is gone at once";
        auto* widget = dynamic_cast<WorldSpaceDropdownWidget*>(controls[0]);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(dropdown.dropdown, widget) << name;
        EXPECT_EQ(widget->Owner, &dropdown) << name;
        EXPECT_EQ(widget->Options(), (Strings{"Apples", "Pears", "Plums"})) << name;
        EXPECT_EQ(widget->Value(), 2) << name;
        EXPECT_EQ(widget->captionText.Get(), object.FindChild("Value")->GetComponent<UiTextLabel>()) << name;
        EXPECT_EQ(widget->templateRect.Get(), RectTransform::Of(*object.FindChild("DropdownList"))) << name;
        EXPECT_EQ(widget->itemText.Get(), object.FindChild("DropdownList/Viewport/Content/Item/Item Label")->GetComponent<UiTextLabel>())
            << name;
        EXPECT_EQ(widget->targetGraphic.Get(), object.GetComponent<Engine::Image>()) << name;
        EXPECT_EQ(widget->interactable, c.interactable) << name;
        EXPECT_EQ(dropdown.Interactable(), c.interactable) << name;
        EXPECT_EQ(Caption(dropdown), c.interactable ? "Plums" : "---") << name;
        EXPECT_EQ(object.FindChild("Template"), nullptr) << name << ": the authored list serves";
        EXPECT_EQ(log.Warnings(), Strings{}) << name;
        Engine::Destroy(&dropdown.GetSceneObject());
        Step();
    }
}

TEST_F(WorldSpaceDropdownTest, AControlWithoutAListGetsItsOwnCloneOfTheSharedTemplate) {
    WorldSpaceDropdown& dropdown = Author("Region", {-100, 60}, [](SceneObject& object, WorldSpaceDropdown&) {
        // Hierarchy order puts a deeper "Value" first; only a direct child is the caption.
        SceneObject& badge = object.CreateChild("Badge");
        DropdownListTemplate::AddLabel(badge, "Value");
        badge.SetSiblingIndex(0);
        object.GetComponent<Engine::Image>()->raycastTarget = false;
    });
    const SceneObject& object = dropdown.GetSceneObject();
    WorldSpaceDropdownWidget& widget = Widget(dropdown);
    EXPECT_EQ(widget.captionText.Get(), object.FindChild("Value")->GetComponent<UiTextLabel>());
    EXPECT_EQ(widget.targetGraphic.Get(), object.GetComponent<Engine::Image>());
    EXPECT_TRUE(object.GetComponent<Engine::Image>()->raycastTarget) << "the background takes the pointer";

    const SceneObject* clone = object.FindChild("Template");
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->IsActiveSelf());
    const RectTransform& cloneRect = *RectTransform::Of(*clone);
    EXPECT_EQ(widget.templateRect.Get(), &cloneRect);
    EXPECT_EQ(cloneRect.GetAnchorMin(), listTemplate.GetAnchorMin());
    EXPECT_EQ(cloneRect.GetAnchorMax(), listTemplate.GetAnchorMax());
    EXPECT_EQ(cloneRect.GetPivot(), listTemplate.GetPivot());
    EXPECT_EQ(cloneRect.GetAnchoredPosition(), listTemplate.GetAnchoredPosition());
    EXPECT_EQ(cloneRect.GetSizeDelta(), listTemplate.GetSizeDelta());
    EXPECT_FLOAT_EQ(cloneRect.GetSize().x, 160) << "as wide as its dropdown";
    EXPECT_EQ(widget.itemText.Get(), clone->FindChild("Viewport/Content/Item/Item Label")->GetComponent<UiTextLabel>());

    dropdown.SetOptions({{"All", ""}, {"Kenya", "ke"}});
    EXPECT_EQ(object.GetChildCount(), 3u) << "prepared again, it keeps its clone";
    EXPECT_FLOAT_EQ(RectTransform::Of(*listTemplate.GetSceneObject().FindChild("Viewport/Content/Item"))->GetSize().y, 40)
        << "the shared template is left as it was";
    EXPECT_NE(listTemplate.GetSceneObject().FindDescendant("Item")->GetComponent<Engine::LayoutElement>(), nullptr);
    EXPECT_FALSE(listTemplate.GetSceneObject().IsActiveSelf());
}

TEST_F(WorldSpaceDropdownTest, WithoutAListTemplateItWarnsEachTimeAndStillKeepsItsValue) {
    WorldSpaceDropdown& dropdown =
        Author("Unlisted", {-100, 60}, [](SceneObject&, WorldSpaceDropdown& component) { component.listTemplate = nullptr; });
    const std::string warning =
        "WorldSpaceDropdown has no list template: assign the dropdown list template on the menu's authored template.";
    EXPECT_EQ(log.Warnings().size(), 2u) << "created and enabled";
    EXPECT_EQ(log.Warnings()[0], warning);
    EXPECT_EQ(log.Entries()[0].contextId, dropdown.GetInstanceId());
    log.Clear();

    const auto recording = Record(dropdown);
    dropdown.SetOptions({{"All", ""}, {"Kenya", "ke"}}, "ke");
    dropdown.SetValue("");
    EXPECT_EQ(dropdown.Value(), "");
    EXPECT_EQ(Caption(dropdown), "All");
    EXPECT_EQ(changes, Strings{""});
    EXPECT_GE(log.Warnings().size(), 2u);
    for (const auto& logged : log.Warnings()) EXPECT_EQ(logged, warning);

    Click(dropdown.GetSceneObject());
    EXPECT_FALSE(dropdown.IsExpanded()) << "there is no list to open";
}

TEST_F(WorldSpaceDropdownTest, AListTemplateWithoutTextGivesNoItemTextAndIsClonedAfreshNextTime) {
    RectTransform& textless = MakeListTemplate(canvas, DropdownListTemplate::ItemLabel::Without);
    WorldSpaceDropdown& dropdown =
        Author("Textless", {-100, 60}, [&](SceneObject&, WorldSpaceDropdown& component) { component.listTemplate = &textless; });
    EXPECT_FALSE(Widget(dropdown).itemText);
    dropdown.SetOptions({{"All", ""}});
    dropdown.SetValueWithoutNotify("");
    Step();
    int clones = 0;
    for (std::size_t i = 0; i < dropdown.GetSceneObject().GetChildCount(); ++i)
        clones += dropdown.GetSceneObject().GetChild(i).GetName() == "Template" ? 1 : 0;
    EXPECT_EQ(clones, 1) << "the unusable clone is replaced, not piled up";
    EXPECT_EQ(Widget(dropdown).templateRect.Get(), RectTransform::Of(*dropdown.GetSceneObject().FindChild("Template")));
    EXPECT_EQ(dropdown.Value(), "");
    EXPECT_EQ(Caption(dropdown), "All");
}

TEST_F(WorldSpaceDropdownTest, ItCanBeFilledBeforeItWakesAndListensOnceEnabled) {
    SceneObject& menu = canvas.CreateChild("Menu");
    menu.AddComponent<RectTransform>().SetSizeDelta({400, 200});
    menu.SetActive(false);
    SceneObject& object = UiScene::AddImage(menu, "Early", {-100, 60}, {160, 30}).GetSceneObject();
    DropdownListTemplate::AddLabel(object, "Value");
    auto& dropdown = object.AddComponent<WorldSpaceDropdown>();
    dropdown.listTemplate = &listTemplate;

    dropdown.SetOptions({{"Apples", "a"}, {"Pears", "b"}}, "b");
    dropdown.SetInteractable(true);
    ASSERT_NE(object.GetComponent<WorldSpaceDropdownWidget>(), nullptr) << "prepared by the call";
    EXPECT_EQ(Caption(dropdown), "Pears");
    EXPECT_EQ(WorldSpaceDropdown::Instances().size(), 0u);

    const auto recording = Record(dropdown);
    menu.SetActive(true);
    EXPECT_EQ(WorldSpaceDropdown::Instances().size(), 1u);
    Click(object);
    Click(Row(dropdown, 0));
    EXPECT_EQ(changes, Strings{"a"});

    dropdown.SetEnabled(false);
    Widget(dropdown).SetValue(1);
    EXPECT_EQ(changes, Strings{"a"}) << "a disabled component does not listen";
    EXPECT_EQ(dropdown.Value(), "a");
}

TEST_F(WorldSpaceDropdownTest, AClonedMenuDrivesItsOwnWidget) {
    WorldSpaceDropdown& original = Fruit();
    SceneObject& copy = Engine::Instantiate(original.GetSceneObject(), &canvas, Engine::ParentPose::KeepLocal);
    RectTransform::Of(copy)->SetAnchoredPosition({100, 60});
    auto& clone = *copy.GetComponent<WorldSpaceDropdown>();
    const auto recording = Record(clone);
    const Engine::Subscription originalRecording =
        original.Changed().Subscribe([this](const std::string& value) { changes.push_back("original " + value); });

    EXPECT_EQ(clone.dropdown, &Widget(clone));
    EXPECT_EQ(Widget(clone).Owner, &clone);
    EXPECT_EQ(clone.Values(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(Widget(clone).templateRect->GetSceneObject().GetParent(), &copy);
    Click(copy);
    Click(Row(clone, 2));
    EXPECT_EQ(changes, Strings{"c"});
    EXPECT_EQ(original.Value(), "a");
}

}  // namespace
