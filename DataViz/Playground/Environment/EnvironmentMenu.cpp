#include "DataViz/Playground/Environment/EnvironmentMenu.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Platform/SceneManager.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Image.h"

namespace DataViz::Playground {

void EnvironmentMenu::Awake() {
    for (std::size_t i = 0; i < environments.size(); ++i) {
        const EnvironmentOption& option = environments[i];
        Engine::Button* button = option.button.Get();
        if (button == nullptr) continue;
        if (Engine::Image* picture = button->GetComponent<Engine::Image>(); picture != nullptr && option.image)
            picture->sprite = option.image;
        if (auto* label = button->GetComponentInChildren<Engine::TextLabel>(true)) label->text = option.displayName;
        const int index = static_cast<int>(i);
        clicks.push_back(button->onClick.Subscribe(*this, [this, index] { Select(index); }));
    }
}

void EnvironmentMenu::OnEnable() {
    *loading = false;
    ShowSelected(FindIndexForScene(Engine::SceneManager::GetActiveSceneName()));
}

int EnvironmentMenu::FindIndexForScene(const std::string& sceneName) const {
    for (std::size_t i = 0; i < environments.size(); ++i) {
        const std::string& candidate = environments[i].sceneName;
        if (!Engine::Text::IsBlank(candidate) && candidate == sceneName) return static_cast<int>(i);
    }
    return -1;
}

void EnvironmentMenu::ShowSelected(int index) {
    Engine::TextLabel* label = currentlySelectedLabel.Get();
    if (label == nullptr) return;
    label->text = currentlySelectedHeader + (index < 0 ? noneSelectedText : environments[index].displayName);
}

void EnvironmentMenu::Select(int index) {
    if (index < 0 || index >= static_cast<int>(environments.size()) || *loading) return;
    const EnvironmentOption& option = environments[index];
    if (Engine::Text::IsBlank(option.sceneName)) {
        Engine::Log::Warning("[EnvironmentMenu] No scene assigned for '" + option.displayName + "'.", this);
        return;
    }
    if (option.sceneName == Engine::SceneManager::GetActiveSceneName()) return;
    if (!Engine::SceneManager::CanLoad(option.sceneName)) {
        Engine::Log::Warning("[EnvironmentMenu] Scene '" + option.sceneName +
                                 "' is not among the scenes this application can load; add it to the registered scenes.",
                             this);
        return;
    }
    *loading = true;
    ShowSelected(index);
    Engine::SceneManager::LoadScene(option.sceneName);
}

}  // namespace DataViz::Playground
