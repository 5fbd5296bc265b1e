#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataViz/Data/DataFormat.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Interaction/Selection/IDrilldownContainer.h"
#include "DataViz/Visualization/Host/MeshBuilder.h"
#include "DataViz/Visualization/Host/PrimitiveFactory.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Layers.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Rendering/MeshFilter.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerModule.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Engine/XR/HandPointer.h"
#include "Engine/XR/HandPointerInteractable.h"
#include "Engine/XR/XRDriver.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/Near.h"
#include "Tests/Support/RuntimeFixture.h"
#include "Tests/Support/UiScene.h"

namespace {

using DataViz::Interaction::DataElementView;
using DataViz::Visualization::MeshBuilder;
using DataViz::Visualization::PrimitiveFactory;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector3;
using TestSupport::Near;

class DataElementViewTest : public TestSupport::RuntimeFixture {
protected:
    DataElementViewTest() {
        auto& series = data->series.emplace_back();
        series.name = "Production";
        series.unit = "t";
        series.points.emplace_back("ke", "Kenya", 12.5f);
        series.points.emplace_back("ug", "Uganda", 1250.0f);
    }

    const DataViz::Data::DataSeries& Series() const { return data->series[0]; }
    const DataViz::Data::DataPoint& PointAt(std::size_t index) const { return data->series[0].points[index]; }

    // A selectable bar of its own colour under the view.
    DataElementView& Bar(Color color = Color::Red, const std::string& name = "Bar", Vector3 at = {}) {
        SceneObject& bar = PrimitiveFactory::CreateBox(at, {0.2f, 0.6f, 0.2f}, color, &view.GetTransform(), name);
        return *PrimitiveFactory::MakeSelectable(&bar, data, &Series(), &PointAt(0));
    }

    static Color DrawColorOf(const SceneObject& object) {
        return object.GetComponent<Engine::Renderer>()->GetSharedMaterial()->GetColor();
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    DataViz::Data::DataSetPtr data = std::make_shared<DataViz::Data::DataSet>();
    SceneObject& view = SceneObject::Create("View");
};

TEST_F(DataElementViewTest, AttachMakesTheObjectHittableOnTheUiLayer) {
    EXPECT_EQ(DataElementView::Attach(nullptr, data, &Series(), &PointAt(0)), nullptr);

    // Without a collider: a box.
    SceneObject& empty = view.CreateChild("Empty");
    ASSERT_NE(DataElementView::Attach(&empty, data, &Series(), &PointAt(0)), nullptr);
    EXPECT_EQ(empty.GetComponents<Engine::Collider>().size(), 1u);
    EXPECT_NE(empty.GetComponent<Engine::BoxCollider>(), nullptr);
    EXPECT_EQ(empty.GetLayer(), Engine::Layers::NameToLayer("UI"));

    // With a mesh: a mesh collider of that mesh.
    SceneObject& shaped = view.CreateChild("Shaped");
    const auto mesh = MeshBuilder::CreatePieSlice(0, 90, 0, 1, 0.2f, 64);
    shaped.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh);
    DataElementView::Attach(&shaped, data, &Series(), &PointAt(0));
    ASSERT_NE(shaped.GetComponent<Engine::MeshCollider>(), nullptr);
    EXPECT_EQ(shaped.GetComponent<Engine::MeshCollider>()->GetSharedMesh(), mesh);
    EXPECT_EQ(shaped.GetComponent<Engine::BoxCollider>(), nullptr);

    // A collider of any kind is kept and nothing is added.
    SceneObject& round = view.CreateChild("Round");
    round.AddComponent<Engine::SphereCollider>();
    DataElementView::Attach(&round, data, &Series(), &PointAt(0));
    EXPECT_EQ(round.GetComponents<Engine::Collider>().size(), 1u);
    EXPECT_NE(round.GetComponent<Engine::SphereCollider>(), nullptr);

