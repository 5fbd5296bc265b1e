#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Quaternion;
using Engine::Ray;
using Engine::Rect;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {

class RectTransformTest : public TestSupport::RuntimeFixture {
protected:
    // Without a parent the object is a root. Callers that set no pivot rely on the default one at
    // the centre, as their expected positions show.
    static RectTransform& MakeRect(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent).AddComponent<RectTransform>();
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
        EXPECT_TRUE(Vector3::Approximately(actual, expected, tolerance)) << actual << " vs " << expected;
    }
    static void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
        EXPECT_TRUE(Vector2::Approximately(actual, expected, tolerance))
            << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", " << expected.y << ")";
    }
};

}  // namespace

TEST_F(RectTransformTest, AnchorsAndPivotFollowAResizedParent) {
    // A 200 x 100 parent with its pivot at its centre: its rectangle runs from (-100, -50) to (100, 50).
    RectTransform& parent = MakeRect("Parent");
    parent.SetSizeDelta({200, 100});
    // A child's size is the parent's size times the anchor span, plus the size delta. Its position
    // is that of its pivot, measured from the parent's pivot.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        // In the parent's space, before and after the parent grows to 400 x 300.
        Vector2 position, size, positionAfter, sizeAfter;
    };
    // Take the top-left case: that corner of the parent is at (-100, 50), and adding (4, -2) gives
    // (-96, 48); once the parent is 400 x 300 the corner is at (-200, 150) and the child at (-196,
    // 148). With insets the width is 200 - 20 = 180, then 400 - 20 = 380.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {5, 6}, {5, 6}, {20, 10}, {5, 6}, {20, 10}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {30, 20}, {4, -2}, {-96, 48}, {30, 20}, {-196, 148}, {30, 20}},
        {"bottom-right, pivot centred", {1, 0}, {1, 0}, {0.5f, 0.5f}, {10, 10}, {-5, 5}, {95, -45}, {10, 10}, {195, -145}, {10, 10}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {0, 0}, {180, 90}, {0, 0}, {380, 290}},
        {"stretched across the top, pivot at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {0, 50}, {200, 40}, {0, 150}, {400, 40}},
        {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {-100, -50}, {100, 100}, {-200, -150}, {200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as the object's name, by which the second loop finds the child
        // again, so names must be unique.
        RectTransform& child = MakeRect(c.name, &parent.GetSceneObject());
        child.SetAnchors(c.anchorMin, c.anchorMax);
        child.SetPivot(c.pivot);
        child.SetSizeDelta(c.sizeDelta);
        child.SetAnchoredPosition(c.anchoredPosition);
        ExpectNear(Vector2(child.GetLocalPosition()), c.position);
        ExpectNear(child.GetSize(), c.size);
        // In its own space a rectangle has its pivot at the origin: pivot (0, 1) with size (30,
        // 20) puts the minimum at (0, -20).
        ExpectNear(child.GetRect().Min(), -Vector2::Scale(c.pivot, c.size));
    }
    // The children are not touched after this, so whatever changes in them comes from the parent's
    // new size.
    parent.SetSizeDelta({400, 300});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast holds because adding a RectTransform makes it the object's transform.
        const RectTransform& child = static_cast<RectTransform&>(parent.GetSceneObject().FindChild(c.name)->GetTransform());
        ExpectNear(Vector2(child.GetLocalPosition()), c.positionAfter);
        ExpectNear(child.GetSize(), c.sizeAfter);
        // The anchored position is an input relative to the anchors, so the parent's growth must
        // leave it alone.
        ExpectNear(child.GetAnchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(RectTransformTest, GrandchildrenFollowAndOffsetsKeepTheOtherCorner) {
    RectTransform& root = MakeRect("Root");
    root.SetSizeDelta({100, 100});
    RectTransform& middle = MakeRect("Middle", &root.GetSceneObject());
    // Middle fills the root and the leaf hangs on middle's top-right corner, so a change of the
    // root has to pass through two levels to reach the leaf.
    middle.SetAnchors({0, 0}, {1, 1});
    middle.SetSizeDelta({0, 0});
    RectTransform& leaf = MakeRect("Leaf", &middle.GetSceneObject());
    leaf.SetAnchors({1, 1}, {1, 1});
    leaf.SetPivot({1, 1});
    leaf.SetSizeDelta({10, 10});
    root.SetSizeDelta({300, 100});
    ExpectNear(leaf.GetPosition(), {150, 50, 0});  // the top-right corner of the root

    middle.SetOffsetMin({10, 20});
    // Moving the lower-left corner leaves the upper-right one in place, so the size shrinks to 300
    // - 10 by 100 - 20.
    ExpectNear(middle.GetOffsetMax(), {0, 0});
    ExpectNear(middle.GetSize(), {290, 80});
    middle.SetOffsetMax({-30, -5});
    ExpectNear(middle.GetOffsetMin(), {10, 20});
    // Both insets now count: 300 - 10 - 30 = 260 and 100 - 20 - 5 = 75. The leaf follows the moved
    // corner, from (150, 50) to (120, 45).
    ExpectNear(middle.GetSize(), {260, 75});
    ExpectNear(leaf.GetPosition(), {120, 45, 0});

    // The size along one axis, keeping anchors and the pivot's place.
    middle.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    ExpectNear(middle.GetSize(), {100, 75});
    EXPECT_EQ(middle.GetAnchorMin(), Vector2(0, 0));
    EXPECT_EQ(middle.GetAnchorMax(), Vector2(1, 1));
    // The size delta is the size less the anchor span: 100 - 300 = -200 and 75 - 100 = -25.
    ExpectNear(middle.GetSizeDelta(), {-200, -25});
}

TEST_F(RectTransformTest, WorldCornersOfARotatedAndScaledCanvas) {
    SceneObject& holder = SceneObject::Create("Holder");
    // The offset of the holder shows up in each corner below, so a result that left out the
    // parent's position would fail.
    holder.GetTransform().SetPosition({1, 2, 3});
    Engine::Canvas& canvas = SceneObject::Create("Canvas", &holder).AddComponent<Engine::Canvas>();
    RectTransform& rect = canvas.GetRectTransform();
    rect.SetSizeDelta({640, 180});
    rect.SetLocalScale({0.001875f, 0.001875f, 0.001875f});  // 1.2 m wide
    rect.SetLocalRotation(Quaternion::Euler(0, 90, 0));      // its +x now runs along world -z
    const auto corners = rect.GetWorldCorners();
    // Half of 640 x 0.001875 is 0.6. As local +x points along -z, the left corners lie at z 3.6
    // and the right ones at 2.4, while x stays 1.
    const float halfWidth = 0.6f, halfHeight = 180 * 0.001875f / 2;
    ExpectNear(corners[0], {1, 2 - halfHeight, 3 + halfWidth});  // bottom-left
    ExpectNear(corners[1], {1, 2 + halfHeight, 3 + halfWidth});  // top-left
    ExpectNear(corners[2], {1, 2 + halfHeight, 3 - halfWidth});  // top-right
    ExpectNear(corners[3], {1, 2 - halfHeight, 3 - halfWidth});  // bottom-right

    // A child in the top-right corner lands at that corner.
    RectTransform& badge = MakeRect("Badge", &canvas.GetSceneObject());
    // Anchor and pivot are both the top-right corner and the anchored position is zero, so the two
    // corners meet whatever the size of the badge.
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({40, 40});
    ExpectNear(badge.GetWorldCorners()[2], corners[2]);
}

TEST_F(RectTransformTest, ContainsARayWithinItsMargins) {
    // 200 x 100 at the origin, facing -z (towards a viewer looking along +z).
    RectTransform& rect = MakeRect("Panel");
    rect.SetSizeDelta({200, 100});
    rect.SetPosition({0, 0, 5});
    // The ray runs straight along +z and the panel is neither turned nor scaled, so the x and y of
    // the ray are also the local point it hits.
    const auto rayAt = [](float x, float y) { return Ray({x, y, 0}, {0, 0, 1}); };
    struct Case {
        Vector2 point;
        Vector4 margins;
        bool inside;
    };
    // The margins are left, bottom, right and top, and a positive one moves its edge inwards. With
    // 10 on the right the edge goes from 100 to 90, which leaves 95 outside; with -10 it goes to
    // 110, which takes 105 in.
    const Case cases[] = {
        {{0, 0}, {}, true},
        {{99, 49}, {}, true},
        {{100, 50}, {}, true},            // edges count
        {{101, 0}, {}, false},
        {{95, 0}, {0, 0, 10, 0}, false},  // a right margin of 10 narrows
        {{-95, 0}, {10, 0, 0, 0}, false}, // so does a left one
        {{0, 45}, {0, 0, 0, 10}, false},  // and a top one
        {{0, -45}, {0, 10, 0, 0}, false}, // and a bottom one
        {{105, 0}, {0, 0, -10, 0}, true}, // a negative margin widens
        {{0, 55}, {0, 0, 0, -10}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rect.ContainsRay(rayAt(c.point.x, c.point.y), c.margins), c.inside)
            << c.point.x << ", " << c.point.y << " margins " << c.margins.x << " " << c.margins.y << " " << c.margins.z
            << " " << c.margins.w;

    // A hit needs the plane at a finite distance ahead of the ray's origin. This ray starts at z
    // 10 and runs away from the panel at z 5; the next two would give no usable distance at all.
    EXPECT_FALSE(rect.ContainsRay(Ray({0, 0, 10}, {0, 0, 1})));   // the panel is behind the ray
    EXPECT_FALSE(rect.ContainsRay(Ray({0, 0, 0}, {1, 0, 0})));    // parallel to it
    EXPECT_FALSE(rect.ContainsRay(Ray({0, 0, 0}, {0, 0, 0})));    // no direction
    // Turned and scaled, the same local point is found.
    rect.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    // The ray below starts at the world origin, so the world position of the point can serve as
    // its direction, without being normalised.
    const Vector3 target = rect.TransformPoint({80, -30, 0});
    const auto local = rect.RayToLocalPoint(Ray({0, 0, 0}, target));
    ASSERT_TRUE(local.has_value());
    // One local unit is a hundredth of a world unit, so rounding errors grow a hundredfold on the
    // way back, and the tolerance is wider to match.
    ExpectNear(*local, {80, -30}, 1e-2f);
}

TEST_F(RectTransformTest, ContainsAScreenPointSeenByACamera) {
    Engine::Camera& camera = SceneObject::Create("Camera").AddComponent<Engine::Camera>();
    camera.GetTransform().SetPosition({0, 1, -2});
    // A 200 x 100 canvas, 2 m x 1 m, standing 3 m in front of the camera and turned a little.
    Engine::Canvas& canvas = SceneObject::Create("Canvas").AddComponent<Engine::Canvas>();
    RectTransform& rect = canvas.GetRectTransform();
    rect.SetSizeDelta({200, 100});
    rect.SetPosition({0, 1, 1});
    rect.SetLocalScale({0.01f, 0.01f, 0.01f});
    rect.SetLocalRotation(Quaternion::Euler(0, 20, 0));
    // Goes from a local point to the world and on to the screen, the reverse of what
    // ContainsScreenPoint has to do, so the cases can be written in canvas units.
    const auto screenOf = [&](Vector2 local) { return Vector2(camera.WorldToScreenPoint(rect.TransformPoint({local.x, local.y, 0}))); };
    struct Case {
        Vector2 local;
        Vector4 margins;
        bool inside;
    };
    // Margins are in the canvas's own units and not in pixels: 10 on the right puts the edge at
    // 90, and 5 at the bottom puts it at -45, so -48 falls outside.
    const Case cases[] = {
        {{0, 0}, {}, true},
        {{95, 45}, {}, true},
        {{105, 0}, {}, false},
        {{95, 0}, {0, 0, 10, 0}, false},
        {{105, 0}, {0, 0, -10, 0}, true},
        {{0, -48}, {0, 5, 0, 0}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rect.ContainsScreenPoint(screenOf(c.local), camera, c.margins), c.inside) << c.local.x << ", " << c.local.y;
    // Behind the camera it is never hit.
    rect.SetPosition({0, 1, -5});
    // The canvas now stands 3 m behind the camera. The line through a screen point would still
    // cross its plane if followed backwards, and that must not count.
    EXPECT_FALSE(rect.ContainsScreenPoint({640, 360}, camera));
}

TEST_F(RectTransformTest, DirectMovesAndNewParentsKeepAnchoredPositionConsistent) {
    RectTransform& a = MakeRect("A");
    a.SetSizeDelta({100, 100});
    RectTransform& b = MakeRect("B");
    b.SetSizeDelta({300, 200});
    b.SetPosition({1000, 0, 0});
    RectTransform& child = MakeRect("Child", &a.GetSceneObject());
    // The anchor is the lower-left corner of A, (-50, -50) from its centre, so an anchored
    // position of (5, 5) puts the child at (-45, -45).
    child.SetAnchors({0, 0}, {0, 0});
    child.SetSizeDelta({10, 10});
    child.SetAnchoredPosition({5, 5});
    ExpectNear(Vector2(child.GetLocalPosition()), {-45, -45});

    // Moving it directly is a new anchored position.
    child.SetLocalPosition({-40, -40, 2});
    // Worked back from the corner: -40 - (-50) = 10 on both axes. Depth has no part in anchoring
    // and is kept as given.
    ExpectNear(child.GetAnchoredPosition(), {10, 10});
    EXPECT_EQ(child.GetLocalPosition().z, 2);

    // Keeping the world pose under another parent: anchored from that parent's corner.
    const Vector3 world = child.GetPosition();
    child.SetParent(&b, Engine::ParentPose::KeepWorld);
    ExpectNear(child.GetPosition(), world);
    // The lower-left corner of B is at (850, -100) in the world. The child stays at (-40, -40), so
    // its anchored position becomes (-890, 60).
    ExpectNear(child.GetAnchoredPosition(), Vector2(world) - Vector2(1000 - 150, -100));

    // Keeping the local layout: the same anchored position in the new parent, for a clone as for a
    // move.
    RectTransform& template_ = MakeRect("Template", &a.GetSceneObject());
    template_.SetAnchors({1, 1}, {1, 1});
    template_.SetSizeDelta({10, 10});
    template_.SetAnchoredPosition({-5, -5});
    auto& clone = Engine::Instantiate(template_, &b.GetSceneObject(), Engine::ParentPose::KeepLocal);
    // The top-right corner of B is at (1150, 100) in the world, and (-5, -5) from there is (1145,
    // 95). The template itself is still under A at this point.
    ExpectNear(clone.GetPosition(), {1145, 95, 0});
    ExpectNear(clone.GetAnchoredPosition(), {-5, -5});
    template_.SetParent(&b, Engine::ParentPose::KeepLocal);
    ExpectNear(template_.GetPosition(), {1145, 95, 0});
    ExpectNear(Vector2(template_.GetLocalPosition()), {145, 95});
}

TEST_F(RectTransformTest, AClonesChildrenArePlacedInTheSizeItTakesInItsNewParent) {
    RectTransform& narrow = MakeRect("Narrow");
    narrow.SetSizeDelta({100, 400});
    RectTransform& wide = MakeRect("Wide");
    wide.SetSizeDelta({300, 400});
    RectTransform& alike = MakeRect("Alike");
    alike.SetSizeDelta({100, 50});
    // A row across the top of its parent, with a cell at its right end and that cell's label.
    RectTransform& row = MakeRect("Row", &narrow.GetSceneObject());
    // The row takes its parent's full width and the cell sits 5 in from the row's right end, so
    // the cell's x is half the parent's width less 5: 45 under a parent 100 wide and 145 under one
    // 300 wide.
    row.SetAnchors({0, 1}, {1, 1});
    row.SetSizeDelta({0, 30});
    RectTransform& cell = MakeRect("Cell", &row.GetSceneObject());
    cell.SetAnchors({1, 0.5f}, {1, 0.5f});
    cell.SetSizeDelta({10, 10});
    cell.SetAnchoredPosition({-5, 0});
    RectTransform& label = MakeRect("Label", &cell.GetSceneObject());
    label.SetAnchors({0, 0}, {1, 1});
    label.SetSizeDelta({-2, -2});
    ExpectNear(Vector2(cell.GetLocalPosition()), {45, 0});

    struct Case {
        RectTransform* parent;
        float cellX;
    };
    // The same row is cloned into a wide parent, one as wide as its own, and the wide one again. A
    // cell position carried over from the template or from the clone before would show as a wrong
    // x.
    for (const Case c : {Case{&wide, 145}, Case{&alike, 45}, Case{&wide, 145}}) {
        auto& clone = Engine::Instantiate(row, &c.parent->GetSceneObject(), Engine::ParentPose::KeepLocal);
        const SceneObject& clonedCell = clone.GetSceneObject().GetChild(0);
        const auto& cellRect = *RectTransform::Of(clonedCell);
        ExpectNear(Vector2(cellRect.GetLocalPosition()), {c.cellX, 0});
        // The label fills the 10 x 10 cell less 2 on both axes. The width of the row does not
        // enter into it, so it is 8 x 8 in each clone.
        ExpectNear(RectTransform::Of(clonedCell.GetChild(0))->GetSize(), {8, 8});
        ExpectNear(clone.GetSize(), {c.parent->GetSize().x, 30});
    }
    // The rows already there stay where they were as more arrive.
    ExpectNear(Vector2(RectTransform::Of(wide.GetSceneObject().GetChild(0).GetChild(0))->GetLocalPosition()), {145, 0});
}

TEST_F(RectTransformTest, BadValuesAreZeroWithOneWarning) {
    RectTransform& rect = MakeRect("Bad");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    rect.SetSizeDelta({nan, 50});
    rect.SetAnchoredPosition({inf, 3});
    rect.SetPivot({nan, nan});
    rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, -20);
    EXPECT_EQ(rect.GetSizeDelta(), Vector2(0, 0));
    EXPECT_EQ(rect.GetAnchoredPosition(), Vector2(0, 3));
    EXPECT_EQ(rect.GetPivot(), Vector2(0, 0));
    for (const Vector3& corner : rect.GetWorldCorners()) EXPECT_TRUE(corner.IsFinite());
    EXPECT_EQ(log.Warnings().size(), 1u) << log.AllText();
    // A clone takes the warning over with the values; another rectangle warns once of its own.
    auto& clone = *RectTransform::Of(Engine::Instantiate(rect.GetSceneObject()));
    clone.SetSizeDelta({inf, inf});
    EXPECT_EQ(clone.GetSizeDelta(), Vector2(0, 0));
    EXPECT_EQ(log.Warnings().size(), 1u) << log.AllText();
    RectTransform& other = MakeRect("Other");
    other.SetPivot({nan, 0});
    other.SetSizeDelta({nan, 0});
    EXPECT_EQ(log.Warnings().size(), 2u) << log.AllText();

    // An inverted rectangle (insets larger than the parent) is empty, not negative.
    RectTransform& inner = MakeRect("Inner", &rect.GetSceneObject());
    inner.SetAnchors({0, 0}, {1, 1});
    inner.SetSizeDelta({-40, -40});
    EXPECT_EQ(inner.GetSize(), Vector2(0, 0));
}
