#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/DataFormat.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Elements/SummaryCardElement.h"
#include "DataViz/Visualization/Elements/SummaryContentElement.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/PointerModule.h"
#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "Tests/DataViz/Visualization/SelectableLook.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

namespace {

using namespace DataViz::Visualization;
using DataViz::Data::DataFormat;
using DataViz::Interaction::DataElementView;
using Elements::SummaryCardElement;
using Engine::SceneObject;
using Strings = std::vector<std::string>;
using Views::SummaryView;

class SummaryViewTest : public TestSupport::RuntimeFixture {
protected:
    SummaryViewTest() {
        config.SetIdentity("Summary");
        stage.GetTransform().SetPosition({0, 0, 2});
        stageFace.summaryTemplate = &authored;
    }

    // The road the host takes: the configuration clones the stage's template.
    SummaryView& Show(const DataViz::Data::DataSetPtr& data) {
        auto* view = dynamic_cast<SummaryView*>(config.CreateView(&stage.GetTransform()));
        EXPECT_NE(view, nullptr);
        view->Bind(data, &config);
        return *view;
    }

    // An empty list still yields one series, only without points; a test that wants no series has
    // to clear the list itself.
    static DataViz::Data::DataSetPtr Values(std::vector<float> values, std::string unit = "t") {
        auto set = std::make_shared<DataViz::Data::DataSet>();
        set->id = "food-security-trends";
        set->title = "Food";
        auto& series = set->series.emplace_back();
        series.unit = std::move(unit);
        for (float value : values) {
            const auto index = std::to_string(series.points.size());
            series.points.emplace_back("p" + index, "Point " + index, value);
        }
        return set;
    }

    // Cards come in child order, which the tests index: with the default switches 0 is the count,
    // 1 the sum, 2 the minimum and 3 the maximum.
    static std::vector<SummaryCardElement*> Cards(const SummaryView& view) {
        std::vector<SummaryCardElement*> cards;
        const Engine::Transform& root = view.content->CardsRoot();
        for (std::size_t i = 0; i < root.GetChildCount(); ++i) {
            SceneObject& child = root.GetChild(i).GetSceneObject();
            // Destruction waits for a later Step, so after a second Bind the earlier cards are
            // still children. Skipping them and inactive objects, such as a switched-off template,
            // leaves the current cards.
            if (child.IsActiveSelf() && !child.IsDestroyRequested()) cards.push_back(child.GetComponent<SummaryCardElement>());
        }
        return cards;
    }

    // "Title=Value" of every card.
    static Strings Shown(const SummaryView& view) {
        Strings shown;
        for (const SummaryCardElement* card : Cards(view)) {
            EXPECT_EQ(card->GetName(), card->title->text);
            shown.push_back(card->title->text + "=" + card->value->text);
        }
        return shown;
    }

    // Records the point of every selection announced while the subscription lives.
    static Engine::Subscription RecordSelections(std::vector<const DataViz::Data::DataPoint*>& into) {
        return DataElementView::AnySelected().Subscribe([&into](DataElementView& element) { into.push_back(element.Point()); });
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    SummaryConfig config;
    SceneObject& stage = SceneObject::Create("Stage");
    SummaryView& authored = DataViz::Scenes::SummaryTemplate::Author(&stage);
    VisualizationTesting::StageStandIn& stageFace = stage.AddComponent<VisualizationTesting::StageStandIn>();
};

// The three points sum to 15 and span 3 to 7. Of the set's extras the two counts become cards and
// keep their text, even "n/a"; region gets no card but is found on every detail point.
TEST_F(SummaryViewTest, TheSwitchedOnStatisticsThenTheDataSetsCounts) {
    auto data = Values({3, 7, 5});
    data->SetExtra("unique_households", "1,200");
    data->SetExtra("requests", "n/a");
    data->SetExtra("region", "East");
    // Point 0 holds the value 3 and is therefore the minimum too, which is why the minimum card is
    // expected to carry this status.
    data->series[0].points[0].SetExtra("status", "open");
    SummaryView& view = Show(data);
    EXPECT_EQ(Shown(view), (Strings{"Count=3", "Sum=" + DataFormat::Value(15, "t"), "Min=" + DataFormat::Value(3, "t"),
                                    "Max=" + DataFormat::Value(7, "t"), "Unique households=1,200", "Requests=n/a"}));

    const auto cards = Cards(view);
    std::vector<float> values;
    for (const SummaryCardElement* card : cards) {
        const auto* element = card->GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr) << card->GetName();
        EXPECT_EQ(element->Point(), &card->DetailPoint());
        EXPECT_EQ(element->Series(), &data->series[0]);
        EXPECT_EQ(card->DetailPoint().label, card->GetName());
        EXPECT_EQ(card->DetailPoint().GetExtra("region"), "East") << card->GetName();
        values.push_back(card->DetailPoint().value);
    }
    // A metric that is no number stands for 0.
    EXPECT_EQ(values, (std::vector<float>{3, 15, 3, 7, 1200, 0}));
    // The count and the extremes carry their points' details, the sum none.
    EXPECT_EQ(cards[0]->DetailPoint().GetExtra("status"), "open");
    EXPECT_EQ(cards[2]->DetailPoint().GetExtra("status"), "open");
    EXPECT_EQ(cards[1]->DetailPoint().GetExtra("status"), std::nullopt);