    // Attaching again reuses the element and takes the new point.
    DataElementView* first = round.GetComponent<DataElementView>();
    EXPECT_EQ(DataElementView::Attach(&round, data, &Series(), &PointAt(1)), first);
    EXPECT_EQ(round.GetComponents<DataElementView>().size(), 1u);
    EXPECT_EQ(round.GetComponents<Engine::HandPointerInteractable>().size(), 1u) << "the hand pointer can point at it";
    EXPECT_EQ(first->Point(), &PointAt(1));
    EXPECT_EQ(first->DataSet(), data);
}

TEST_F(DataElementViewTest, OnlySmallMeshCollidersBecomeConvex) {
    // Index counts come in threes: 765 and 768 stand on either side of the 767 limit.
    const struct {
        int indices;
        bool convex;
    } cases[] = {{0, false}, {3, true}, {6, true}, {765, true}, {768, false}, {3000, false}};
    for (const auto& c : cases) {
        auto mesh = std::make_shared<Engine::Mesh>("Shape");
        std::vector<Vector3> vertices{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
        std::vector<int> triangles;
        for (int i = 0; i < c.indices; ++i) triangles.push_back(i % 3);
        mesh->SetVertices(vertices);
        mesh->SetTriangles(triangles);
        SceneObject& object = view.CreateChild("Shape");
        auto& collider = object.AddComponent<Engine::MeshCollider>();
        collider.SetSharedMesh(mesh);
        DataElementView::Attach(&object, data, &Series(), &PointAt(0));
        EXPECT_EQ(collider.convex, c.convex) << c.indices << " indices";
        EXPECT_EQ(collider.GetSharedMesh(), mesh) << "the mesh is attached again";
    }
}

TEST_F(DataElementViewTest, HighlightLightensTowardsWhiteAndRestoresExactly) {
    const struct {
        Color color;
        Color lit;
    } cases[] = {
        {{1, 0, 0, 1}, {1, 0.35f, 0.35f, 1}},
        {{0, 0, 0, 0.5f}, {0.35f, 0.35f, 0.35f, 0.675f}},
        {{0.306f, 0.475f, 0.655f, 1}, {0.5489f, 0.65875f, 0.77575f, 1}},
    };
    for (const auto& c : cases) {
        DataElementView& element = Bar(c.color);
        SceneObject& bar = element.GetSceneObject();
        // A child piece and a UI image on the element itself take part too.
        SceneObject& cap = PrimitiveFactory::CreateSphere({0, 0.5f, 0}, 0.3f, c.color, &bar.GetTransform(), "Cap");
        auto& image = bar.AddComponent<Engine::Image>();
        image.color = c.color;
        element.Initialize(data, &Series(), &PointAt(0));
        const Vector3 scale = bar.GetTransform().GetLocalScale();

        element.SetHighlighted(true);
        EXPECT_TRUE(element.IsHighlighted());
        for (const SceneObject* piece : {&bar, &cap}) {
            const auto material = piece->GetComponent<Engine::Renderer>()->GetSharedMaterial();
            EXPECT_TRUE(Color::Approximately(material->GetColor(), c.lit)) << material->GetColor();
            EXPECT_EQ(material->GetColor("_BaseColor"), material->GetColor());
            EXPECT_EQ(material->GetColor("_Color"), material->GetColor());
        }
        EXPECT_TRUE(Color::Approximately(image.color, c.lit));
        EXPECT_EQ(bar.GetTransform().GetLocalScale(), scale * DataElementView::HighlightScale);
        EXPECT_EQ(cap.GetTransform().GetLocalScale(), Vector3(0.3f, 0.3f, 0.3f)) << "only the element scales";

        element.SetHighlighted(false);
        EXPECT_EQ(DrawColorOf(bar), c.color);
        EXPECT_EQ(DrawColorOf(cap), c.color);
        EXPECT_EQ(image.color, c.color);
        EXPECT_EQ(bar.GetTransform().GetLocalScale(), scale);

        // Twice on and off again changes nothing.
        element.SetHighlighted(true);
        element.SetHighlighted(true);
        element.SetHighlighted(false);
        EXPECT_EQ(DrawColorOf(bar), c.color);
        EXPECT_EQ(bar.GetTransform().GetLocalScale(), scale);
    }
}

TEST_F(DataElementViewTest, AChild3DLabelKeepsItsTextColourWhileTheElementLightens) {
    DataElementView& element = Bar(Color::Red);
    SceneObject& bar = element.GetSceneObject();
    auto& label = bar.CreateChild("Value").AddComponent<Engine::WorldTextLabel>();
    label.text = "12.5";
    label.color = Color::Blue;
    element.Initialize(data, &Series(), &PointAt(0));
    const Engine::Renderer* text = label.GetComponent<Engine::Renderer>();
    ASSERT_NE(text, nullptr) << "the label is among the element's renderers";

    element.SetHighlighted(true);
    EXPECT_TRUE(Color::Approximately(DrawColorOf(bar), {1, 0.35f, 0.35f, 1}));
    EXPECT_EQ(label.color, Color::Blue);
    EXPECT_EQ(text->GetSharedMaterial(), nullptr) << "no material made for it";
    element.SetHighlighted(false);
    EXPECT_EQ(DrawColorOf(bar), Color::Red);
    EXPECT_EQ(label.color, Color::Blue);
}

TEST_F(DataElementViewTest, ColoursAreReadFromTheShadersColourProperty) {
    // "_BaseColor" first, then "_Color", then the main colour; each written back to all of them.
    const struct {
        const char* shader;
        Color expected;
    } cases[] = {{"Lit", Color::Red}, {"Unlit Color", Color::Blue}, {nullptr, Color::Green}};
    for (const auto& c : cases) {
        SceneObject& object = view.CreateChild("Piece");
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        auto material = std::make_shared<Engine::Material>(c.shader != nullptr ? Engine::Shader::Find(c.shader) : nullptr);
        material->SetColor(Color::Green);
        material->SetColor("_BaseColor", Color::Red);
        material->SetColor("_Color", Color::Blue);
        if (c.shader == nullptr) material->SetColor(Color::Green);
        renderer.SetSharedMaterial(material);
        DataElementView& element = *DataElementView::Attach(&object, data, &Series(), &PointAt(0));
        element.SetHighlighted(true);
        element.SetHighlighted(false);
        EXPECT_EQ(renderer.GetMaterial()->GetColor(), c.expected) << (c.shader ? c.shader : "error shader");
    }
}

TEST_F(DataElementViewTest, AnElementKeepsItsRealLookWhenAttachedAgainWhileHighlighted) {
    DataElementView& element = Bar(Color::Red);
    SceneObject& bar = element.GetSceneObject();
    const Vector3 scale = bar.GetTransform().GetLocalScale();
    element.SetHighlighted(true);

    // A rebuild attaches the highlighted element again: what it shows now is not its own look.
    DataElementView::Attach(&bar, data, &Series(), &PointAt(1));
    element.SetHighlighted(false);
    EXPECT_EQ(DrawColorOf(bar), Color::Red);
    EXPECT_EQ(bar.GetTransform().GetLocalScale(), scale);
}

TEST_F(DataElementViewTest, RemovingAHighlightedElementGivesTheObjectItsLookBack) {
    DataElementView& element = Bar(Color::Red);
    SceneObject& bar = element.GetSceneObject();
    const Vector3 scale = bar.GetTransform().GetLocalScale();
    element.SetHighlighted(true);

    // Stripped at once, as an environment target does when it resets.
    Engine::DestroyImmediate(&element);
    EXPECT_EQ(DrawColorOf(bar), Color::Red);
    EXPECT_EQ(bar.GetTransform().GetLocalScale(), scale);

    // The next attach records the real look, so highlighting comes and goes as before.
    DataElementView& again = *DataElementView::Attach(&bar, data, &Series(), &PointAt(0));
    again.SetHighlighted(true);
    EXPECT_TRUE(Color::Approximately(DrawColorOf(bar), {1, 0.35f, 0.35f, 1}));
    again.SetHighlighted(false);
    EXPECT_EQ(DrawColorOf(bar), Color::Red);
    EXPECT_EQ(bar.GetTransform().GetLocalScale(), scale);

    // Removed at the end of the frame, likewise.
    again.SetHighlighted(true);
    Engine::Destroy(&again);
    Step();
    EXPECT_EQ(bar.GetComponent<DataElementView>(), nullptr);
    EXPECT_EQ(DrawColorOf(bar), Color::Red);
    EXPECT_EQ(bar.GetTransform().GetLocalScale(), scale);
}

TEST_F(DataElementViewTest, AClonesColoursAreItsOwn) {
    DataElementView& original = Bar(Color::Red);
    SceneObject& copy = Engine::Instantiate(view);
    auto* cloned = copy.GetChild(0).GetComponent<DataElementView>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Point(), original.Point());

    cloned->SetHighlighted(true);
    EXPECT_EQ(DrawColorOf(original.GetSceneObject()), Color::Red) << "the original is not lit with its clone";
    EXPECT_TRUE(Color::Approximately(DrawColorOf(cloned->GetSceneObject()), {1, 0.35f, 0.35f, 1}));
    original.SetHighlighted(true);
    original.SetHighlighted(false);
    EXPECT_TRUE(Color::Approximately(DrawColorOf(cloned->GetSceneObject()), {1, 0.35f, 0.35f, 1}));
    cloned->SetHighlighted(false);
    EXPECT_EQ(DrawColorOf(cloned->GetSceneObject()), Color::Red);
    EXPECT_EQ(DrawColorOf(original.GetSceneObject()), Color::Red);
}

class ElementLabelTest : public DataElementViewTest {
protected:
    ElementLabelTest() {
        label.text = "Kenya";
        auto& transform = label.GetTransform();
        transform.SetLocalPosition({1, 0.7f, -0.02f});
        transform.SetLocalScale({0.05f, 0.05f, 0.05f});
        element.LinkLabel(&transform);
    }

