#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "DataViz/Scenes/UiAuthoring.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Desktop/DesktopUser.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Tests/Desktop/DemoApiProcess.h"
#include "Tests/Desktop/RenderTestSupport.h"
#include "Tests/Support/RuntimeFixture.h"

extern char** environ;

namespace {

using Desktop::DesktopUser;
using Engine::Vector2;

constexpr int Width = 1280;
constexpr int Height = 720;

// The standard output of a command of ours (never outside input), trailing newline removed.
std::string Output(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) text += buffer.data();
    pclose(pipe);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Where the controls are in the host's 1280 x 720 window: the same main scene laid out here, from
// the same head camera, in the window's pixels (y from the top, as X counts).
class DesktopSmokeTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        DATAVIZ_SKIP_WITHOUT_DISPLAY();
        if (Output("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (./run setup installs it)";
        Engine::Screen::SetSize(Width, Height);
        DataViz::Scenes::ApplicationScenes::Register({.apiBaseUrl = {}, .controls = DataViz::Scenes::ApplicationSettings::Controls::Desktop});
        Engine::SceneManager::LoadScene(DataViz::Scenes::ApplicationScenes::Main);
        Engine::SceneManager::ApplyPendingLoad();
        Step();
        panel = ActiveScene().FindFirst<DataViz::Playground::DataControlPanel>();
        ASSERT_NE(panel, nullptr);
    }

    static Vector2 InWindow(const Engine::SceneObject& object) {
        const Vector2 point = DesktopUser::ScreenPointOf(object);
        return {point.x, static_cast<float>(Height) - point.y};
    }

    Vector2 KeyAt(char label) const {
        const Engine::SceneObject& keys = panel->loginKeyboard->host->GetSceneObject();
        for (std::size_t i = 0; i < keys.GetChildCount(); ++i)
            if (const Engine::SceneObject* key = keys.GetChild(i).FindChild(std::string("Key_") + label)) return InWindow(*key);
        ADD_FAILURE() << "no key " << label;
        return {};
    }

    DataViz::Playground::DataControlPanel* panel = nullptr;
};

// X input events into the real program's window, as a person's mouse would send them.
void ClickAt(const std::string& window, Vector2 point) {
    const std::string command = "xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(point.x)) + " " +
                                std::to_string(static_cast<int>(point.y)) + " sleep 0.15 click 1 sleep 0.2";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST_F(DesktopSmokeTest, TheRealWindowSignsInWithXInputAndShowsAChartAfterGo) {
    std::vector<std::pair<std::string, Vector2>> signIn{{"user name", InWindow(panel->usernameField->GetSceneObject())}};
    for (const char c : std::string("demo")) signIn.emplace_back(std::string(1, c), KeyAt(c));
    signIn.emplace_back("password", InWindow(panel->passwordField->GetSceneObject()));
    for (const char c : std::string("demo")) signIn.emplace_back(std::string(1, c), KeyAt(c));
    signIn.emplace_back("sign in", InWindow(panel->signInButton->GetSceneObject()));
    // The data canvas where it will stand once signed in.
    panel->loginCanvas->GetSceneObject().SetActive(false);
    panel->canvasRect->GetSceneObject().SetActive(true);
    Step(2);
    Engine::Canvas::ForceUpdateCanvases();
    const Vector2 go = InWindow(panel->goButton->GetSceneObject());
    auto& stage = DataViz::Visualization::VisualizationStage::Resolve();
    const int stageMiddle = static_cast<int>(InWindow(stage.GetSceneObject()).x);

    DesktopTests::DemoApiProcess api;
    ASSERT_FALSE(api.BaseUrl().empty());
    const std::string shot = std::string(DATAVIZ_SCREENSHOT_DIR) + "/smoke-desktop-window.png";
    std::filesystem::create_directories(DATAVIZ_SCREENSHOT_DIR);
    std::filesystem::remove(shot);
    std::array<std::string, 5> words{DATAVIZ_DESKTOP_EXE, "--api-base-url", api.BaseUrl(), "--exit-screenshot", shot};
    std::array<char*, 6> argv{words[0].data(), words[1].data(), words[2].data(), words[3].data(), words[4].data(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, words[0].c_str(), nullptr, nullptr, argv.data(), environ), 0);
    const std::string window = Output("timeout 30 xdotool search --sync --onlyvisible --name '^DataViz$' | head -n 1");
    if (window.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        FAIL() << "the program's window never showed";
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));  // its first frames
    for (const auto& [what, point] : signIn) {
        SCOPED_TRACE(what);
        ClickAt(window, point);
    }
    std::this_thread::sleep_for(std::chrono::seconds(3));  // signed in, filter options loaded
    ClickAt(window, go);
    std::this_thread::sleep_for(std::chrono::seconds(5));  // the chart loaded and fitted

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "SIGTERM ends the program cleanly";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << shot;
    Desktop::Image image{width, height, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(width) * height * 4)};
    stbi_image_free(pixels);
    // The chart's header band over the right half of the stage, away from the menu (whose cells are
    // of a near colour).
    int header = 0;
    const auto expected = DesktopTests::Bytes(DataViz::Scenes::UiAuthoring::HeaderColor);
    for (int y = 0; y < height; ++y)
        for (int x = stageMiddle; x < width; ++x)
            if (DesktopTests::Distance(image.At(x, y), expected) <= 6) ++header;
    EXPECT_GT(header, 5000) << "a chart under its header on the stage: " << shot;
}

}  // namespace
