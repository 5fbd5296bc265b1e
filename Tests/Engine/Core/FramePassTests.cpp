#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::FramePass;
using Engine::Scene;
using Engine::SceneObject;
using TestSupport::OrderedProbe;
using TestSupport::Probe;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

class FramePassTest : public TestSupport::RuntimeFixture {
protected:
    Scene& scene() { return ActiveScene(); }
    std::size_t InPass(FramePass pass) { return scene().CountInPass(pass); }
};

void Note(const Engine::Component& component, const char* callback) {
    TestSupport::ProbeJournal().push_back(component.GetName() + "." + callback);
}

// Does its work when made and nothing per frame, as most components.
class Quiet : public Engine::Component {
public:
    int awakened = 0;

protected:
    void Awake() override { ++awakened; }
};

// A quiet type's subtype that works every frame, and one more below it that adds nothing.
class Ticking : public Quiet {
protected:
    void Update() override { Note(*this, "Update"); }
};
class TickingToo : public Ticking {};

class LateOnly : public Engine::Component {
public:
    static constexpr int ExecutionOrder = -100;

protected:
    void LateUpdate() override { Note(*this, "LateUpdate"); }
};

class StartOnly : public Engine::Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

// Works every frame only while it has work; starts idle.
class OnCall : public Engine::Component {
public:
    void Want(bool work) { SetUpdating(work); }

protected:
    void Awake() override { SetUpdating(false); }
    void OnEnable() override { Note(*this, "OnEnable"); }
    void OnDisable() override { Note(*this, "OnDisable"); }
    void Update() override { Note(*this, "Update"); }
    void LateUpdate() override {
        Note(*this, "LateUpdate");
        // Its last call: work done.
        Want(false);
    }
};

// From its Start, adds a quiet component and one that starts to another object.
class Spawner : public Engine::Component {
public:
    SceneObject* target = nullptr;

protected:
    void Start() override {
        target->AddComponent<Quiet>();
        target->AddComponent<StartOnly>();
    }
};

class PoseWatcher : public Engine::Component {
public:
    int changes = 0;

private:
    void OnTransformChanged() override { ++changes; }
};

}  // namespace

// A frame calls a component only in the passes its type overrides, in execution order as before;
// the quiet ones are in no pass once their type is known, even when added later.
TEST_F(FramePassTest, OnlyTypesThatOverrideACallbackTakePartInItsPass) {
    LoadScene([](Scene& scene) {
        scene.CreateObject("Late").AddComponent<OrderedProbe<50>>();
        for (int i = 0; i < 200; ++i) scene.CreateObject("Quiet" + std::to_string(i)).AddComponent<Quiet>();
        scene.CreateObject("Lately").AddComponent<LateOnly>();
        scene.CreateObject("Early").AddComponent<OrderedProbe<-50>>();
        scene.CreateObject("Default").AddComponent<Probe>();
    });
    EXPECT_EQ(InPass(FramePass::Start), 204u);
    Step(1, 0.02);
    TakeProbeJournal();
    EXPECT_EQ(InPass(FramePass::Start), 0u);
    EXPECT_EQ(InPass(FramePass::FixedUpdate), 3u);
    EXPECT_EQ(InPass(FramePass::Update), 3u);
    EXPECT_EQ(InPass(FramePass::LateUpdate), 4u);

    // The quiet type is known now: more of it join nothing. Its subtypes are types of their own.
    for (int i = 0; i < 100; ++i) SceneObject::Create("More" + std::to_string(i)).AddComponent<Quiet>();
    SceneObject::Create("Ticking").AddComponent<Ticking>();
    SceneObject::Create("TickingToo").AddComponent<TickingToo>();
    EXPECT_EQ(InPass(FramePass::Update), 5u);
    EXPECT_EQ(InPass(FramePass::LateUpdate), 6u);
    Step(1, 0.02);
    EXPECT_EQ(TakeProbeJournal(),
              (Strings{"Early.FixedUpdate", "Default.FixedUpdate", "Late.FixedUpdate", "Early.Update", "Default.Update",
                       "Ticking.Update", "TickingToo.Update", "Late.Update", "Lately.LateUpdate", "Early.LateUpdate",
                       "Default.LateUpdate", "Late.LateUpdate"}));
    EXPECT_EQ(InPass(FramePass::Update), 5u);
    EXPECT_EQ(InPass(FramePass::LateUpdate), 4u);
    EXPECT_EQ(InPass(FramePass::FixedUpdate), 3u);
    // Their other callbacks still ran.
    EXPECT_EQ(scene().FindObject("More99")->GetComponent<Quiet>()->awakened, 1);
    EXPECT_EQ(scene().FindObject("Ticking")->GetComponent<Ticking>()->awakened, 1);
}