    std::string Annotated(const std::string& rest, float value) const {
        return "<size=75%> </size>\n" + rest + "\n<size=75%>" + DataViz::Data::DataFormat::Value(value, "t") + "</size>";
    }

    DataElementView& element = Bar();
    Engine::WorldTextLabel& label = view.CreateChild("Label").AddComponent<Engine::WorldTextLabel>();
};

TEST_F(ElementLabelTest, AHighlightedLabelGrowsComesForwardAndShowsTheValue) {
    element.SetHighlighted(true);
    const auto& transform = label.GetTransform();
    EXPECT_TRUE(Near(transform.GetLocalScale(), Vector3(0.05f, 0.05f, 0.05f) * 1.75f));
    EXPECT_TRUE(Near(transform.GetLocalPosition(), {1, 0.7f, -0.14f}));
    EXPECT_EQ(label.text, "<size=75%> </size>\nKenya\n<size=75%>12.5 t</size>");

    element.SetHighlighted(false);
    EXPECT_EQ(transform.GetLocalScale(), Vector3(0.05f, 0.05f, 0.05f));
    EXPECT_EQ(transform.GetLocalPosition(), Vector3(1, 0.7f, -0.02f));
    EXPECT_EQ(label.text, "Kenya");

    // After every frame's updates a highlighted label is put back when the chart moved or rewrote it.
    element.Initialize(data, &Series(), &PointAt(1));
    element.SetHighlighted(true);
    label.text = "Kenya";
    label.GetTransform().SetLocalPosition({3, 3, 3});
    Step();
    EXPECT_EQ(label.text, Annotated("Kenya", 1250));
    EXPECT_TRUE(Near(transform.GetLocalPosition(), {1, 0.7f, -0.14f}));

    // Only a highlighted element has work each frame.
    EXPECT_TRUE(element.IsUpdating());
    element.SetHighlighted(false);
    EXPECT_FALSE(element.IsUpdating());
    EXPECT_FALSE(Bar().IsUpdating());
}

TEST_F(ElementLabelTest, ALabelWithARestPoseRestsThereAndPopsBackWhenHighlighted) {
    const Engine::Quaternion slant = Engine::Quaternion::Euler(0, 0, 45);
    element.SetLabelRestPose({0.8f, -0.2f, -0.02f}, slant);
    const auto& transform = label.GetTransform();
    EXPECT_EQ(transform.GetLocalPosition(), Vector3(0.8f, -0.2f, -0.02f)) << "at rest at once";
    EXPECT_LT(Engine::Quaternion::Angle(transform.GetLocalRotation(), slant), 0.01f);

    element.SetHighlighted(true);
    EXPECT_TRUE(Near(transform.GetLocalPosition(), {1, 0.7f, -0.14f})) << "its creation pose, pushed forward";
    EXPECT_EQ(transform.GetLocalRotation(), Engine::Quaternion::Identity);
    EXPECT_TRUE(Near(transform.GetLocalScale(), Vector3(0.05f, 0.05f, 0.05f) * 1.75f));

    element.SetHighlighted(false);
    EXPECT_EQ(transform.GetLocalPosition(), Vector3(0.8f, -0.2f, -0.02f));
    EXPECT_LT(Engine::Quaternion::Angle(transform.GetLocalRotation(), slant), 0.01f);
    EXPECT_EQ(transform.GetLocalScale(), Vector3(0.05f, 0.05f, 0.05f));
}

TEST_F(ElementLabelTest, TheTextIsLeftAloneWithoutAPointOrARestText) {
    element.Initialize(data, &Series(), nullptr);
    element.SetHighlighted(true);
    EXPECT_EQ(label.text, "Kenya") << "no point";
    EXPECT_TRUE(Near(label.GetTransform().GetLocalScale(), Vector3(0.05f, 0.05f, 0.05f) * 1.75f)) << "but scaled";
    element.SetHighlighted(false);

    label.text = "";
    element.Initialize(data, &Series(), &PointAt(0));
    element.LinkLabel(&label.GetTransform());
    element.SetHighlighted(true);
    EXPECT_EQ(label.text, "") << "no rest text";
    element.SetHighlighted(false);

    // A label without a text is still moved.
    SceneObject& marker = view.CreateChild("Marker");
    marker.GetTransform().SetLocalPosition({0, 1, 0});
    element.LinkLabel(&marker.GetTransform());
    element.SetHighlighted(true);
    EXPECT_TRUE(Near(marker.GetTransform().GetLocalPosition(), {0, 1, -0.12f}));

    // Without a series the value has no unit.
    label.text = "Kenya";
    element.LinkLabel(&label.GetTransform());
    element.Initialize(data, nullptr, &PointAt(0));
    element.SetHighlighted(false);
    element.SetHighlighted(true);
    EXPECT_EQ(label.text, "<size=75%> </size>\nKenya\n<size=75%>" + DataViz::Data::DataFormat::Value(12.5f, "") + "</size>");
}

// A chart links the label it has just made by its text: the element treats it as one linked by its
// transform, at rest, highlighted and back.
TEST_F(ElementLabelTest, ALabelLinkedByItsTextIsTreatedAsOneLinkedByItsTransform) {
    DataElementView& byText = Bar();
    Engine::WorldTextLabel& other = view.CreateChild("Label").AddComponent<Engine::WorldTextLabel>();
    other.text = label.text;
    other.GetTransform().SetLocalPosition(label.GetTransform().GetLocalPosition());
    other.GetTransform().SetLocalScale(label.GetTransform().GetLocalScale());
    byText.LinkLabel(other);
    const Engine::Quaternion slant = Engine::Quaternion::Euler(0, 0, 45);
    for (DataElementView* each : {&element, &byText}) each->SetLabelRestPose({0.8f, -0.2f, -0.02f}, slant);
    const auto same = [&](const char* when) {
        EXPECT_EQ(other.text, label.text) << when;
        EXPECT_EQ(other.GetTransform().GetLocalPosition(), label.GetTransform().GetLocalPosition()) << when;
        EXPECT_EQ(other.GetTransform().GetLocalRotation(), label.GetTransform().GetLocalRotation()) << when;
        EXPECT_EQ(other.GetTransform().GetLocalScale(), label.GetTransform().GetLocalScale()) << when;
    };
    same("at rest");
    for (DataElementView* each : {&element, &byText}) each->SetHighlighted(true);
    same("highlighted");
    EXPECT_EQ(other.text, Annotated("Kenya", 12.5f));
    for (DataElementView* each : {&element, &byText}) each->SetHighlighted(false);
    same("back at rest");
    EXPECT_EQ(other.text, "Kenya");
}

class SelectionTest : public DataElementViewTest {
protected:
    std::vector<std::string> raised;
    Engine::Subscription any = DataElementView::AnySelected().Subscribe([this](DataElementView& element) {
        raised.push_back("any " + element.GetName() + (DataElementView::Current() == &element ? " current" : "") +
                         (element.IsHighlighted() ? " lit" : ""));
    });
};

TEST_F(SelectionTest, ASelectionBecomesCurrentAndIsAnnounced) {
    DataElementView& first = Bar(Color::Red, "First");
    DataElementView& second = Bar(Color::Blue, "Second");
    auto own = first.Selected().Subscribe([this](DataElementView& element) { raised.push_back("own " + element.GetName()); });

    EXPECT_EQ(DataElementView::Current(), nullptr);
    first.NotifySelected();
    EXPECT_EQ(raised, (std::vector<std::string>{"own First", "any First current lit"}));
    EXPECT_EQ(DataElementView::Current(), &first);

    // The previous selection is left to whoever presents them.
    second.NotifySelected();
    EXPECT_EQ(DataElementView::Current(), &second);
    EXPECT_TRUE(first.IsHighlighted());
    EXPECT_EQ(raised.back(), "any Second current lit");

    DataElementView::ClearCurrent();
    EXPECT_EQ(DataElementView::Current(), nullptr);
    EXPECT_FALSE(second.IsHighlighted());
    EXPECT_EQ(DrawColorOf(second.GetSceneObject()), Color::Blue);
    DataElementView::ClearCurrent();  // nothing current: nothing happens

    // The current selection reads none once its element is gone.
    first.NotifySelected();
    Engine::Destroy(&first.GetSceneObject());
    Step();
    EXPECT_EQ(DataElementView::Current(), nullptr);
}

// The drill-down panel's own chart (anything under a drill-down container, found even while the
// container's object is inactive) is announced but never becomes the current selection.
class DrilldownHolder : public Engine::Component, public DataViz::Interaction::IDrilldownContainer {};

TEST_F(SelectionTest, AnElementInsideTheDrilldownPanelNeverBecomesCurrent) {
    DataElementView& outside = Bar(Color::Red, "Outside");
    SceneObject& panel = SceneObject::Create("DrilldownPanel");
    panel.AddComponent<DrilldownHolder>();
    SceneObject& bar = PrimitiveFactory::CreateBox({}, {0.2f, 0.6f, 0.2f}, Color::Green,
                                                   &panel.CreateChild("ChartAnchor").GetTransform(), "Inside");
    DataElementView& inside = *PrimitiveFactory::MakeSelectable(&bar, data, &Series(), &PointAt(1));
    EXPECT_TRUE(inside.IsInDrilldownChart());
    EXPECT_FALSE(outside.IsInDrilldownChart());

    outside.NotifySelected();
    inside.NotifySelected();
    EXPECT_EQ(raised.back(), "any Inside");
    EXPECT_EQ(DataElementView::Current(), &outside) << "the stage's selection stays";
    EXPECT_FALSE(inside.IsHighlighted());

    // An element that was current and then moved into the panel stops being current.
    DataElementView& moved = Bar(Color::Blue, "Moved");
    moved.NotifySelected();
    moved.GetTransform().SetParent(&panel.GetTransform(), Engine::ParentPose::KeepWorld);
    panel.SetActive(false);
    EXPECT_TRUE(moved.IsInDrilldownChart());
    moved.NotifySelected();
    EXPECT_EQ(DataElementView::Current(), nullptr);
}

TEST_F(SelectionTest, TheHandPointerHighlightsAndSelectsChartElements) {
    Engine::HandPointer& pointer = SceneObject::Create("RightHand").AddComponent<Engine::HandPointer>();
    DataElementView& left = Bar(Color::Red, "Left", {-1, 0, 3});
    DataElementView& right = Bar(Color::Blue, "Right", {1, 0, 3});
    const auto pointAt = [this](Vector3 target, bool click = false) {
        Engine::XRDriver::SetHandPose(Engine::Handedness::Right, Vector3::Zero, Engine::Quaternion::LookRotation(target));
        if (click) Engine::XRDriver::SetSelectPressed(Engine::Handedness::Right, true);
        Step();
        if (click) {
            Engine::XRDriver::SetSelectPressed(Engine::Handedness::Right, false);
            Step();
        }
    };

    pointAt({-1, 0, 3});
    EXPECT_TRUE(left.IsHighlighted());
    pointAt({1, 0, 3});
    EXPECT_FALSE(left.IsHighlighted()) << "pointing away un-highlights";
    EXPECT_TRUE(right.IsHighlighted());
    EXPECT_TRUE(raised.empty());

    pointAt({1, 0, 3}, true);
    EXPECT_EQ(raised, (std::vector<std::string>{"any Right current lit"}));
    EXPECT_EQ(DataElementView::Current(), &right);

    // The current element stays lit when the pointer leaves it.
    pointAt({-1, 0, 3});
    pointAt({0, 5, 3});
    EXPECT_TRUE(right.IsHighlighted());
    EXPECT_FALSE(left.IsHighlighted());
    EXPECT_EQ(pointer.Target(), nullptr);
}

class UiElementTest : public SelectionTest {
protected:
    UiElementTest() {
        row.raycastTarget = false;
        row.color = Color::Gray;
    }

