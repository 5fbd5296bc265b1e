#pragma once

#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/Events/Event.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"

namespace DataViz::Playground {

// The menu of other selections: put the visualization back in front of the player, let it follow
// the player, take the player back to where the scene started them, raise or lower the player one
// centimetre step at a time (0 to 60 steps above the height they started with, kept across runs),
// and choose the dominant hand. Each control is optional. The buttons of what cannot be done now are
// greyed out: the height step past either end, the hand already chosen, and the reset of a
// visualization that follows the player anyway. Opening the menu shows the stage's follow state
// without acting on it. Every button closes an open dropdown list first.
class OtherSelectionsMenu : public Engine::Component {
public:
    static constexpr int MaxHeightSteps = PlayerSpawnAnchor::MaxHeightSteps;

    Engine::Ref<Engine::Button> resetVisualizationButton;
    Engine::Ref<Engine::Toggle> followPlayerToggle;
    Engine::Ref<Engine::Button> resetPlayerLocationButton;
    Engine::Ref<Engine::Button> heightUpButton;
    Engine::Ref<Engine::Button> heightDownButton;
    Engine::Ref<Engine::Button> leftHandedButton;
    Engine::Ref<Engine::Button> rightHandedButton;

    int HeightSteps() const { return *heightSteps; }

    void OnResetVisualization();
    void OnFollowPlayerChanged(bool follow);
    void OnResetPlayerLocation();
    void OnHeightUp() { AdjustHeight(1); }
    void OnHeightDown() { AdjustHeight(-1); }
    void OnLeftHanded() { SetHandedness(true); }
    void OnRightHanded() { SetHandedness(false); }

protected:
    void OnEnable() override;
    void Start() override { Refresh(); }
    void OnDisable() override { Unwire(); }

private:
    void Wire();
    void Unwire();
    // Captures the spawn if nothing is held, applies the stored height and shows the controls' state.
    void Refresh();
    void RefreshHeightButtons();
    void RefreshHandednessButtons();
    void RefreshResetButton(bool follow);
    void SyncFollowToggle();
    void AdjustHeight(int deltaSteps);
    void SetHandedness(bool leftHanded);

    Engine::Transient<int> heightSteps;
    Engine::Transient<bool> wired;
    Engine::Subscription resetVisualizationClicked;
    Engine::Subscription followChanged;
    Engine::Subscription resetLocationClicked;
    Engine::Subscription heightUpClicked;
    Engine::Subscription heightDownClicked;
    Engine::Subscription leftHandedClicked;
    Engine::Subscription rightHandedClicked;
};

}  // namespace DataViz::Playground
