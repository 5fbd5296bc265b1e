#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "DataViz/Visualization/Stage/VisualizationResizer.h"
#include "DataViz/Visualization/Views/ContentBounds.h"
#include "DataViz/Visualization/Host/UnavailableVisualizationView.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/TextRenderer.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Engine/XR/PlayerRig.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/DataViz/Data/Sources/CatalogTesting.h"
#include "Tests/DataViz/Visualization/Stage/StageTesting.h"
#include "Tests/DataViz/Visualization/VisualizationTesting.h"
#include "Tests/Support/Near.h"

namespace {

using DataViz::Visualization::PrimitiveFactory;
using DataViz::Visualization::VisualizationKind;
using DataViz::Visualization::VisualizationResizer;
using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

// A stage in front of a player rig standing on a floor, with data that is there at once.
class StagePlacementTest : public StageTesting::StageFixture {
protected:
    StagePlacementTest() {
        LoadStageSceneWithRig(&source, [this](Engine::Scene&, SceneObject&) {
            floor = &PrimitiveFactory::CreateBox({0, -0.05f, 0}, {40, 0.1f, 40}, Engine::Color::Black, nullptr, "Floor");
        });
    }

    // The head's pose in the rig's tracking space (the rig stands at the origin, no height offset).
    void HeadAt(Vector3 position, Vector3 euler = {}) {
        Engine::XRDriver::SetHeadPose(position, Quaternion::Euler(euler));
        Step();
    }

    // The world box of the view's labels and pieces, measured as the stage measures content.
    static Engine::Bounds WorldBox(const Engine::Transform& content) {
        Engine::Bounds box;
        EXPECT_TRUE(DataViz::Visualization::Views::ContentBounds::TryMeasureWorld(&content, box));
        return box;
    }
    // The frame's corners in the world.
    Engine::Bounds FrameBox() const {
        Engine::Bounds frame = Engine::Bounds::FromMinMax(stage->GetTransform().TransformPoint({-0.6f, -0.425f, 0}),
                                                          stage->GetTransform().TransformPoint({0.6f, 0.425f, 0}));
        frame.Expand(0.002f);
        return frame;
    }