    TestSupport::UiScene ui;
    Engine::Canvas& canvas = ui.AddCanvas("Table", 3);
    Engine::Image& row = TestSupport::UiScene::AddImage(canvas.GetSceneObject(), "Row 1", {0, 40}, {300, 40});
    Engine::PointerModule pointer;
};

TEST_F(UiElementTest, AttachUiWiresTheImageAndAButtonThatSelectsOnce) {
    SceneObject& object = row.GetSceneObject();
    DataElementView* element = DataElementView::AttachUi(&object, data, &Series(), &PointAt(0));
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(row.raycastTarget);
    auto* button = object.GetComponent<Engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetGraphic, &row);
    EXPECT_EQ(button->transition, Engine::Selectable::Transition::None) << "the element shows its own highlight";
    EXPECT_EQ(DataElementView::AttachUi(nullptr, data, &Series(), &PointAt(0)), nullptr);

    // However often it is attached, and whichever way the click comes, one click is one selection.
    EXPECT_EQ(DataElementView::AttachUi(&object, data, &Series(), &PointAt(1)), element);
    EXPECT_EQ(object.GetComponents<Engine::Button>().size(), 1u);
    button->onClick.Raise();
    EXPECT_EQ(raised, (std::vector<std::string>{"any Row 1 current lit"}));
    ui.ClickOn(pointer, object);
    EXPECT_EQ(raised.size(), 2u) << "a pointer click reaches both the element and its button";
    EXPECT_EQ(element->Point(), &PointAt(1));

