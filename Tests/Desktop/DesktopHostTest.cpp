#include <gtest/gtest.h>

#include <stb/stb_image.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "Desktop/DesktopHost.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Tests/Desktop/ProgramRun.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Outcome = DesktopTests::ProgramRun;
const auto RunProgram = DesktopTests::ProgramRun::Of;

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
        {{"--scene", "Nowhere", "--frames", "1"}, 1, "There is no scene named 'Nowhere'"},
    };
    for (const auto& c : cases) {
        std::ostringstream errors;
        EXPECT_EQ(Desktop::DesktopHost::Run(c.arguments, errors), c.exitCode) << c.message;
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
    }
}

TEST_F(DesktopHostTest, AScreenshotThatCannotBeWrittenIsAnError) {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    std::ostringstream errors;
    EXPECT_EQ(Desktop::DesktopHost::Run({"--frames", "2", "--screenshot", "/nonexistent-folder/shot.png"}, errors), 1);
    EXPECT_NE(errors.str().find("Cannot write the screenshot to '/nonexistent-folder/shot.png'"), std::string::npos)
        << errors.str();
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

TEST(DesktopProgram, WritesTheLastFrameOfItsDemoSceneAsAPng) {
    DATAVIZ_SKIP_WITHOUT_DISPLAY();
    std::filesystem::create_directories(DATAVIZ_SCREENSHOT_DIR);
    const std::string path = DATAVIZ_SCREENSHOT_DIR "/host-demo-scene.png";
    std::filesystem::remove(path);
    const Outcome run = RunProgram("", "--frames 3 --screenshot '" + path + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // Background above the scene; the green sphere in the middle.
    const Engine::Color background = Engine::RenderSettings::GetBackground();
    const unsigned char* corner = pixels;
    EXPECT_NEAR(corner[0], background.r * 255, 1.5);
    EXPECT_NEAR(corner[2], background.b * 255, 1.5);
    const unsigned char* middle = pixels + (static_cast<std::size_t>(height) * 11 / 20 * width + width / 2) * 4;
    EXPECT_GT(middle[1], middle[0] + 40);
    EXPECT_GT(middle[1], middle[2] + 40);
    stbi_image_free(pixels);
}

}  // namespace
