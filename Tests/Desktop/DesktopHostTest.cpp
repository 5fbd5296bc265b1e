#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "Desktop/DesktopHost.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/XR/PlayerRig.h"
#include "Tests/Desktop/ProgramRun.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Outcome = DesktopTests::ProgramRun;
const auto RunProgram = DesktopTests::ProgramRun::Of;

// Only tests that call the host in this process need the runtime fixture; those that start the
// program use plain TEST.
class DesktopHostTest : public TestSupport::RuntimeFixture {};

struct RefusedCase {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
};

TEST_F(DesktopHostTest, RefusesWhatItCannotDoWithAReason) {
    const std::vector<RefusedCase> cases = {
        {{"--frames", "0"}, 2, "--frames needs a whole number of frames, at least 1"},
        {{"--frames", "3x"}, 2, "--frames needs a whole number"},
        {{"--frames"}, 2, "--frames needs a value"},
        {{"--screenshot", "shot.png"}, 2, "--screenshot needs --frames N"},
        {{"--fullscreen"}, 2, "Unknown argument '--fullscreen'"},
        {{"--frames", "2", "--screenshot", ""}, 2, "--screenshot needs a value"},
        {{"--scene", "", "--frames", "1"}, 2, "--scene needs a value"},
        {{"--frames", "2", "--frames", "3"}, 2, "--frames is given twice; give it once"},
        {{"--frames", "2", "--screenshot", "a.png", "--screenshot", "b.png"}, 2, "--screenshot is given twice"},
        {{"--scene", "Nowhere", "--frames", "1"}, 1, "There is no scene named 'Nowhere'"},
        {{"--api-base-url"}, 2, "--api-base-url needs a value"},
        {{"--tour", "build/demo", "--frames", "2"}, 2, "--tour runs until the tour ends; give it without --frames"},
        {{"--tour", ""}, 2, "--tour needs a value"},
        {{"--api-base-url", "http://api.example.org", "--frames", "1"}, 2,
         "Cannot use 'http://api.example.org' as the API base URL: The API base URL must use https"},
        {{"--api-base-url", "api.example.org", "--frames", "1"}, 2, "The API base URL is not a valid https URL."},
    };
    for (const auto& c : cases) {
        std::ostringstream errors;
        EXPECT_EQ(Desktop::DesktopHost::Run(c.arguments, errors, errors), c.exitCode) << c.message;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    }
}

TEST_F(DesktopHostTest, AScreenshotThatCannotBeWrittenIsAnError) {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    std::ostringstream errors;
    EXPECT_EQ(Desktop::DesktopHost::Run({"--frames", "2", "--screenshot", "/nonexistent-folder/shot.png"}, errors, errors), 1);
    EXPECT_NE(errors.str().find("Cannot write the screenshot to '/nonexistent-folder/shot.png'"), std::string::npos)
        << errors.str();
}

TEST_F(DesktopHostTest, StartUpLiftsThePlayerByTheStoredHeightStepsClamped) {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    const std::filesystem::path folder = std::filesystem::path(DATAVIZ_SCREENSHOT_DIR) / "host-preferences";
    std::filesystem::create_directories(folder);
    Engine::Preferences::UseDirectoryForTesting(folder);
    for (const auto& [stored, lift] : std::vector<std::pair<int, float>>{{20, 0.20f}, {500, 0.60f}, {-7, 0.0f}}) {
        Engine::Preferences::SetInt(DataViz::Playground::PlayerSpawnAnchor::HeightStepsPrefsKey, stored);
        ASSERT_TRUE(Engine::Preferences::Save());
        Engine::Preferences::UseDirectoryForTesting(folder);  // read afresh, as a new start-up does
        // The host resets the runtime when it ends: the lift is read while it runs.
        std::optional<float> seenLift;
        const auto watch = Engine::Runtime::AddPhaseHook(Engine::Phase::Render, -1, [&] {
            if (Engine::PlayerRig::Instance() != nullptr && DataViz::Playground::PlayerSpawnAnchor::HasHeightBaseline())
                seenLift = Engine::PlayerRig::Instance()->GetHeightOffset() - DataViz::Playground::PlayerSpawnAnchor::HeightOffset();
        });
        std::ostringstream errors;
        ASSERT_EQ(Desktop::DesktopHost::Run({"--frames", "2"}, errors, errors), 0) << errors.str();
        ASSERT_TRUE(seenLift.has_value()) << "stored " << stored << ": the spawn anchor never captured the rig";
        EXPECT_NEAR(*seenLift, lift, 1e-4f) << "stored " << stored;
    }
    Engine::Preferences::ResetForTesting();
}