    // Binding the same view again also shows that cards of switched-off statistics go away. The
    // new set has no extras, hence no metric cards, and its average is 15 / 3 = 5.
    config.showAverage = true;
    config.showCount = config.showSum = config.showMin = false;
    view.Bind(Values({3, 7, 5}), &config);
    EXPECT_EQ(Shown(view), (Strings{"Average=" + DataFormat::Value(5, "t"), "Max=" + DataFormat::Value(7, "t")}));
}

// Points 1 and 3 both hold 2. A search that let a later equal value win would put Mombasa on the
// minimum card.
TEST_F(SummaryViewTest, TheEarlierOfTwoSmallestPointsIsTheMinimum) {
    auto data = Values({4, 2, 9, 2});
    data->series[0].points[1].SetExtra("city", "Nairobi");
    data->series[0].points[3].SetExtra("city", "Mombasa");
    SummaryView& view = Show(data);
    EXPECT_EQ(Cards(view)[2]->DetailPoint().GetExtra("city"), "Nairobi");
}

TEST_F(SummaryViewTest, AnEmptySeriesShowsZerosAndNoSeriesNoCards) {
    SummaryView& view = Show(Values({}));
    EXPECT_EQ(Shown(view), (Strings{"Count=0", "Sum=" + DataFormat::Value(0, "t"), "Min=" + DataFormat::Value(0, "t"),
                                    "Max=" + DataFormat::Value(0, "t")}));
    for (const SummaryCardElement* card : Cards(view)) {
        EXPECT_EQ(card->DetailPoint().label, card->GetName());
        EXPECT_EQ(card->DetailPoint().value, 0);
    }
    auto none = Values({});
    none->series.clear();
    view.Bind(none, &config);
    EXPECT_TRUE(Cards(view).empty());
    // Bound to no series at all, a new view's grid is still sized for the cards that may come.
    SummaryView& unbuilt = Show(none);
    EXPECT_TRUE(Cards(unbuilt).empty());
    EXPECT_EQ(unbuilt.content->CardsRoot().GetSceneObject().GetComponent<Engine::GridLayoutGroup>()->cellSize,
              Engine::Vector2(176, 96));
}

TEST_F(SummaryViewTest, TheGridTakesTheCardsSizeAndAFixedColumnCount) {
    auto* authoredGrid = authored.GetComponentInChildren<Engine::GridLayoutGroup>(true);
    ASSERT_NE(authoredGrid, nullptr);
    authoredGrid->constraintCount = 2;
    SummaryView& view = Show(Values({1, 2, 3, 4, 5}));
    const auto* grid = view.content->CardsRoot().GetSceneObject().GetComponent<Engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->constraint, Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->constraintCount, 2) << "an authored count is kept";
    EXPECT_EQ(grid->cellSize, Engine::Vector2(176, 96));
    EXPECT_EQ(grid->spacing, Engine::Vector2(16, 16));
    EXPECT_EQ(grid->childAlignment, Engine::Alignment::UpperCenter);
    EXPECT_EQ(view.content->Scroll()->GetSceneObject().GetName(), "CardsRoot");
    EXPECT_FALSE(view.content->Scroll()->horizontal);
    EXPECT_FLOAT_EQ(view.content->Scroll()->scrollSensitivity, 24);
    EXPECT_FLOAT_EQ(view.content->Scroll()->GetVerticalNormalizedPosition(), 1);
    // Laid out at once: four cards in two rows of two.
    const auto cards = Cards(view);
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0]->Rect().GetSize(), Engine::Vector2(176, 96));
    EXPECT_FLOAT_EQ(cards[1]->GetTransform().GetLocalPosition().y, cards[0]->GetTransform().GetLocalPosition().y);
    EXPECT_LT(cards[2]->GetTransform().GetLocalPosition().y, cards[0]->GetTransform().GetLocalPosition().y);
    EXPECT_FLOAT_EQ(view.content->CardsRoot().GetSize().y, 2 * 96 + 16);

    // Authored with no count, no spacing across and a template sized by its rectangle alone.
    authoredGrid->constraintCount = 0;
    // Only the zero part of the spacing is replaced: across becomes 16, while the authored 24 down
    // stays. The column count of 0 becomes 3.
    authoredGrid->spacing = {0, 24};
    auto* card = authored.GetComponentInChildren<SummaryCardElement>(true);
    card->Rect().SetSizeDelta({320, 110});
    // With -1 the layout element gives no preferred size, so the cell takes the rectangle's 320 by
    // 110.
    card->GetComponent<Engine::LayoutElement>()->preferredWidth = -1;
    card->GetComponent<Engine::LayoutElement>()->preferredHeight = -1;
    SummaryView& other = Show(Values({1}));
    const auto* wired = other.content->CardsRoot().GetSceneObject().GetComponent<Engine::GridLayoutGroup>();
    EXPECT_EQ(wired->constraintCount, 3);
    EXPECT_EQ(wired->spacing, Engine::Vector2(16, 24));
    EXPECT_EQ(wired->cellSize, Engine::Vector2(320, 110));
}