// Start runs once, before the first frame's updates, for components whatever passes they are in;
// leaving and rejoining the frame keeps each component where its type puts it.
TEST_F(FramePassTest, EnableDisableAndStartKeepTheirRules) {
    auto& starter = SceneObject::Create("Starter").AddComponent<StartOnly>();
    auto& ticking = SceneObject::Create("Ticking").AddComponent<Ticking>();
    auto& quiet = SceneObject::Create("Quiet").AddComponent<Quiet>();
    auto& probe = SceneObject::Create("Probe").AddComponent<Probe>();
    // Disabled before its first frame: it starts once enabled again, not before.
    probe.SetEnabled(false);
    EXPECT_EQ(InPass(FramePass::Start), 3u);
    TakeProbeJournal();
    Step(1, 0.0);
    EXPECT_EQ(starter.starts, 1);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Ticking.Update"}));

    for (Engine::Component* component : std::vector<Engine::Component*>{&starter, &ticking, &quiet, &probe})
        component->SetEnabled(false);
    EXPECT_EQ(InPass(FramePass::Update), 0u);
    for (Engine::Component* component : std::vector<Engine::Component*>{&probe, &quiet, &ticking, &starter})
        component->SetEnabled(true);
    EXPECT_EQ(InPass(FramePass::Start), 1u);
    EXPECT_EQ(InPass(FramePass::Update), 2u);
    TakeProbeJournal();
    Step(1, 0.0);
    EXPECT_EQ(starter.starts, 1);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Probe.Start", "Ticking.Update", "Probe.Update", "Probe.LateUpdate"}));

    ticking.GetSceneObject().SetActive(false);
    EXPECT_EQ(InPass(FramePass::Update), 1u);
    ticking.GetSceneObject().SetActive(true);
    EXPECT_EQ(InPass(FramePass::Update), 2u);
}

// Transform notifications follow the same rule by type: one that listens still hears every change
// after the others on its object turned out deaf.
TEST_F(FramePassTest, TransformNotificationsReachTheTypesThatListen) {
    SceneObject& object = SceneObject::Create("Object");
    object.AddComponent<Quiet>();
    auto& watcher = object.AddComponent<PoseWatcher>();
    object.AddComponent<Quiet>();
    for (int i = 1; i <= 3; ++i) {
        // Read, so that the change is told.
        EXPECT_EQ(object.GetTransform().GetPosition().x, static_cast<float>(i - 1));
        object.GetTransform().SetLocalPosition({static_cast<float>(i), 0, 0});
        EXPECT_EQ(watcher.changes, i);
    }
}

// A component switches its per-frame callbacks off and on without leaving the frame otherwise: no
// OnDisable or OnEnable, and back in execution order once on again.
TEST_F(FramePassTest, AComponentThatIsNotUpdatingCostsTheFrameNothing) {
    auto& late = SceneObject::Create("Late").AddComponent<OrderedProbe<50>>();
    auto& onCall = SceneObject::Create("OnCall").AddComponent<OnCall>();
    SceneObject::Create("Default").AddComponent<Probe>();
    EXPECT_FALSE(onCall.IsUpdating());
    Step(1, 0.0);
    EXPECT_EQ(InPass(FramePass::Update), 2u);
    TakeProbeJournal();

    // Switched on from inside the Update pass, it waits for the next pass that begins and comes in
    // execution order there; from its LateUpdate it switches off.
    late.react = [&onCall](auto&, const std::string& callback) {
        if (callback == "Update") onCall.Want(true);
    };
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Default.Update", "Late.Update", "OnCall.LateUpdate", "Default.LateUpdate",
                                           "Late.LateUpdate"}));
    EXPECT_FALSE(onCall.IsUpdating());
    late.react = nullptr;
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Default.Update", "Late.Update", "Default.LateUpdate", "Late.LateUpdate"}));
    EXPECT_EQ(InPass(FramePass::Update), 2u);
    EXPECT_EQ(InPass(FramePass::LateUpdate), 2u);

    // Switched on between frames it works in both passes, in order.
    onCall.Want(true);
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"OnCall.Update", "Default.Update", "Late.Update", "OnCall.LateUpdate",
                                           "Default.LateUpdate", "Late.LateUpdate"}));

    // Off, it still leaves and joins the scene as any component; switched on while disabled it works
    // once enabled.
    onCall.SetEnabled(false);
    onCall.Want(true);
    EXPECT_EQ(InPass(FramePass::Update), 2u);
    onCall.SetEnabled(true);
    EXPECT_EQ(InPass(FramePass::Update), 3u);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"OnCall.OnDisable", "OnCall.OnEnable"}));
}