    // An element without an image gets a button without a target.
    SceneObject& bare = canvas.GetSceneObject().CreateChild("Card");
    DataElementView::AttachUi(&bare, data, &Series(), &PointAt(0));
    EXPECT_EQ(bare.GetComponent<Engine::Button>()->targetGraphic, nullptr);
}

TEST_F(UiElementTest, AClonedUiElementLightsItsOwnImageAndTheOriginalStaysAsItWas) {
    DataElementView::AttachUi(&row.GetSceneObject(), data, &Series(), &PointAt(0));
    SceneObject& copy = Engine::Instantiate(row.GetSceneObject(), &canvas.GetSceneObject(), Engine::ParentPose::KeepLocal);
    auto* copyView = copy.GetComponent<DataElementView>();
    auto* copyImage = copy.GetComponent<Engine::Image>();
    ASSERT_NE(copyView, nullptr);
    ASSERT_NE(copyImage, nullptr);

    copyView->SetHighlighted(true);
    EXPECT_TRUE(Color::Approximately(copyImage->color, Color::Gray + (Color::White - Color::Gray) * 0.35f));
    EXPECT_EQ(row.color, Color::Gray);
    copyView->SetHighlighted(false);
    EXPECT_EQ(copyImage->color, Color::Gray);

    // A chart element has no image: lighting it leaves every image alone.
    SceneObject& box = SceneObject::Create("Box");
    DataElementView& plain = *DataElementView::Attach(&box, data, &Series(), &PointAt(1));
    plain.SetHighlighted(true);
    plain.SetHighlighted(false);
    EXPECT_EQ(row.color, Color::Gray);
    EXPECT_EQ(copyImage->color, Color::Gray);
}

TEST_F(UiElementTest, PointingAtAUiElementHighlightsItsImage) {
    DataElementView& element = *DataElementView::AttachUi(&row.GetSceneObject(), data, &Series(), &PointAt(0));
    Engine::PointerModule::Frame frame;
    frame.position = ui.ScreenPointOf(row.GetSceneObject());
    pointer.Process(ui.eventSystem, frame);
    EXPECT_TRUE(element.IsHighlighted());
    EXPECT_TRUE(Color::Approximately(row.color, Color::Gray + (Color::White - Color::Gray) * 0.35f));

    frame.position = ui.ScreenPoint({0, -5, 3});
    pointer.Process(ui.eventSystem, frame);
    EXPECT_FALSE(element.IsHighlighted());
    EXPECT_EQ(row.color, Color::Gray);
}

}  // namespace
