#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Compares with a tolerance because turned positions carry rounding errors, and prints both
// vectors on failure.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_TRUE(Vector3::Approximately(actual, expected, 1e-4f)) << actual << " vs " << expected;
}

class TransformTest : public TestSupport::RuntimeFixture {
protected:
    // parent at (1, 0, 0), turned 90° about +y (so its +z points along world +x), scaled 2.
    void SetUp() override {
        parent = &SceneObject::Create("Parent").GetTransform();
        parent->SetLocalPosition({1, 0, 0});
        parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        child = &parent->GetSceneObject().CreateChild("Child").GetTransform();
        // In the world this is (3, 0, 0): the offset (0, 0, 1) is scaled to (0, 0, 2), turned to
        // (2, 0, 0) and moved by the parent's (1, 0, 0).
        child->SetLocalPosition({0, 0, 1});
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

}  // namespace

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    ExpectNear(child->GetPosition(), {3, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    // The turn that takes +z to +x takes +x to -z, and leaves +y, its axis, alone.
    ExpectNear(child->Right(), {0, 0, -1});
    ExpectNear(child->Up(), {0, 1, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    ExpectNear(child->GetLocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {3, 0, 0});

    // Going back to local undoes the parent in reverse order: (1, 4, 0) less (1, 0, 0) is (0, 4,
    // 0), the turn about y leaves it as it is, and dividing by 2 gives (0, 2, 0).
    child->SetPosition({1, 4, 0});
    ExpectNear(child->GetLocalPosition(), {0, 2, 0});
    // With no turn in the world, the local rotation has to cancel the parent's 90°, hence -90°
    // about y.
    child->SetRotation(Quaternion::Identity);
    EXPECT_LT(Quaternion::Angle(child->GetLocalRotation(), Quaternion::Euler(0, -90, 0)), 0.01f);
}

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTrip) {
    // An uneven scale together with a turn about all three axes makes a wrong order of scaling and
    // turning show up in the round trips.
    child->SetLocalScale({1, 3, 0.5f});
    child->SetLocalRotation(Quaternion::Euler(10, 20, 30));
    const Vector3 p{0.3f, -1.2f, 2.0f};
    ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p);
    ExpectNear(child->InverseTransformDirection(child->TransformDirection(p)), p);
    ExpectNear(child->InverseTransformVector(child->TransformVector(p)), p);
    ExpectNear(child->GetWorldToLocalMatrix().MultiplyPoint3x4(child->TransformPoint(p)), p);
    // A direction is turned but not scaled, so its length survives even under these scales.
    EXPECT_NEAR(child->TransformDirection(p).Magnitude(), p.Magnitude(), 1e-4f);
    // A vector takes scale and turn but no position, giving (2, 0, 0). The same numbers as a point
    // also take the parent's position, giving (3, 0, 0).
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(parent->TransformPoint({0, 0, 1}), {3, 0, 0});

    // A zero scale axis maps back to 0 rather than to infinity.
    parent->SetLocalScale({2, 0, 2});
    // Compared exactly, since the flattened axis has to give a plain 0, and a NaN would fail here
    // too.
    EXPECT_EQ(parent->InverseTransformPoint({1, 5, 0}).y, 0.0f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPose) {
    Transform& other = SceneObject::Create("Other").GetTransform();
    other.SetLocalPosition({0, 10, 0});

    // Keeping the world pose rewrites the local one: below (0, 10, 0), the world position (3, 0,
    // 0) becomes the local (3, -10, 0).
    child->SetParent(&other, Engine::ParentPose::KeepWorld);
    EXPECT_EQ(child->GetParent(), &other);
    ExpectNear(child->GetPosition(), {3, 0, 0});
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    ExpectNear(child->Forward(), {1, 0, 0});

    // The local position written by the move before is carried over unchanged, so the child now
    // stands elsewhere in the world.
    child->SetParent(parent, Engine::ParentPose::KeepLocal);
    ExpectNear(child->GetLocalPosition(), {3, -10, 0});

    child->SetParent(nullptr, Engine::ParentPose::KeepWorld);  // detach to the root
    EXPECT_EQ(child->GetParent(), nullptr);
    // An object without a parent is its own root.
    EXPECT_EQ(&child->GetRoot(), child);
    EXPECT_EQ(parent->GetChildCount(), 0u);
}

namespace {

// The world matrix from the local values alone, up the chain: what the cache must agree with.
Engine::Matrix4x4 ComposedWorld(const Transform& transform) {
    const Engine::Matrix4x4 local = Engine::Matrix4x4::TRS(transform.GetLocalPosition(), transform.GetLocalRotation(),
                                                           transform.GetLocalScale());
    const Transform* parent = transform.GetParent();
    // The parent's matrix stands on the left, so a point goes through the local pose first and
    // then up the chain; the recursion ends at the root.
    return parent != nullptr ? ComposedWorld(*parent) * local : local;
}

// Multiplies rotations alone, so that uneven scales up the chain, which would skew a rotation
// taken from the matrix, have no influence.
Quaternion ComposedRotation(const Transform& transform) {
    const Transform* parent = transform.GetParent();
    return parent != nullptr ? ComposedRotation(*parent) * transform.GetLocalRotation() : transform.GetLocalRotation();
}

// Two distinct types, so that a replacement can pick one the object does not have at the moment.
class DerivedTransform : public Transform {};
class OtherDerivedTransform : public Transform {};

}  // namespace

// Every kind of change above or at an object must reach the cached world values of what lies below.
TEST_F(TransformTest, CachedWorldValuesFollowEveryChange) {
    // The chain is now parent, child, middle, leaf. Most changes are made above the leaf, and the
    // leaf's values are what gets compared.
    Transform& middle = child->GetSceneObject().CreateChild("Middle").GetTransform();
    middle.SetLocalPosition({0.5f, 1, 0});
    Transform& leaf = middle.GetSceneObject().CreateChild("Leaf").GetTransform();
    // Middle's transform is replaced on the way; the leaf stays below whichever it has.
    const auto current = [&leaf]() -> Transform& { return *leaf.GetParent(); };
    leaf.SetLocalPosition({0, 0, 2});
    leaf.SetLocalRotation(Quaternion::Euler(0, 0, 30));
    Transform& other = SceneObject::Create("Other").GetTransform();
    other.SetLocalPosition({-4, 0, 1});
    other.SetLocalScale({1, 3, 1});

    // `what` names the change in a failure trace and `apply` carries it out.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The order matters, as each change works on the state left by the one before. Scaling `other`
    // reaches the leaf only while middle hangs below it, between the move there and the move back.
    const std::vector<Change> changes = {
        {"root moved", [&] { parent->SetLocalPosition({2, 1, 0}); }},
        {"root turned", [&] { parent->SetLocalRotation(Quaternion::Euler(10, 45, 0)); }},
        {"root scaled", [&] { parent->SetLocalScale({1, 2, 0.5f}); }},
        {"middle placed in the world", [&] { current().SetPosition({3, 3, 3}); }},
        {"middle turned in the world", [&] { current().SetRotation(Quaternion::Euler(0, -30, 5)); }},
        {"middle moved keeping its local pose", [&] { current().SetParent(&other, Engine::ParentPose::KeepLocal); }},
        {"new parent scaled", [&] { other.SetLocalScale({2, 1, 1}); }},
        {"middle moved back keeping its world pose", [&] { current().SetParent(child, Engine::ParentPose::KeepWorld); }},
        {"middle's transform replaced", [&] {
             // Holds the object and not its transform, because adding a component derived from
             // Transform replaces the transform that current() returned.
             SceneObject& object = current().GetSceneObject();
             // Picks the type not in place: the first round puts in DerivedTransform, the second
             // OtherDerivedTransform, the third DerivedTransform again.
             if (dynamic_cast<DerivedTransform*>(&object.GetTransform()) != nullptr)
                 object.AddComponent<OtherDerivedTransform>();
             else
                 object.AddComponent<DerivedTransform>();
         }},
        {"root given a world pose", [&] { parent->SetWorldPose({0, 1, 2}, Quaternion::Euler(0, 90, 0), {1, 1, 1}); }},
        {"leaf takes another's local pose", [&] { leaf.CopyLocalPose(other); }},
    };
    // Each cached world value is computed only when read: a change must reach whichever were read
    // before it, all of them or one alone.
    struct Read {
        // A read prepares the cache before a change, by deciding which world values are up to date
        // when the change arrives.
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Read> reads = {
        {"every value read before", [&] {
             (void)leaf.GetLocalToWorldMatrix();
             (void)leaf.GetWorldToLocalMatrix();
             (void)leaf.GetRotation();
         }},
        {"rotation alone read before", [&] {
             // The root is looked up each time because it is `other` while middle hangs below that
             // object.
             Transform& root = leaf.GetRoot();
             // Moving the root first makes the values cached below it stale, so the rotation read
             // next is the one brought up to date.
             root.SetLocalPosition(root.GetLocalPosition() + Vector3{0, 0.5f, 0});
             (void)leaf.GetRotation();
         }},
        {"position alone read before", [&] {
             Transform& root = leaf.GetRoot();
             // Moves the other way than the rotation case, and is again a real change that leaves
             // the position as the one value read since.
             root.SetLocalPosition(root.GetLocalPosition() - Vector3{0, 0.5f, 0});
             (void)leaf.GetPosition();
         }},
    };
    // Three different non-zero coordinates, so a mixed-up axis or a lost scale alters the result.
    const Vector3 probe{0.25f, -1, 0.5f};
    // Round after round, so that each change is a real one in every round.
    for (const auto& read : reads) for (const auto& change : changes) {
        SCOPED_TRACE(std::string(read.what) + ", " + change.what);
        // The read has to come before the change: without it nothing would be cached, and a change
        // that failed to reach the cache would go unnoticed.
        read.apply();
        change.apply();
        // Taken after the change and from local values only, so a stale cache cannot leak into
        // what is expected.
        const Engine::Matrix4x4 expected = ComposedWorld(leaf);
        ExpectNear(leaf.GetPosition(), expected.MultiplyPoint3x4(Vector3::Zero));
        ExpectNear(leaf.TransformPoint(probe), expected.MultiplyPoint3x4(probe));
        ExpectNear(leaf.TransformVector(probe), expected.MultiplyVector(probe));
        // Starts from the independently composed world point and not from TransformPoint, so that
        // matching errors in both directions cannot cancel out.
        ExpectNear(leaf.InverseTransformPoint(expected.MultiplyPoint3x4(probe)), probe);
        ExpectNear(leaf.GetWorldToLocalMatrix().MultiplyPoint3x4(expected.MultiplyPoint3x4(probe)), probe);
        EXPECT_LT(Quaternion::Angle(leaf.GetRotation(), ComposedRotation(leaf)), 0.01f);
        // Middle is checked as well, since the leaf may be right while the level above it still
        // holds an old rotation.
        EXPECT_LT(Quaternion::Angle(current().GetRotation(), ComposedRotation(current())), 0.01f);
    }
}

TEST_F(TransformTest, ACloneComputesItsOwnWorldValuesAndInverse) {
    child->SetLocalRotation(Quaternion::Euler(0, 0, 40));
    child->SetLocalScale({1, 0.5f, 3});
    // Every world value of the original read, and so kept, before it is cloned.
    (void)child->GetWorldToLocalMatrix();
    (void)child->GetRotation();
    (void)child->GetPosition();
    Transform& other = SceneObject::Create("Other").GetTransform();
    other.SetLocalPosition({0, -3, 2});
    other.SetLocalRotation(Quaternion::Euler(30, 0, 0));
    Transform& clone = Engine::Instantiate(child->GetSceneObject(), &other.GetSceneObject(), Engine::ParentPose::KeepLocal).GetTransform();

    const Vector3 probe{0.5f, 1, -2};
    for (Transform* transform : {child, &clone}) {
        SCOPED_TRACE(transform == child ? "original" : "clone");
        const Engine::Matrix4x4 expected = ComposedWorld(*transform);
        EXPECT_TRUE(transform->GetLocalToWorldMatrix() == expected) << "the same products in the same order";
        ExpectNear(transform->InverseTransformPoint(expected.MultiplyPoint3x4(probe)), probe);
        EXPECT_TRUE(transform->GetRotation() == ComposedRotation(*transform));
    }
    parent->SetLocalPosition({5, 5, 5});
    ExpectNear(clone.InverseTransformPoint(ComposedWorld(clone).MultiplyPoint3x4(probe)), probe);
    ExpectNear(child->InverseTransformPoint(ComposedWorld(*child).MultiplyPoint3x4(probe)), probe);
}

TEST_F(TransformTest, AWorldMatrixWithAnotherLastRowIsKeptWhole) {
    // An infinite scale turns the product's last row into NaN: what is read back is that product,
    // bit for bit, not a pose's (0, 0, 0, 1).
    const auto bitsEqual = [](const Engine::Matrix4x4& a, const Engine::Matrix4x4& b) {
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                if (std::bit_cast<std::uint32_t>(a(row, column)) != std::bit_cast<std::uint32_t>(b(row, column)))
                    return false;
        return true;
    };
    child->SetLocalScale({std::numeric_limits<float>::infinity(), 1, 1});
    const Engine::Matrix4x4 whole = child->GetLocalToWorldMatrix();
    EXPECT_TRUE(std::isnan(whole(3, 0)));
    EXPECT_TRUE(bitsEqual(whole, ComposedWorld(*child)));
    Transform& below = child->GetSceneObject().CreateChild("Below").GetTransform();
    below.SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(bitsEqual(below.GetLocalToWorldMatrix(), ComposedWorld(below)));

    child->SetLocalScale({1, 1, 1});
    EXPECT_TRUE(bitsEqual(child->GetLocalToWorldMatrix(), ComposedWorld(*child))) << "a pose again";
    EXPECT_TRUE(bitsEqual(below.GetLocalToWorldMatrix(), ComposedWorld(below)));
    ExpectNear(below.GetPosition(), ComposedWorld(below).MultiplyPoint3x4(Vector3::Zero));
}

namespace {

// Notes each transform notification as "<object>.<what>" and runs `react` with it.
class Listener : public Engine::Component {
public:
    // May be empty. It runs inside the notification, which lets a test read or destroy objects at
    // that very moment.
    std::function<void(Listener&, const std::string&)> react;

protected:
    void OnTransformChanged() override { Note("changed"); }
    void OnTransformParentChanged() override { Note("parent"); }
    void OnTransformChildrenChanged() override { Note("children"); }
    void OnTransformChildStateChanged() override { Note("child state"); }

private:
    void Note(const std::string& what) {
        // The entry is written before `react` runs, so notifications caused by the reaction come
        // after it in the journal.
        TestSupport::ProbeJournal().push_back(GetName() + "." + what);
        if (react) react(*this, what);
    }
};

using Strings = std::vector<std::string>;

// A ── B ── C, each with a listener.
class TransformNotificationTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        a = &SceneObject::Create("A");
        b = &a->CreateChild("B");
        c = &b->CreateChild("C");
        for (SceneObject* object : {a, b, c}) object->AddComponent<Listener>();
        // Adding children and components may already have noted something; each test starts from
        // an empty journal.
        TestSupport::TakeProbeJournal();
    }
    static Strings Taken(bool withChanges) {
        Strings taken;
        // The journal is emptied either way. Without changes, the ".changed" entries are thrown
        // away and not kept for a later call.
        for (const auto& entry : TestSupport::TakeProbeJournal())
            if (withChanges || entry.find(".changed") == std::string::npos) taken.push_back(entry);
        return taken;
    }

    SceneObject* a = nullptr;
    SceneObject* b = nullptr;
    SceneObject* c = nullptr;
};

}  // namespace

TEST_F(TransformNotificationTest, PoseChangesNotifyOncePerReadWithCurrentValues) {
    // The position of C is read first so that the whole chain is up to date; an object that is
    // already stale is not told again.
    Transform& top = a->GetTransform();
    (void)c->GetTransform().GetPosition();
    Vector3 readBelow;
    // B is told before C, yet reading C from here must already give the new position, so stale
    // marks have to reach the whole subtree before the first notification goes out.
    b->GetComponent<Listener>()->react = [&](Listener&, const std::string& what) {
        if (what == "changed") readBelow = c->GetTransform().GetPosition();
    };

    top.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Taken(true), (Strings{"A.changed", "B.changed", "C.changed"}));
    // What a notified component reads below itself is already the new pose.
    ExpectNear(readBelow, c->GetTransform().GetPosition());
    ExpectNear(readBelow, {1, 0, 0});

    b->GetComponent<Listener>()->react = nullptr;
    top.SetLocalPosition({2, 0, 0});
    EXPECT_EQ(Taken(true), (Strings{"A.changed", "B.changed", "C.changed"})) << "read inside the last notification";
    // Nothing was read since the move to 2, so this move stays silent although the position does
    // change.
    top.SetLocalPosition({2.5f, 0, 0});
    EXPECT_EQ(Taken(true), Strings{}) << "stale already: told once";
    (void)b->GetTransform().GetPosition();
    // Reading B brought A and B up to date but left C stale, so the notifications stop at B.
    top.SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Taken(true), (Strings{"A.changed", "B.changed"})) << "C was not read since";
    (void)c->GetTransform().GetRotation();
    top.SetLocalPosition({4, 0, 0});
    EXPECT_EQ(Taken(true), (Strings{"A.changed", "B.changed", "C.changed"})) << "C's world rotation was read";
    (void)c->GetTransform().GetPosition();
    // C was read just before, so everything is up to date, and the silence that follows can only
    // come from the values being equal.
    top.SetLocalPosition({4, 0, 0});
    top.SetLocalScale(Vector3::One);
    EXPECT_EQ(Taken(true), Strings{}) << "the same values are no change";
}

