#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/AssetRegistry.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Primitives.h"
#include "Engine/Text/Font.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/Support/CallbackProbe.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Scene;
using Engine::SceneManager;
using TestSupport::ProbeJournal;
using TestSupport::TakeProbeJournal;
using Strings = std::vector<std::string>;

namespace {

class SceneManagerTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        for (const char* name : {"Menu", "Forest"}) {
            // The name is captured as a std::string so that it can be joined to the literals with
            // a plus; two character pointers could not be.
            SceneManager::RegisterScene(name, [name = std::string(name)](Scene& scene) {
                ProbeJournal().push_back("build " + name);
                scene.CreateObject(name + "Object").AddComponent<TestSupport::Probe>();
            });
        }
    }
};

// A component that follows scene loads, as static code and scene components do.
class LoadListener : public Engine::Component {
protected:
    // The event is raised after the new objects are enabled, so subscribing here is early enough
    // to hear the load of the component's own scene.
    void OnEnable() override {
        loaded = SceneManager::SceneLoaded().Subscribe(*this, [this](Scene& scene) {
            ProbeJournal().push_back(GetName() + " saw " + scene.GetName());
        });
    }
    // Unloading a scene disables its components first, so the callback, which uses this, is gone
    // before the component is destroyed.
    void OnDisable() override { loaded.Unsubscribe(); }

private:
    Engine::Subscription loaded;
};

}  // namespace

TEST_F(SceneManagerTest, LoadOrderHooksAndTheLoadedEvent) {
    int hookRuns = 0;
    // Hooks run once, ahead of the first builder, so they can prepare what builders rely on. The
    // second load below leaves the count at 1.
    SceneManager::AddBeforeFirstSceneHook([&] {
        ++hookRuns;
        ProbeJournal().push_back("hook");
    });
    Engine::Subscription loaded = SceneManager::SceneLoaded().Subscribe(
        [](Scene& scene) { ProbeJournal().push_back("loaded " + scene.GetName()); });
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "");

    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "");  // at the frame boundary only
    Step(1, 0.0);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    // Taking the journal also empties it, so each expectation lists only what happened since the
    // one before.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"hook", "build Menu", "MenuObject.Awake", "MenuObject.OnEnable",
                                           "loaded Menu"}));
    // The load came at the end of the previous frame, so Start and the first Update fall in this
    // one.
    Step(1, 0.0);
    EXPECT_EQ(TakeProbeJournal(), (Strings{"MenuObject.Start", "MenuObject.Update", "MenuObject.LateUpdate"}));

    SceneManager::LoadScene("Forest");
    Step(1, 0.0);
    // The outgoing scene still gets its full frame, and is destroyed before the next builder runs,
    // so the two never overlap.
    EXPECT_EQ(TakeProbeJournal(),
              (Strings{"MenuObject.Update", "MenuObject.LateUpdate", "MenuObject.OnDisable", "MenuObject.OnDestroy",
                       "build Forest", "ForestObject.Awake", "ForestObject.OnEnable", "loaded Forest"}));
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().FindObject("MenuObject"), nullptr);

    // A hook added after the first scene runs at once.
    SceneManager::AddBeforeFirstSceneHook([&] { ++hookRuns; });
    EXPECT_EQ(hookRuns, 2);
}

TEST_F(SceneManagerTest, ComponentsHearTheLoadOfTheirOwnScene) {
    SceneManager::RegisterScene("Listening", [](Scene& scene) { scene.CreateObject("Listener").AddComponent<LoadListener>(); });
    SceneManager::LoadScene("Listening");
    SceneManager::ApplyPendingLoad();
    // The builder of this scene writes nothing to the journal, hence the single entry.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Listener saw Listening"}));
    SceneManager::LoadScene("Menu");
    Step(1, 0.0);
    // Unloaded with its scene: it hears no more.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"build Menu", "MenuObject.Awake", "MenuObject.OnEnable"}));
}

