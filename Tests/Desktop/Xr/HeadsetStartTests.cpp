#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DataViz/SceneScripts/DebugMovement.h"
#include "Desktop/DesktopHost.h"
#include "Desktop/Xr/HeadsetMode.h"
#include "Desktop/Xr/OpenXrApi.h"
#include "Tests/Desktop/ProgramRun.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/SceneManager.h"
#include "Tests/Desktop/Xr/HeadsetFixture.h"

namespace {

using Desktop::Xr::HeadsetMode;
using TestSupport::FakeXrRuntime;
using TestSupport::FakeXrScript;

const std::string DesktopMode = "Running in desktop mode.";

struct UnavailableCase {
    const char* name;
    FakeXrScript::OpenGl openGl = FakeXrScript::OpenGl::Offered;
    bool headsetConnected = true;
    const char* manifest = DATAVIZ_FAKE_XR_RUNTIME_JSON;
    const char* loader = "libopenxr_loader.so.1";
    const char* message = "";
};

class HeadsetUnavailableTest : public HeadsetTesting::HeadsetFixture {
protected:
    ~HeadsetUnavailableTest() override { setenv("XR_RUNTIME_JSON", DATAVIZ_FAKE_XR_RUNTIME_JSON, 1); }

    // The loader keeps a runtime whose extensions it listed, and that list, until an instance of it
    // is destroyed: one without extensions is made and destroyed, so the next case meets the
    // runtime afresh.
    static void LetTheLoaderDropTheRuntime() {
        Desktop::Xr::OpenXrApi api("libopenxr_loader.so.1");
        auto info = Desktop::Xr::Typed<XrInstanceCreateInfo>(XR_TYPE_INSTANCE_CREATE_INFO);
        std::snprintf(info.applicationInfo.applicationName, sizeof info.applicationInfo.applicationName, "Reset");
        info.applicationInfo.apiVersion = XR_MAKE_VERSION(1, 0, 0);
        XrInstance instance = XR_NULL_HANDLE;
        ASSERT_EQ(api.xrCreateInstance(&info, &instance), XR_SUCCESS);
        PFN_xrVoidFunction destroy = nullptr;
        ASSERT_EQ(api.xrGetInstanceProcAddr(instance, "xrDestroyInstance", &destroy), XR_SUCCESS);
        reinterpret_cast<PFN_xrDestroyInstance>(destroy)(instance);
    }
};

TEST_F(HeadsetUnavailableTest, ItSaysWhyAndWhatWouldHelpThenTheDesktopGoesOn) {
    const UnavailableCase cases[] = {
        {"no runtime", {}, true, "/nonexistent/openxr/runtime.json", "libopenxr_loader.so.1",
         "Headset mode is not available: no OpenXR runtime is active (XR_ERROR_RUNTIME_UNAVAILABLE): install and "
         "start the OpenXR runtime of your headset (such as Monado or SteamVR), or set XR_RUNTIME_JSON to a "
         "runtime's manifest. Running in desktop mode."},
        {"no loader", {}, true, DATAVIZ_FAKE_XR_RUNTIME_JSON, "libdataviz-no-such-openxr-loader.so.1",
         "the OpenXR loader (libdataviz-no-such-openxr-loader.so.1) is not installed: install the Debian package "
         "libopenxr-loader1"},
        {"no OpenGL binding", FakeXrScript::OpenGl::Absent, true, DATAVIZ_FAKE_XR_RUNTIME_JSON, "libopenxr_loader.so.1",
         "the OpenXR runtime offers no OpenGL binding (XR_KHR_opengl_enable), which this program draws with"},
        {"OpenGL session refused", FakeXrScript::OpenGl::SessionRefused, true, DATAVIZ_FAKE_XR_RUNTIME_JSON,
         "libopenxr_loader.so.1",
         "the OpenXR runtime 'DataViz fake OpenXR runtime (test double)' refused an OpenGL session on this window "
         "(XR_ERROR_GRAPHICS_DEVICE_INVALID)"},
        {"OpenGL too old", FakeXrScript::OpenGl::NeedsNewerContext, true, DATAVIZ_FAKE_XR_RUNTIME_JSON,
         "libopenxr_loader.so.1", "needs OpenGL 4.6 or newer, and this window has OpenGL "},
        {"no headset", FakeXrScript::OpenGl::Offered, false, DATAVIZ_FAKE_XR_RUNTIME_JSON, "libopenxr_loader.so.1",
         "the OpenXR runtime 'DataViz fake OpenXR runtime (test double)' finds no headset "
         "(XR_ERROR_FORM_FACTOR_UNAVAILABLE): connect it and switch it on"},
    };
    // Where the head is without a headset: on the rig's floor.
    HeadsetTesting::HeadsetFixture::Box({0, 0, 1.5f}, {0.3f, 0.3f, 0.3f}, Engine::Color::Red);
    for (const UnavailableCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeXrRuntime::Reset();
        FakeXrRuntime::Script().openGl = c.openGl;
        FakeXrRuntime::Script().headsetConnected = c.headsetConnected;
        setenv("XR_RUNTIME_JSON", c.manifest, 1);
        messages.str("");
        EXPECT_FALSE(Start(HeadsetMode::Options{c.loader}));
        EXPECT_NE(messages.str().find(c.message), std::string::npos) << messages.str();
        EXPECT_NE(messages.str().find(DesktopMode), std::string::npos) << messages.str();
        EXPECT_EQ(FakeXrRuntime::Record().liveInstances, 0) << "the instance goes with the attempt";
        EXPECT_EQ(FakeXrRuntime::Record().liveSessions, 0);
        if (c.openGl == FakeXrScript::OpenGl::Absent) LetTheLoaderDropTheRuntime();
        Frame();
        EXPECT_TRUE(HeadsetTesting::Centroid(gl->renderer.ReadPixels(), Engine::Color::Red).has_value())
            << "the desktop view is drawn";
    }
}

// The host in this process, the fake runtime scripted directly.
class HeadsetHostTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        setenv("XR_RUNTIME_JSON", DATAVIZ_FAKE_XR_RUNTIME_JSON, 1);
        FakeXrRuntime::Reset();
    }
    ~HeadsetHostTest() override { FakeXrRuntime::Reset(); }
};

