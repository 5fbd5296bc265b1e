#include "Desktop/DesktopHost.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>

#include "DataViz/Data/Sources/Api/ApiDataSource.h"
#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "DataViz/SceneScripts/DebugMovement.h"
#include "DataViz/Scenes/ApplicationScenes.h"
#include "Desktop/DemoTour.h"
#include "Desktop/DesktopUser.h"
#include "Desktop/GlRenderer.h"
#include "Desktop/Screenshot.h"
#include "Desktop/Window.h"
#include "Desktop/WindowInput.h"
#include "Desktop/Xr/HeadsetMode.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/DrawList.h"
#include "Engine/Rendering/RenderRecord.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Text/Font.h"

namespace Desktop {

namespace {

constexpr int DefaultWidth = 1280;
constexpr int DefaultHeight = 720;
// A frame that took longer (a stall, a debugger) is stepped as this long, so time does not jump.
constexpr double LongestFrame = 0.25;

const char* const Usage =
    "usage: dataviz-desktop [--scene NAME] [--api-base-url URL] [--xr] [--frames N [--screenshot FILE] | --tour FOLDER]\n"
    "                       [--exit-screenshot FILE]";

// Set by SIGTERM and SIGINT: the frame loop ends as if the window was closed.
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) { stopRequested = 1; }

// Frames until the window closes, SIGTERM or Ctrl+C arrives, a frame says to stop, or there were
// frames of them.
void RunFrames(const Window& window, std::optional<int> frames, const std::function<bool()>& frame) {
    stopRequested = 0;
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);
    for (int count = 0; !window.ShouldClose() && stopRequested == 0 && (!frames || count < *frames); ++count)
        if (!frame()) break;
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

// What the main camera sees; without one, the background.
void MakeDrawList(Engine::DrawList& list) {
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        Engine::RenderRecord::Collect(Engine::SceneManager::GetActiveScene(), *camera, list);
        return;
    }
    // The list is reused between frames, so it is emptied here, or the last camera's items would
    // be drawn again.
    list = Engine::DrawList{};
    list.background = Engine::RenderSettings::GetBackground();
}

// The headset went while its scene runs: the desktop debug controller takes the camera over.
void SwitchOnDesktopControls() {
    for (DebugMovement* controller : Engine::SceneManager::GetActiveScene().FindAll<DebugMovement>(true))
        controller->enableDebugMovement = true;
}

}  // namespace

std::optional<DesktopHost::Options> DesktopHost::Parse(const std::vector<std::string>& arguments,
                                                       std::ostream& errors) {
    Options options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--xr") {
            options.xr = true;
            continue;
        }
        if (name != "--scene" && name != "--frames" && name != "--screenshot" && name != "--api-base-url" && name != "--tour" &&
            name != "--exit-screenshot") {
            errors << "Unknown argument '" << name << "'\n" << Usage << '\n';
            return std::nullopt;
        }
        // An empty value would silently mean none ("--screenshot ''" would write nothing).
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            errors << name << " needs a value\n" << Usage << '\n';
            return std::nullopt;
        }
        if (!given.insert(name).second) {
            errors << name << " is given twice; give it once\n" << Usage << '\n';
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--scene") {
            options.scene = value;
        } else if (name == "--api-base-url") {
            options.apiBaseUrl = value;
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else if (name == "--tour") {
            options.tour = value;
        } else if (name == "--exit-screenshot") {
            options.exitScreenshot = value;
        } else {
            int frames = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), frames);
            if (error != std::errc() || end != value.data() + value.size() || frames < 1) {
                errors << "--frames needs a whole number of frames, at least 1\n";
                return std::nullopt;
            }
            options.frames = frames;
        }
    }
    if (!options.tour.empty() && options.xr) {
        errors << "--tour runs at the desktop; give it without --xr\n";
        return std::nullopt;
    }
    if (!options.tour.empty() && options.frames) {
        errors << "--tour runs until the tour ends; give it without --frames\n";
        return std::nullopt;
    }
    if (!options.screenshot.empty() && !options.frames) {
        errors << "--screenshot needs --frames N: the picture is of the last frame\n";
        return std::nullopt;
    }
    if (options.apiBaseUrl.empty()) {
        if (const char* fromEnvironment = std::getenv(BaseUrlVariable)) options.apiBaseUrl = fromEnvironment;
    }
    if (!options.apiBaseUrl.empty()) {
        if (const auto problem = DataViz::Data::Sources::ApiDataSource::TransportProblem(options.apiBaseUrl)) {
            errors << "Cannot use '" << options.apiBaseUrl << "' as the API base URL: " << *problem << '\n';
            return std::nullopt;
        }
    }
    return options;
}

