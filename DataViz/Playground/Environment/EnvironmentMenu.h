#pragma once

#include <string>
#include <vector>

#include "DataViz/Playground/Environment/EnvironmentOption.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/UI/TextLabel.h"

namespace DataViz::Playground {

// A world-space menu that switches the whole environment: one button per option (its picture and
// name set when the menu is created), and a label naming the environment loaded now. Choosing an
// option loads its scene in place of the current one; the sign-in lives on across the load. From
// the moment a load starts until the menu is enabled again, further choices are ignored, so two
// clicks in one frame load once. Choosing the environment that is loaded does nothing; an option
// without a scene, or with one the application cannot load, warns and leaves the scene as it is.
// Scene names are compared exactly, letter case included.
class EnvironmentMenu : public Engine::Component {
public:
    using EnvironmentOption = Playground::EnvironmentOption;

    std::vector<EnvironmentOption> environments;
    // Names the environment loaded now; none: nothing is shown.
    Engine::Ref<Engine::TextLabel> currentlySelectedLabel;
    std::string currentlySelectedHeader = "<size=125%>Currently Selected:</size><br>";
    std::string noneSelectedText = "None";

    // Loads the option's scene; also for scene wiring.
    void Select(int index);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    // The first option whose scene is sceneName; -1 for none.
    int FindIndexForScene(const std::string& sceneName) const;
    void ShowSelected(int index);

    Engine::Transient<bool> loading;
    std::vector<Engine::Subscription> clicks;
};

}  // namespace DataViz::Playground