// Cards stand as they came, passed by by the grid's layout: where a layout of every card from
// scratch puts them, and resized and placed again with a new cell size.
TEST_F(SummaryViewTest, CardsPassedByStandWhereAFullLayoutPutsThem) {
    SummaryView& view = Show(Values({1, 2, 3, 4, 5}));
    const auto cards = Cards(view);
    ASSERT_GE(cards.size(), 4u);
    const auto places = [&cards] {
        std::vector<std::pair<Engine::Vector3, Engine::Vector2>> placed;
        for (const SummaryCardElement* card : cards) {
            placed.emplace_back(card->GetTransform().GetLocalPosition(), card->Rect().GetSize());
            const Engine::RectTransform& value = card->value->GetRectTransform();
            placed.emplace_back(value.GetLocalPosition(), value.GetSize());
        }
        return placed;
    };
    const auto laidOutFromScratch = [&cards, &places] {
        const auto before = places();
        for (const SummaryCardElement* card : cards) Engine::LayoutRebuilder::MarkLayoutForRebuild(card->Rect());
        Engine::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(places(), before);
    };
    laidOutFromScratch();

    auto* grid = view.content->CardsRoot().GetSceneObject().GetComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {150, 80};
    Engine::Canvas::ForceUpdateCanvases();
    const auto resized = places();
    // A card's place, then its value label's.
    for (std::size_t i = 0; i < resized.size(); i += 2) EXPECT_EQ(resized[i].second, Engine::Vector2(150, 80)) << i;
    EXPECT_FLOAT_EQ(resized[2].first.x - resized[0].first.x, 150 + 16);
    EXPECT_FLOAT_EQ(resized[0].first.y - resized[6].first.y, 80 + 16);
    laidOutFromScratch();
}