// Carried out at once, such a load would free the scene its callers run in.
TEST_F(SceneManagerTest, ALoadAskedForInsideALoadOrAFrameWaitsForTheFrameEnd) {
    Engine::Subscription loaded = SceneManager::SceneLoaded().Subscribe(
        [](Scene& scene) { ProbeJournal().push_back("loaded " + scene.GetName()); });
    // The probe asks for Menu at three moments: while its own scene is loading, during a frame,
    // and while its scene is being unloaded. In each, ApplyPendingLoad must return false and leave
    // the request waiting.
    SceneManager::RegisterScene("Eager", [](Scene& scene) {
        scene.CreateObject("Eager").AddComponent<TestSupport::Probe>().react = [](TestSupport::Probe&,
                                                                                  const std::string& callback) {
            if (callback != "Awake" && callback != "Update" && callback != "OnDestroy") return;
            SceneManager::LoadScene("Menu");
            EXPECT_FALSE(SceneManager::ApplyPendingLoad());
        };
    });
    SceneManager::LoadScene("Eager");
    EXPECT_TRUE(SceneManager::ApplyPendingLoad());
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Eager.Awake", "Eager.OnEnable", "loaded Eager"}));
    // Pending because Awake asked for it. As react is assigned only after AddComponent returns,
    // this also shows that Awake waits until the builder is done.
    EXPECT_TRUE(SceneManager::IsLoadPending());
    Step(1, 0.0);
    // Awake and Update both asked for Menu, yet it is built once: requests made before the load
    // are carried out as one.
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Eager.Start", "Eager.Update", "Eager.LateUpdate", "Eager.OnDisable",
                                           "Eager.OnDestroy", "build Menu", "MenuObject.Awake", "MenuObject.OnEnable",
                                           "loaded Menu"}));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Menu");
    // The request made in OnDestroy came after the current load had begun, so it isn't swallowed
    // by it and stays for the next frame.
    EXPECT_TRUE(SceneManager::IsLoadPending());  // asked for by the unload
}

TEST_F(SceneManagerTest, UnknownScenesAreRefused) {
    EXPECT_TRUE(SceneManager::CanLoad("Menu"));
    EXPECT_FALSE(SceneManager::CanLoad("menu"));  // names compare exactly
    SceneManager::LoadScene("Nowhere");
    // The name is checked when the load is asked for, so a bad one never becomes pending and the
    // current scene stays.
    EXPECT_FALSE(SceneManager::IsLoadPending());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("'Nowhere'"), std::string::npos);
}

TEST_F(SceneManagerTest, ABuilderThatThrowsStillGivesAScene) {
    SceneManager::RegisterScene("Broken", [](Scene& scene) {
        scene.CreateObject("Made").AddComponent<TestSupport::Probe>();
        // The exception is logged instead of passed on. The object made before it is kept and
        // woken, and the scene becomes the active one.
        throw std::runtime_error("builder failed");
    });
    SceneManager::LoadScene("Broken");
    SceneManager::ApplyPendingLoad();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Broken");
    EXPECT_EQ(log.Exceptions(), (Strings{"builder failed"}));
    EXPECT_EQ(TakeProbeJournal(), (Strings{"Made.Awake", "Made.OnEnable"}));
}

namespace {

class Config : public Engine::Object {
public:
    int kind = 0;
};
class ChartConfig : public Config {};

struct Counter {
    int value = 0;
};
// Access goes through the wrapper on each call, which is what lets Runtime::Reset bring the value
// back to that of a new Counter; a plain static would carry it into the next test.
Counter& SharedCounter() {
    static Engine::ProcessStatic<Counter> counter;
    return *counter;
}

}  // namespace