// Components whose type is known to do nothing in Start nor in any frame pass are counted in the
// Start pass as if listed, and the counts follow the same rules as for those listed: disabled,
// destroyed or made inactive before their first frame they leave it, enabled again they come back,
// started they are in it no more; one added by another's Start is done with in the same frame.
TEST_F(FramePassTest, QuietComponentsCountAsStartingUntilTheirFirstFrameAsListedOnesDo) {
    // The quiet type's empty callbacks are learnt here, whatever ran before: a fixed step too.
    SceneObject::Create("First").AddComponent<Quiet>();
    Step(1, 0.02);
    ASSERT_EQ(InPass(FramePass::Start), 0u);

    std::vector<Quiet*> quiet;
    for (int i = 0; i < 4; ++i) quiet.push_back(&SceneObject::Create("Quiet" + std::to_string(i)).AddComponent<Quiet>());
    auto& starter = SceneObject::Create("Starter").AddComponent<StartOnly>();
    EXPECT_EQ(InPass(FramePass::Start), 5u);
    quiet[0]->SetEnabled(false);
    EXPECT_EQ(InPass(FramePass::Start), 4u);
    quiet[0]->SetEnabled(false);
    EXPECT_EQ(InPass(FramePass::Start), 4u);
    quiet[0]->SetEnabled(true);
    EXPECT_EQ(InPass(FramePass::Start), 5u);
    quiet[1]->GetSceneObject().SetActive(false);
    EXPECT_EQ(InPass(FramePass::Start), 4u);
    Engine::DestroyImmediate(&quiet[2]->GetSceneObject());
    EXPECT_EQ(InPass(FramePass::Start), 3u);
    Step(1, 0.0);
    EXPECT_EQ(InPass(FramePass::Start), 0u);
    EXPECT_EQ(starter.starts, 1);

    // Started: leaving and coming back is no new start. The one inactive all along has not started.
    quiet[0]->SetEnabled(false);
    quiet[0]->SetEnabled(true);
    quiet[3]->GetSceneObject().SetActive(false);
    quiet[3]->GetSceneObject().SetActive(true);
    EXPECT_EQ(InPass(FramePass::Start), 0u);
    quiet[1]->GetSceneObject().SetActive(true);
    EXPECT_EQ(InPass(FramePass::Start), 1u);
    Step(1, 0.0);
    EXPECT_EQ(InPass(FramePass::Start), 0u);

    // Added from inside the Start pass: the quiet one and the starting one are both done with by the
    // frame's end.
    SceneObject& target = SceneObject::Create("Target");
    SceneObject::Create("Spawner").AddComponent<Spawner>().target = &target;
    Step(1, 0.0);
    EXPECT_EQ(InPass(FramePass::Start), 0u);
    ASSERT_NE(target.GetComponent<StartOnly>(), nullptr);
    EXPECT_EQ(target.GetComponent<StartOnly>()->starts, 1);
    EXPECT_EQ(target.GetComponent<Quiet>()->awakened, 1);

    // Frames that count none leave those counted long ago started.
    Step(3, 0.0);
    for (Quiet* component : {quiet[0], quiet[1], quiet[3]}) {
        component->SetEnabled(false);
        EXPECT_EQ(InPass(FramePass::Start), 0u);
        component->SetEnabled(true);
        EXPECT_EQ(InPass(FramePass::Start), 0u);
    }
}