    CatalogTesting::ListSource& source = CatalogTesting::CatalogFixture::NewListSource(
        "Sets", {VisualizationTesting::MakeSet("food-security-trends", "Food trends", {}, {4}),
                 VisualizationTesting::MakeSet("food-security-geography", "Food by place", {}, {3})});
    SceneObject* floor = nullptr;
};

// Two metres ahead of the head, turned by its yaw alone, at the head's height unless the frame's
// bottom edge would come lower than 0.75 m above the floor.
TEST_F(StagePlacementTest, InFrontOfTheHeadLevelAndClearOfTheFloor) {
    const struct {
        Vector3 head;
        Vector3 euler;
        Vector3 centre;
    } cases[] = {
        {{0, 1.6f, 0}, {0, 0, 0}, {0, 1.6f, 2}},
        {{0, 1.6f, 0}, {60, 0, 0}, {0, 1.6f, 2}},
        {{1, 1.2f, 1}, {0, 90, 0}, {3, 1.2f, 1}},
        {{0, 1.1f, 0}, {0, 180, 10}, {0, 1.175f, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.head << " " << c.euler);
        HeadAt(c.head, c.euler);
        stage->ResetInFrontOfPlayer();
        EXPECT_TRUE(Near(stage->GetTransform().GetPosition(), c.centre, 1e-3f)) << stage->GetTransform().GetPosition();
        EXPECT_TRUE(Near(stage->GetTransform().GetRotation() * Vector3::Up, Vector3::Up, 1e-4f)) << "level";
        EXPECT_NEAR(Vector3::Yaw(stage->GetTransform().Forward()), Vector3::Yaw(Quaternion::Euler(c.euler) * Vector3::Forward), 1e-2f);
    }
}

// The probe looks down from the head: a roof over the player is not ground, and no ground at all
// leaves the stage at the head's height rather than lifting it over the player's eyes.
TEST_F(StagePlacementTest, OnlyGroundBelowTheHeadLiftsTheStage) {
    SceneObject& roof = PrimitiveFactory::CreateBox({0, 3, 2}, {6, 0.1f, 6}, Engine::Color::Black, nullptr, "Roof");
    HeadAt({0, 1.1f, 0});
    stage->ResetInFrontOfPlayer();
    EXPECT_NEAR(stage->GetTransform().GetPosition().y, 1.175f, 1e-3f) << "lifted off the floor, not the roof";

    Engine::DestroyImmediate(&roof);
    Engine::DestroyImmediate(floor);
    stage->ResetInFrontOfPlayer();
    EXPECT_NEAR(stage->GetTransform().GetPosition().y, 1.1f, 1e-3f) << "no ground: the head's height";
    EXPECT_FALSE(stage->SampleGroundY({0, 1.1f, 2}, 1.1f).has_value());

    // The stage's own colliders and the rig's are never ground; the rig's ground layers are the
    // only ones that count.
    PrimitiveFactory::CreateBox({0, 0.9f, 2}, {1, 0.1f, 1}, Engine::Color::Black, &stage->GetTransform(), "StageShelf")
        .GetTransform()
        .SetPosition({0, 0.9f, 2});
    PrimitiveFactory::CreateBox({0, 0.8f, 2}, {1, 0.1f, 1}, Engine::Color::Black, &rig->GetTransform(), "RigShelf")
        .GetTransform()
        .SetPosition({0, 0.8f, 2});
    SceneObject& water = PrimitiveFactory::CreateBox({0, 0.6f, 2}, {1, 0.1f, 1}, Engine::Color::Blue, nullptr, "Water");
    water.SetLayer(Engine::Layers::NameToLayer("Water"));
    SceneObject& ground = PrimitiveFactory::CreateBox({0, 0.2f, 2}, {1, 0.1f, 1}, Engine::Color::Black, nullptr, "Ground");
    (void)ground;
    EXPECT_NEAR(stage->SampleGroundY({0, 1.1f, 2}, 1.1f).value_or(-1), 0.65f, 1e-4f) << "the water is met first";
    rig->groundLayerMask = Engine::LayerMask::Of(Engine::Layers::Default);
    EXPECT_NEAR(stage->SampleGroundY({0, 1.1f, 2}, 1.1f).value_or(-1), 0.25f, 1e-4f);
}

TEST_F(StagePlacementTest, AResetUndoesTheBarsScaleAndFollowingReplacesEveryFrame) {
    HeadAt({0, 1.6f, 0});
    stage->GetTransform().SetLocalScale({2, 2, 2});
    stage->ResetInFrontOfPlayer();
    EXPECT_EQ(stage->GetTransform().GetLocalScale(), Vector3::One) << "the authored scale";

    stage->SetFollowPlayer(true);
    HeadAt({0.5f, 1.6f, 0.5f}, {0, 90, 0});
    EXPECT_TRUE(Near(stage->GetTransform().GetPosition(), {2.5f, 1.6f, 0.5f}, 1e-3f));
    DataViz::Visualization::VisualizationResizeHandle::SetAnyBarDragging(true);
    HeadAt({0, 1.6f, 0}, {0, 0, 0});
    EXPECT_TRUE(Near(stage->GetTransform().GetPosition(), {2.5f, 1.6f, 0.5f}, 1e-3f)) << "not while a bar is in use";
    DataViz::Visualization::VisualizationResizeHandle::SetAnyBarDragging(false);
    stage->SetFollowPlayer(false);

    // Without any head the authored pose serves.
    Engine::DestroyImmediate(&rig->GetSceneObject());
    stage->ResetToOriginalPose();
    EXPECT_TRUE(Near(stage->GetTransform().GetPosition(), {0, 1.4f, 2}));
}

// The view region lies under the header: a bar chart's plot box (2.4 x 1.4) fills the 1.2 x 0.647 m
// region below a 720 x 110 header, centred in it; its labels do not count.
TEST_F(StagePlacementTest, AChartsPlotBoxFillsTheRegionUnderTheHeader) {
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    const Engine::Transform& view = Host().CurrentView()->GetTransform();
    const float headerHeight = 1.2f / 720 * 110;
    const float region = 0.85f - headerHeight - 0.02f;
    const float scale = std::min(1.2f / 2.4f, region / 1.4f);
    EXPECT_NEAR(view.GetLocalScale().x, scale, 1e-4f);
    EXPECT_TRUE(Near(view.GetLocalPosition(), {-1.2f * scale, region / 2 - 0.425f - 0.7f * scale, 0}, 1e-4f));
    const Engine::Transform& header = stage->ActiveHeader()->GetTransform();
    EXPECT_NEAR(header.GetLocalScale().x, 1.2f / 720, 1e-6f);
    EXPECT_NEAR(header.GetLocalPosition().y, 0.425f - headerHeight / 2, 1e-5f);

    // A frame later, once text and layout settled, the same fit holds.
    Step();
    EXPECT_NEAR(view.GetLocalScale().x, scale, 1e-4f);

    // Without a title to show and without a caption, there is no header: the whole frame serves.
    bars.showTitle = false;
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    EXPECT_FALSE(stage->ActiveHeader()->GetSceneObject().IsActiveSelf());
    EXPECT_NEAR(Host().CurrentView()->GetTransform().GetLocalScale().x, 0.5f, 1e-4f);
}

TEST_F(StagePlacementTest, WithoutAHeaderTemplateEveryViewGetsTheWholeFrame) {
    stage->vizHeaderTemplate = nullptr;
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Bar);
    EXPECT_EQ(stage->ActiveHeader(), nullptr);
    EXPECT_NEAR(Host().CurrentView()->GetTransform().GetLocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(Host().CurrentView()->GetTransform().GetLocalPosition().y, -0.7f * 0.5f, 1e-4f);
}

// Views without a plot box are measured, UI rectangles and 3D text included, and land inside the
// frame: a table, and the reasons a choice cannot be shown (whose label used to stand outside).
TEST_F(StagePlacementTest, MeasuredViewsAndTheirLabelsStayInsideTheFrame) {
    environment.SetRequirements({}, {});
    table.SetRequirements({"no-such-tag"}, {});
    const struct {
        VisualizationKind kind;
        const char* what;
    } cases[] = {
        {VisualizationKind::Summary, "summary cards"},
        {VisualizationKind::Table, "a table that cannot show the set, by its reason"},
        {VisualizationKind::Environment, "an environment view without targets, by its reason"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage->SubmitRequest(nullptr, "food-security-trends", c.kind);
        const Engine::Transform& view = Host().CurrentView()->GetTransform();
        Step();
        const Engine::Bounds box = WorldBox(view);
        const Engine::Bounds frame = FrameBox();
        EXPECT_GE(box.Min().x, frame.Min().x) << box.Min();
        EXPECT_LE(box.Max().x, frame.Max().x) << box.Max();
        EXPECT_GE(box.Min().y, frame.Min().y) << box.Min();
        EXPECT_LE(box.Max().y, frame.Max().y + 1e-3f) << box.Max();
        const float region = 0.85f - 1.2f / 720 * 110 - 0.02f;
        EXPECT_TRUE(box.Size().x > 1.19f || box.Size().y > region - 0.01f) << "it fills the region one way: " << box.Size();
    }
}

// A turned stage fits its content exactly as an unturned one: the content is measured in its own
// space.
TEST_F(StagePlacementTest, ATurnedStageFitsAsAnUnturnedOne) {
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Summary);
    Step();
    const float unturned = Host().CurrentView()->GetTransform().GetLocalScale().x;
    stage->GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    stage->SubmitRequest(nullptr, "food-security-trends", VisualizationKind::Summary);
    Step();
    EXPECT_NEAR(Host().CurrentView()->GetTransform().GetLocalScale().x, unturned, 1e-4f);
}

TEST_F(StagePlacementTest, TheLoadingIndicatorAndThePlaceholderAreBuiltOnce) {
    Engine::SceneObject& indicator = *stage->loadingIndicator;
    EXPECT_EQ(indicator.GetName(), "LoadingIndicator");
    EXPECT_EQ(stage->loadingLabel->text, "Loading...");
    EXPECT_EQ(stage->loadingLabel->fontSize, 36);
    Engine::Canvas* canvas = indicator.GetComponentInChildren<Engine::Canvas>(true);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetName(), "LoadingCanvas");
    EXPECT_NEAR(canvas->GetRectTransform().GetLossyScale().x * 640, 1.2f, 1e-4f);

    stage->ShowLoading("");
    EXPECT_EQ(stage->loadingLabel->text, "Loading...");
    stage->FitLoading();
    EXPECT_NEAR(indicator.GetTransform().GetLocalScale().x, 1.0f, 1e-3f) << "its 1.2 m canvas fills the width";
    stage->HideLoading();

    SceneObject& placeholder = *stage->spawnPlaceholder;
    EXPECT_EQ(placeholder.GetName(), "SpawnPlaceholder");
    EXPECT_TRUE(Near(placeholder.GetTransform().GetLocalScale(), {1.2f, 0.85f, 0.05f}));
    EXPECT_FALSE(placeholder.GetComponent<Engine::Collider>()->IsEnabled());
    EXPECT_EQ(placeholder.GetComponent<Engine::Renderer>()->shadowCastingMode, Engine::ShadowCastingMode::Off);
    stage->placeholderDepth = 0;
    stage->ShowPlaceholder();
    EXPECT_NEAR(placeholder.GetTransform().GetLocalScale().z, 0.01f, 1e-6f);
    EXPECT_EQ(stage->spawnPlaceholder.Get(), &placeholder);
}

}  // namespace