TEST_F(SceneManagerTest, AssetsLiveAcrossSceneLoadsUntilDestroyed) {
    // The reference is to the base type while the object is a ChartConfig, so lookups by either
    // type must find it.
    Config& bar = Engine::AssetRegistry::Create<ChartConfig>("Bar");
    Engine::AssetRegistry::Create<Config>("Line").kind = 1;
    const Engine::Ref<Config> handle(bar);
    SceneManager::LoadScene("Menu");
    Step(1, 0.0);
    EXPECT_EQ(Engine::AssetRegistry::Find<Config>("Bar"), &bar);
    // Lookup goes by the object's real type as well as its name: Line is a plain Config, so it
    // isn't found as a ChartConfig.
    EXPECT_EQ(Engine::AssetRegistry::Find<ChartConfig>("Line"), nullptr);
    EXPECT_EQ(Engine::AssetRegistry::FindAll<Config>().size(), 2u);
    EXPECT_EQ(Engine::AssetRegistry::FindFirst<ChartConfig>(), &bar);

    Engine::Destroy(&bar);
    // The step lets the destruction take effect; after it the handle is dead and only Line is left
    // in the registry.
    Step(1, 0.0);
    EXPECT_FALSE(Engine::IsAlive(handle));
    EXPECT_EQ(Engine::AssetRegistry::Find<Config>("Bar"), nullptr);
    EXPECT_EQ(Engine::AssetRegistry::Count(), 1u);
}

TEST_F(SceneManagerTest, ProcessStaticsSurviveLoadsAndResetForTests) {
    SharedCounter().value = 5;
    SceneManager::LoadScene("Menu");
    Step(1, 0.0);
    EXPECT_EQ(SharedCounter().value, 5);
    Engine::Runtime::Reset();
    EXPECT_EQ(SharedCounter().value, 0);
}

// In a process of its own, whose fonts are not loaded yet: the first load is the engine's start-up.
TEST(SceneManagerStartUp, WithoutTheDefaultFontsTheFirstLoadStopsNamingThePackage) {
    // In this style GoogleTest starts the test program afresh for the child, so fonts loaded by
    // earlier tests in this process don't count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the result out of the child: 3 if the font error came and the load is
    // still pending with no active scene, 4 if the error came but the state is wrong, 0 if nothing
    // was thrown. The pattern is matched against what the child wrote to stderr.
    EXPECT_EXIT(
        {
            setenv("DATAVIZ_FONT_DIR", "/nonexistent-fonts", 1);
            SceneManager::RegisterScene("Menu", [](Scene&) {});
            SceneManager::LoadScene("Menu");
            try {
                SceneManager::ApplyPendingLoad();
            } catch (const Engine::FontLoadError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                // Nothing was loaded: the load waits for a start that can succeed.
                std::_Exit(SceneManager::IsLoadPending() && SceneManager::GetActiveSceneName().empty() ? 3 : 4);
            }
            std::_Exit(0);
        },
        testing::ExitedWithCode(3), "nonexistent-fonts/DejaVuSans.ttf.*install the Debian package fonts-dejavu-core");
}

// A program may end without Runtime::Reset, its scene still standing (a benchmark does): it exits
// cleanly, whatever order the process tears its statics down in.
TEST(SceneManagerExit, AProgramThatEndsWithALiveSceneExitsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SceneManager::RegisterScene("Stage", [](Scene& scene) {
                Engine::SceneObject& canvas = scene.CreateObject("Canvas");
                canvas.AddComponent<Engine::Canvas>();
                Engine::SceneObject& button = canvas.CreateChild("Button");
                button.AddComponent<Engine::Image>();
                button.AddComponent<Engine::Button>();
                button.CreateChild("Label").AddComponent<Engine::UiTextLabel>().text = "Go";
                scene.CreateObject("Title").AddComponent<Engine::WorldTextLabel>().text = "Title";
                scene.CreateObject("Column").AddComponent<Engine::VerticalLayoutGroup>();
            });
            SceneManager::LoadScene("Stage");
            SceneManager::ApplyPendingLoad();
            Engine::Runtime::Step(0.016);
            // Objects made after the load, and a frame with them.
            Engine::Primitives::Create(Engine::PrimitiveType::Cube, "Bar");
            Engine::Primitives::Create(Engine::PrimitiveType::Sphere, "Mark");
            Engine::Runtime::Step(0.016);
            std::exit(SceneManager::GetActiveScene().GetRootCount() == 5 ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}