TEST_F(SummaryViewTest, EachLabelRoleGoesToTheFirstLabelNotAlreadyTaken) {
    const auto card = [](Strings names) -> SummaryCardElement& {
        SceneObject& object = SceneObject::Create("Card");
        object.SetActive(false);
        auto& element = object.AddComponent<SummaryCardElement>();
        // The labels are added after the element, so only wiring that runs later, as in roles, can
        // find them.
        for (const auto& name : names) object.CreateChild(name).AddComponent<Engine::UiTextLabel>();
        return element;
    };
    const auto roles = [](SummaryCardElement& element) {
        element.EnsureWiring();
        return Strings{element.title ? element.title->GetName() : "-", element.value ? element.value->GetName() : "-"};
    };
    EXPECT_EQ(roles(card({"Value", "Title"})), (Strings{"Title", "Value"}));
    EXPECT_EQ(roles(card({"A", "B"})), (Strings{"A", "B"}));
    EXPECT_EQ(roles(card({"Value", "B"})), (Strings{"B", "Value"})) << "the value label is not the title too";
    EXPECT_EQ(roles(card({"A", "Title"})), (Strings{"Title", "A"}));
    EXPECT_EQ(roles(card({"Only"})), (Strings{"Only", "-"}));

    SummaryCardElement& authoredValue = card({"First", "Second"});
    // A value assigned beforehand is kept although its label is first in line, so the title moves
    // on to the second.
    authoredValue.value = authoredValue.GetSceneObject().GetChild(0).GetComponent<Engine::UiTextLabel>();
    EXPECT_EQ(roles(authoredValue), (Strings{"Second", "First"}));

    SummaryCardElement& sized = card({});
    sized.Rect().SetSizeDelta({0, 50});
    EXPECT_FLOAT_EQ(sized.TemplateWidth(), 1);
    EXPECT_FLOAT_EQ(sized.TemplateHeight(), 50);
    EXPECT_FLOAT_EQ(SummaryCardElement::PreferSize(0, -4), 1);
    // A positive first size wins even against a larger second one; with neither positive the
    // result is 1.
    EXPECT_FLOAT_EQ(SummaryCardElement::PreferSize(12, 300), 12);
}

// The drill-down panel binds views too: one bound with another kind's configuration stops cleanly.
TEST_F(SummaryViewTest, AConfigurationOfAnotherKindBuildsNothing) {
    SummaryView& view = Show(Values({1, 2, 3}));
    TableConfig other;
    other.SetIdentity("Table");
    EXPECT_NO_THROW(view.Bind(Values({4, 5}), &other));
    EXPECT_TRUE(Cards(view).empty());
}

// Clearing must not take an active template for an old card. Pending destruction happens in Step,
// so only after it does a live cardTemplate prove anything.
TEST_F(SummaryViewTest, ATemplateAuthoredActiveSurvivesTheClearing) {
    auto* card = authored.GetComponentInChildren<SummaryCardElement>(true);
    card->GetSceneObject().SetActive(true);
    SummaryView& view = Show(Values({1, 2}));
    view.Bind(Values({1, 2, 3}), &config);
    Step();
    ASSERT_TRUE(view.cardTemplate);
    EXPECT_FALSE(view.cardTemplate->GetSceneObject().IsActiveSelf());
    view.Bind(Values({1}), &config);
    EXPECT_EQ(Cards(view).size(), 4u);
}

TEST_F(SummaryViewTest, AClickOnACardSelectsItsDetailPoint) {
    TestSupport::UiScene ui;
    std::vector<std::string> selected;
    // The event is static and not tied to one card, so comparing the whole list also shows that
    // one click makes exactly one selection.
    auto any = DataElementView::AnySelected().Subscribe([&selected](DataElementView& element) { selected.push_back(element.Point()->label); });
    SummaryView& view = Show(Values({3, 7}));
    Engine::PointerModule pointer;
    ui.ClickOn(pointer, Cards(view)[1]->GetSceneObject());
    EXPECT_EQ(selected, Strings{"Sum"});
}

// Each card owns its selection listener and its detail point: one card left of many still selects
// itself once, and its point's details outlive the cards, the element and the data set they came from.
TEST_F(SummaryViewTest, ACardLeftAloneKeepsItsSelectionAndItsOwnDetailPoint) {
    TestSupport::UiScene ui;
    std::vector<const DataViz::Data::DataPoint*> selected;
    const Engine::Subscription any = RecordSelections(selected);
    auto data = Values({3, 7, 5});
    // Longer than a text kept inline: the point's copy shares the data set's stored text.
    const std::string region = "The eastern highlands and the lake basin";
    data->SetExtra("region", region);
    SummaryView& view = Show(data);
    auto cards = Cards(view);
    ASSERT_GE(cards.size(), 3u);
    SummaryCardElement& kept = *cards[2];
    const std::string keptName = kept.GetName();
    for (SummaryCardElement* card : cards)
        if (card != &kept) Engine::DestroyImmediate(&card->GetSceneObject());
    // Cards made after the others went take their memory; the kept one is not disturbed.
    for (int i = 0; i < 3; ++i) view.CreateCard("Extra " + std::to_string(i), "1 t", &data->series[0], std::nullopt);

    Engine::PointerModule pointer;
    ui.ClickOn(pointer, kept.GetSceneObject());
    EXPECT_EQ(selected, (std::vector<const DataViz::Data::DataPoint*>{&kept.DetailPoint()}));
    EXPECT_EQ(DataElementView::Current(), kept.GetComponent<DataElementView>());

    DataElementView::ClearCurrent();
    // Out of the grid, the kept card outlives the view's next build; its element goes, and the view
    // lets the data set go with what its clear takes at the frame's end.
    kept.GetTransform().SetParent(&stage.GetTransform(), Engine::ParentPose::KeepLocal);
    Engine::DestroyImmediate(kept.GetComponent<DataElementView>());
    const std::weak_ptr<DataViz::Data::DataSet> weak = data;
    data.reset();
    view.Bind(std::make_shared<DataViz::Data::DataSet>(), &config);
    Step();
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(Engine::IsAlive(&kept));
    EXPECT_EQ(kept.DetailPoint().label, keptName);
    EXPECT_EQ(kept.DetailPoint().GetExtra("region"), region);
}

