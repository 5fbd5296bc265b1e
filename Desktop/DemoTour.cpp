#include "Desktop/DemoTour.h"

#include <ostream>

#include "DataViz/Data/Sources/Session/ApiAuthSession.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "DataViz/Visualization/Stage/VisualizationStage.h"
#include "Desktop/DesktopUser.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/SceneManager.h"

namespace Desktop {

namespace {

using DataViz::Playground::DataControlPanel;

DataControlPanel* FindPanel() { return Engine::SceneManager::GetActiveScene().FindFirst<DataControlPanel>(); }

// The in-world keyboard's key with this label, in any of its rows.
const Engine::SceneObject* KeyOf(const DataControlPanel& panel, char label) {
    const Engine::SceneObject& keys = panel.loginKeyboard->host->GetSceneObject();
    for (std::size_t i = 0; i < keys.GetChildCount(); ++i)
        if (const Engine::SceneObject* key = keys.GetChild(i).FindChild(std::string("Key_") + label)) return key;
    return nullptr;
}

}  // namespace

bool DemoTour::Picture(const std::filesystem::path& folder, std::string_view name, std::ostream& out, std::ostream& errors) {
    user_.Wait(3);  // the last click's tints and layout settle
    const std::filesystem::path path = folder / (std::string(name) + ".png");
    if (!shoot_(path)) {
        errors << "Cannot write the screenshot to '" << path.string() << "'\n";
        return false;
    }
    out << path.string() << '\n';
    return true;
}

bool DemoTour::TypeOnKeyboard(const DataControlPanel& panel, std::string_view text, std::ostream& errors) {
    for (const char c : text) {
        const Engine::SceneObject* key = KeyOf(panel, c);
        if (key == nullptr) {
            errors << "The in-world keyboard has no key '" << c << "'\n";
            return false;
        }
        user_.ClickOn(*key);
    }
    return true;
}

bool DemoTour::Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& errors) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    DataControlPanel* panel = nullptr;
    if (!user_.WaitUntil([&] { return (panel = FindPanel()) != nullptr && panel->loginKeyboard && panel->loginKeyboard->IsBuilt(); })) {
        errors << "The scene has no control panel with its in-world keyboard to sign in on\n";
        return false;
    }
    if (!Picture(folder, "01-signed-out", out, errors)) return false;

    user_.ClickOn(panel->usernameField->GetSceneObject());
    if (!TypeOnKeyboard(*panel, User, errors)) return false;
    user_.ClickOn(panel->passwordField->GetSceneObject());
    if (!TypeOnKeyboard(*panel, Password, errors)) return false;
    if (!Picture(folder, "02-credentials-typed", out, errors)) return false;
    user_.ClickOn(panel->signInButton->GetSceneObject());
    user_.WaitUntil([&] { return !panel->IsSigningIn(); });
    if (!DataViz::Data::Sources::ApiAuthSession::IsAuthenticated()) {
        errors << "Signing in as '" << User << "' failed: " << panel->loginStatusLabel->text.Get() << '\n';
        return false;
    }
    if (!user_.WaitUntil([&] { return panel->goButton->interactable; })) {
        errors << "Go never became available: " << panel->statusLabel->text.Get() << '\n';
        return false;
    }
    if (!Picture(folder, "03-signed-in", out, errors)) return false;

    user_.ClickOn(panel->goButton->GetSceneObject());
    auto& stage = DataViz::Visualization::VisualizationStage::Resolve();
    const auto chartShown = [&] {
        const DataViz::Visualization::VisualizationHost* host = stage.BoundHost();
        return host != nullptr && !host->IsLoading() && !stage.IsRequestRunning() && host->CurrentView() != nullptr;
    };
    if (!user_.WaitUntil(chartShown) || stage.BoundHost()->CurrentConfig()->Kind() != DataViz::Visualization::VisualizationKind::Bar) {
        errors << "No bar chart came onto the stage: " << panel->statusLabel->text.Get() << '\n';
        return false;
    }
    return Picture(folder, "04-bar-chart", out, errors);
}

}  // namespace Desktop