TEST(DesktopProgram, WithoutADisplayItExitsWithAMessage) {
    const Outcome noDisplay = RunProgram("env -u DISPLAY", "--frames 1");
    EXPECT_EQ(noDisplay.exitCode, 1);
    EXPECT_NE(noDisplay.output.find("No display to open a window on"), std::string::npos) << noDisplay.output;
}

TEST(DesktopProgram, WithoutOpenGl33ItExitsWithAMessage) {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    const Outcome oldGl = RunProgram("env MESA_GL_VERSION_OVERRIDE=3.0 MESA_GLSL_VERSION_OVERRIDE=130", "--frames 1");
    EXPECT_EQ(oldGl.exitCode, 1);
    EXPECT_NE(oldGl.output.find("OpenGL 3.3 core is not available"), std::string::npos) << oldGl.output;
}

TEST(DesktopProgram, WithoutItsFontsItStopsAtStartUpNamingThePackage) {
    // Also without a display: the fonts are checked before the window opens.
    for (const std::string environment : {"env DATAVIZ_FONT_DIR=/nonexistent-fonts",
                                          "env -u DISPLAY DATAVIZ_FONT_DIR=/nonexistent-fonts"}) {
        const Outcome run = RunProgram(environment, "--frames 1");
        EXPECT_EQ(run.exitCode, 1) << environment;
        EXPECT_NE(run.output.find("/nonexistent-fonts/DejaVuSans.ttf"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("install the Debian package fonts-dejavu-core"), std::string::npos) << run.output;
    }
}

TEST(DesktopProgram, TheBaseUrlFromItsEnvironmentIsCheckedAsTheArgumentIs) {
    const Outcome refused = RunProgram("env DATAVIZ_API_BASE_URL=ftp://127.0.0.1/api", "--frames 1");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("Cannot use 'ftp://127.0.0.1/api' as the API base URL"), std::string::npos)
        << refused.output;
    // The argument wins over the environment.
    const Outcome argument = RunProgram("env -u DISPLAY DATAVIZ_API_BASE_URL=ftp://127.0.0.1/api",
                                        "--api-base-url http://127.0.0.1:8765 --frames 1");
    EXPECT_EQ(argument.output.find("as the API base URL"), std::string::npos) << argument.output;
}

TEST(DesktopProgram, WritesTheLastFrameOfTheMainSceneAsAPng) {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    std::filesystem::create_directories(DATAVIZ_SCREENSHOT_DIR);
    const std::string path = DATAVIZ_SCREENSHOT_DIR "/host-main-scene.png";
    std::filesystem::remove(path);
    const Outcome run = RunProgram("", "--frames 3 --screenshot '" + path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // The sky above the horizon, the lit ground below it.
    const unsigned char* top = pixels + (static_cast<std::size_t>(height) / 10 * width + width / 2) * 4;
    EXPECT_GT(top[2], top[0] + 40) << "a blue sky";
    const unsigned char* bottom = pixels + (static_cast<std::size_t>(height) * 19 / 20 * width + width / 10) * 4;
    EXPECT_NEAR(bottom[0], bottom[1], 40) << "paving or grass under the player";
    EXPECT_GT(bottom[0] + bottom[1] + bottom[2], 150) << "the ground is lit";
    stbi_image_free(pixels);
}

}  // namespace