int DesktopHost::Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors) {
    auto options = Parse(arguments, errors);
    if (!options) return 2;
    using Controls = DataViz::Scenes::ApplicationSettings::Controls;
    const auto registerScenes = [&](Controls controls) {
        DataViz::Scenes::ApplicationScenes::Register({.apiBaseUrl = options->apiBaseUrl, .controls = controls});
    };
    registerScenes(Controls::Desktop);
    if (options->scene.empty()) options->scene = DataViz::Scenes::ApplicationScenes::Main;
    if (!Engine::SceneManager::CanLoad(options->scene)) {
        errors << "There is no scene named '" << options->scene << "'\n";
        return 1;
    }
    try {
        // Before the window: a missing font package is reported with or without a display.
        Engine::Font::LoadDefaults();
        Window window(DefaultWidth, DefaultHeight, "DataViz", !options->frames.has_value() && options->tour.empty());
        GlRenderer renderer;
        const WindowInput input(window);
        std::unique_ptr<Xr::HeadsetMode> headset = options->xr ? Xr::HeadsetMode::Start(window, errors) : nullptr;
        // The scenes are built for the headset while there is one, for mouse and keyboard otherwise.
        if (headset) registerScenes(Controls::Headset);
        // After the runtime had its say: false when the program is to end; a lost session leaves
        // the desktop mode.
        const auto keepGoing = [&](Xr::HeadsetMode::Status status) {
            if (status == Xr::HeadsetMode::Status::Lost) {
                headset.reset();
                registerScenes(Controls::Desktop);
                SwitchOnDesktopControls();
            }
            return status != Xr::HeadsetMode::Status::Exit;
        };
        const auto keepScreenSize = [&] {
            Engine::Screen::SetSize(std::max(1, window.FramebufferWidth()), std::max(1, window.FramebufferHeight()));
        };
        keepScreenSize();
        // The player's spawn and stored height are captured afresh on every scene load, the first too.
        DataViz::Playground::PlayerSpawnAnchor::InstallStartupHook();
        Engine::SceneManager::LoadScene(options->scene);
        Engine::SceneManager::ApplyPendingLoad();
        Engine::DrawList list;
        const auto render = Engine::Runtime::AddPhaseHook(Engine::Phase::Render, 0, [&] {
            MakeDrawList(list);
            if (!headset || !headset->RenderEyes(renderer, list))
                renderer.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
        });

        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        bool first = true;
        // False when the headset's runtime ends the program.
        const auto frame = [&]() -> bool {
            window.PollEvents();
            keepScreenSize();
            if (headset && !keepGoing(headset->BeginFrame())) return false;
            const auto now = Clock::now();
            const double elapsed = first ? 0.0 : std::chrono::duration<double>(now - last).count();
            first = false;
            last = now;
            Engine::Runtime::Step(std::clamp(elapsed, 0.0, LongestFrame));
            if (headset && !keepGoing(headset->EndFrame())) return false;
            renderer.Present(window.FramebufferWidth(), window.FramebufferHeight());
            window.SwapBuffers();
            return true;
        };
        int exitCode = 0;
        if (!options->tour.empty()) {
            DesktopUser user([&] { frame(); });
            DemoTour tour(user, [&](const std::filesystem::path& path) { return Screenshot::WritePng(path.string(), renderer.ReadPixels()); });
            exitCode = tour.Run(options->tour, out, errors) ? 0 : 1;
        } else {
            RunFrames(window, options->frames, frame);
        }
        for (const std::string& path : {options->screenshot, options->exitScreenshot}) {
            if (!path.empty() && !Screenshot::WritePng(path, renderer.ReadPixels())) {
                errors << "Cannot write the screenshot to '" << path << "'\n";
                exitCode = 1;
            }
        }
        Engine::Runtime::Reset();
        return exitCode;
    } catch (const std::exception& error) {
        errors << error.what() << '\n';
        return 1;
    }
}

}  // namespace Desktop