TEST_F(TransformNotificationTest, HierarchyChangesNotifyTheMovedAndBothParents) {
    SceneObject& d = SceneObject::Create("D");
    d.AddComponent<Listener>();
    // The template has no listener, so neither it nor its clone writes entries of its own.
    SceneObject& templ = SceneObject::Create("Template");
    templ.SetActive(false);
    TestSupport::TakeProbeJournal();

    struct Stage {
        const char* what;
        std::function<void()> act;
        Strings expected;
    };
    // The stages build on each other: the child "New" made by the first is used by the next three,
    // and B stays below D once it has moved there.
    const std::vector<Stage> stages = {
        {"child created", [&] { a->CreateChild("New"); }, {"A.children"}},
        {"child deactivated", [&] { a->FindChild("New")->SetActive(false); }, {"A.child state"}},
        {"child deactivated again", [&] { a->FindChild("New")->SetActive(false); }, {}},
        {"child activated", [&] { a->FindChild("New")->SetActive(true); }, {"A.child state"}},
        {"subtree moved", [&] { b->GetTransform().SetParent(&d.GetTransform(), Engine::ParentPose::KeepWorld); },
         {"B.parent", "C.parent", "A.children", "D.children"}},
        {"clone placed", [&] { Engine::Instantiate(templ, &d, Engine::ParentPose::KeepLocal); }, {"D.children"}},
        {"sibling order changed", [&] { b->SetSiblingIndex(1); }, {"D.children"}},
        {"sibling order kept", [&] { b->SetSiblingIndex(1); }, {}},
        {"child destroyed: asked for now, gone at the end of the frame",
         [&] {
             // Asking twice must tell the parent once. The request notifies D of a changed child
             // state, and the children notification follows when the frame removes B.
             Engine::Destroy(b);
             Engine::Destroy(b);
             // Takes the entries of the request here, so what is left for the stage's own
             // comparison comes from the frame alone.
             EXPECT_EQ(Taken(false), Strings{"D.child state"});
             Step(1, 0.0);
         },
         {"D.children"}},
    };
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.what);
        stage.act();
        // Pose changes are left out because whether they are noted depends on what was read
        // before, which is not the subject here.
        EXPECT_EQ(Taken(false), stage.expected);
    }

    // Destruction asked for from inside a notification waits for it to end.
    a->GetComponent<Listener>()->react = [](Listener& self, const std::string& what) {
        // Index 1 is the child being created, since "New" is still at index 0 and B has moved
        // away. The reaction thus destroys an object whose creation has not returned yet.
        if (what == "children") Engine::DestroyImmediate(&self.GetTransform().GetChild(1).GetSceneObject());
    };
    SceneObject& made = a->CreateChild("Made");
    EXPECT_TRUE(made.IsAlive());
    EXPECT_TRUE(made.IsDestroyRequested());
    // A Ref can still be asked about the object once it is gone, unlike the plain reference.
    const Engine::Ref<SceneObject> madeRef = made;
    // Cleared before the frame because removing the child notifies A again, and by then there
    // would be no child at index 1.
    a->GetComponent<Listener>()->react = nullptr;
    Step(1, 0.0);
    EXPECT_FALSE(Engine::IsAlive(madeRef));
}