// Cards are copied from a prototype that has its element view and button already: each card is what
// attaching a fresh copy of the template makes, with its own data, button and listener.
TEST_F(SummaryViewTest, ACardCopiedFromThePrototypeIsWhatAttachingAFreshCopyMakes) {
    TestSupport::UiScene ui;
    const auto data = Values({3, 7});
    SummaryView& view = Show(data);
    const auto cards = Cards(view);
    ASSERT_GE(cards.size(), 2u);
    SummaryCardElement& fresh =
        Engine::Instantiate(*view.cardTemplate, &view.content->CardsRoot().GetSceneObject(), Engine::ParentPose::KeepLocal);
    fresh.GetSceneObject().SetActive(true);
    DataElementView::AttachUi(&fresh.GetSceneObject(), data, &data->series[0], &cards[1]->DetailPoint());

    EXPECT_EQ(VisualizationTesting::SelectableLook(cards[1]->GetSceneObject()),
              VisualizationTesting::SelectableLook(fresh.GetSceneObject()));
    for (const SummaryCardElement* card : cards) {
        const auto* element = card->GetComponent<DataElementView>();
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Point(), &card->DetailPoint());
        EXPECT_EQ(element->DataSet(), data);
        EXPECT_EQ(element->Series(), &data->series[0]);
    }

    std::vector<const DataElementView*> selected;
    auto any = DataElementView::AnySelected().Subscribe([&selected](DataElementView& element) { selected.push_back(&element); });
    for (const SummaryCardElement* card : cards) card->GetComponent<Engine::Button>()->onClick.Raise();
    ASSERT_EQ(selected.size(), cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(selected[i], cards[i]->GetComponent<DataElementView>());
    DataElementView::ClearCurrent();
    // No prototype is left among the grid's children after a build, nor after a clear of cards made
    // one by one: the template alone stays.
    const auto inactive = [&view] {
        std::size_t count = 0;
        for (std::size_t i = 0; i < view.content->CardsRoot().GetChildCount(); ++i)
            count += view.content->CardsRoot().GetChild(i).GetSceneObject().IsActiveSelf() ? 0 : 1;
        return count;
    };
    EXPECT_EQ(inactive(), 1u);
    view.CreateCard("Lone", "1 t", &data->series[0], std::nullopt);
    EXPECT_EQ(inactive(), 2u);
    view.Clear();
    Step();
    EXPECT_EQ(inactive(), 1u);
    EXPECT_EQ(view.content->CardsRoot().GetChildCount(), 1u);
}

TEST_F(SummaryViewTest, AViewWithoutContentOrCardTemplateSaysWhatItNeeds) {
    const std::string message = "SummaryView requires VisualizationStage/SummaryTemplate wiring (content with card template).";
    // A stage without a summary template: the kind makes the bare view.
    stageFace.summaryTemplate = nullptr;
    auto* bare = dynamic_cast<SummaryView*>(config.CreateView(&stage.GetTransform()));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetName(), "Summary");
    try {
        bare->Bind(Values({1}), &config);
        ADD_FAILURE() << "no error without the wiring";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.what(), message);
    }
    Engine::DestroyImmediate(authored.GetComponentInChildren<SummaryCardElement>(true));
    EXPECT_THROW(Show(Values({1})), Engine::InvalidOperationException);
}

}  // namespace
