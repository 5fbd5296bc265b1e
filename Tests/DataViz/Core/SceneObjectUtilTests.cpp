/*
 * Tests the destruction helpers by the OnDestroy entries that probe components leave in a journal.
 * The helpers only mark objects, so each case steps the runtime before it looks for the result.
 * Between them the cases fix the order of destruction, which children are spared, and what happens
 * with null, pending or dead objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataViz/Core/SceneObjectUtil.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::SceneObjectUtil;
using Strings = std::vector<std::string>;
using TestSupport::Probe;

class SceneObjectUtilTest : public TestSupport::RuntimeFixture {
public:
    // A parent with a probed child of each name; names starting with "template" are inactive.
    Engine::SceneObject& NewParent(const Strings& children) {
        auto& parent = Engine::SceneObject::Create("Parent");
        for (const auto& name : children) {
            auto& child = parent.CreateChild(name);
            child.AddComponent<Probe>();
            // A prefix test: "template row" is switched off, "row 1" stays on.
            if (name.rfind("template", 0) == 0) child.SetActive(false);
        }
        // Discards the entries from building the children, so a test starts with an empty journal.
        TestSupport::TakeProbeJournal();
        return parent;
    }

    static Strings Destroyed() {
        Strings names;
        // Taking the journal empties it, so each call reports only what was destroyed since the
        // last one. The suffix has 10 characters: "a.OnDestroy" gives "a".
        for (const auto& entry : TestSupport::TakeProbeJournal())
            if (entry.ends_with(".OnDestroy")) names.push_back(entry.substr(0, entry.size() - 10));
        return names;
    }
};

TEST_F(SceneObjectUtilTest, DestroyChildrenGoesLastFirstAtTheEndOfTheFrame) {
    auto& parent = NewParent({"a", "b", "c"});
    Step(1);  // started
    TestSupport::TakeProbeJournal();

    SceneObjectUtil::DestroyChildren(&parent.GetTransform());
    // Still three children and no OnDestroy: before the step, destruction is only pending.
    EXPECT_EQ(parent.GetChildCount(), 3u);
    EXPECT_TRUE(Destroyed().empty());
    Step();
    EXPECT_EQ(Destroyed(), (Strings{"c", "b", "a"}));
    EXPECT_EQ(parent.GetChildCount(), 0u);
}

TEST_F(SceneObjectUtilTest, DestroyActiveChildrenKeepsInactiveTemplates) {
    auto& parent = NewParent({"template row", "row 1", "row 2"});
    // A child switched off by its parent still has its own active flag set.
    auto& holder = parent.CreateChild("holder");
    // The holder has no probe of its own, so its destruction shows up through "inner".
    holder.CreateChild("inner").AddComponent<Probe>();
    // Now every child is inactive in the hierarchy, so only a check of each child's own flag can
    // tell the template from the rows.
    parent.SetActive(false);
    TestSupport::TakeProbeJournal();

    SceneObjectUtil::DestroyActiveChildren(&parent.GetTransform());
    Step();
    // The holder was added last and goes first, then the rows backwards.
    EXPECT_EQ(Destroyed(), (Strings{"inner", "row 2", "row 1"}));
    ASSERT_EQ(parent.GetChildCount(), 1u);
    EXPECT_EQ(parent.GetChild(0).GetName(), "template row");
}

TEST_F(SceneObjectUtilTest, DestroySafeIgnoresNullGoneAndPendingObjects) {
    // The cast gives the null a pointer type, which a bare nullptr lacks.
    SceneObjectUtil::DestroySafe(static_cast<Engine::Object*>(nullptr));
    SceneObjectUtil::DestroyChildren(nullptr);
    SceneObjectUtil::DestroyActiveChildren(nullptr);

    auto& object = Engine::SceneObject::Create("Element");
    auto& probe = object.AddComponent<Probe>();
    // The handle can still be asked about the probe after the step, when the plain reference may
    // no longer be used.
    Engine::Ref<Probe> handle(probe);
    SceneObjectUtil::DestroySafe(handle);
    SceneObjectUtil::DestroySafe(&probe);  // pending: harmless
    Step();
    EXPECT_FALSE(Engine::IsAlive(handle));
    // Only the component went; its object lives on and is destroyed separately below.
    EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    SceneObjectUtil::DestroySafe(handle);  // gone

    Engine::Ref<Engine::SceneObject> objectHandle(object);
    SceneObjectUtil::DestroySafe(objectHandle);
    Step();
    EXPECT_FALSE(Engine::IsAlive(objectHandle));
}

}  // namespace