TEST_F(HeadsetHostTest, TheSceneHasHeadsetControlsUntilTheSessionIsLostThenDesktopControls) {
    FakeXrRuntime::Script().loseAfterFrames = 3;
    // Each frame: whether the desktop debug controller flies the camera.
    std::vector<bool> desktopControls;
    const Engine::Subscription watch = Engine::Runtime::AddPhaseHook(Engine::Phase::Render, 1, [&] {
        const auto controllers = Engine::SceneManager::GetActiveScene().FindAll<DebugMovement>(true);
        if (!controllers.empty()) desktopControls.push_back(controllers.front()->enableDebugMovement);
    });
    std::ostringstream errors;
    ASSERT_EQ(Desktop::DesktopHost::Run({"--xr", "--frames", "6"}, errors, errors), 0) << errors.str();
    EXPECT_NE(errors.str().find("The headset session ended"), std::string::npos) << errors.str();
    EXPECT_EQ(desktopControls, (std::vector<bool>{false, false, false, true, true, true}));
}

// The program itself, run with the fake runtime's manifest: its record is written when the program
// lets the runtime go.
class HeadsetProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        std::filesystem::create_directories(DATAVIZ_SCREENSHOT_DIR);
        std::filesystem::remove(recordFile);
    }

    DesktopTests::ProgramRun Run(const std::string& script, const std::string& arguments) const {
        return DesktopTests::ProgramRun::Of("env XR_RUNTIME_JSON='" DATAVIZ_FAKE_XR_RUNTIME_JSON "' FAKE_XR_RECORD_FILE='" +
                                                recordFile + "' " + script,
                                            "--xr " + arguments);
    }

    std::map<std::string, std::string> Record() const {
        std::map<std::string, std::string> values;
        std::ifstream in(recordFile);
        std::string line;
        while (std::getline(in, line)) {
            const auto space = line.find(' ');
            if (space != std::string::npos) values[line.substr(0, space)] = line.substr(space + 1);
        }
        return values;
    }

    static void ExpectNothingAlive(std::map<std::string, std::string> record) {
        for (const char* key : {"liveInstances", "liveSessions", "liveSpaces", "liveSwapchains", "liveActionSets",
                                "liveTextures", "childrenLeftAtSessionEnd", "misuses"})
            EXPECT_EQ(record[key], "0") << key;
    }

    static std::pair<int, int> PictureSize(const std::string& path) {
        int width = 0, height = 0, channels = 0;
        if (stbi_info(path.c_str(), &width, &height, &channels) != 1) return {0, 0};
        return {width, height};
    }

    // One a test, as tests may run side by side.
    const std::string recordFile = std::string(DATAVIZ_SCREENSHOT_DIR "/headset-record-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
};

TEST_F(HeadsetProgramTest, RunsInTheHeadsetMirrorsTheLeftEyeAndEndsWhenTheRuntimeAsks) {
    const std::string mirror = DATAVIZ_SCREENSHOT_DIR "/headset-program-mirror.png";
    std::filesystem::remove(mirror);
    const auto run = Run("FAKE_XR_EXIT_AFTER_FRAMES=6", "--frames 200 --screenshot '" + mirror + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("The OpenXR runtime ended the session: the program exits."), std::string::npos) << run.output;
    auto record = Record();
    EXPECT_EQ(record["states"], "1 2 3 4 5 4 3 6 1 8") << "idle, ready, synchronized, visible, focused and down to exiting";
    EXPECT_EQ(record["framesEnded"], "6") << "it ended when asked, long before its 200 frames";
    EXPECT_EQ(record["framesWithLayers"], "5");
    ExpectNothingAlive(record);
    EXPECT_EQ(PictureSize(mirror), (std::pair{256, 224})) << "the window's picture is the left eye";
}

TEST_F(HeadsetProgramTest, ALostSessionLeavesTheProgramOnTheDesktop) {
    const std::string shot = DATAVIZ_SCREENSHOT_DIR "/headset-program-lost.png";
    const auto run = Run("FAKE_XR_LOSE_AFTER_FRAMES=3", "--frames 8 --screenshot '" + shot + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("The headset session ended (the OpenXR runtime lost the session). Running in desktop mode."),
              std::string::npos)
        << run.output;
    auto record = Record();
    EXPECT_EQ(record["framesEnded"], "3");
    ExpectNothingAlive(record);
    EXPECT_EQ(PictureSize(shot), (std::pair{1280, 720})) << "the last frames were the desktop's";
}

TEST_F(HeadsetProgramTest, WithoutARuntimeItSaysSoAndRunsOnTheDesktop) {
    const std::string shot = DATAVIZ_SCREENSHOT_DIR "/headset-program-no-runtime.png";
    const auto run = DesktopTests::ProgramRun::Of("env XR_RUNTIME_JSON=/nonexistent/openxr/runtime.json",
                                                  "--xr --frames 2 --screenshot '" + shot + "'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Headset mode is not available: no OpenXR runtime is active"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(DesktopMode), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("OpenXR-Loader"), std::string::npos) << "the loader's own messages stay quiet";
    EXPECT_EQ(PictureSize(shot), (std::pair{1280, 720}));
}

}  // namespace
