#include "DataViz/Playground/Player/OtherSelectionsMenu.h"

#include <algorithm>

#include "DataViz/Interaction/Widgets/WorldSpaceDropdown.h"
#include "DataViz/Playground/Player/PlayerHandedness.h"
#include "DataViz/Playground/Player/PlayerSpawnAnchor.h"
#include "DataViz/Visualization/Host/IVisualizationStage.h"
#include "Engine/Platform/Preferences.h"
#include "Engine/XR/PlayerRig.h"

namespace DataViz::Playground {

namespace {

using Stage = Visualization::IVisualizationStage;

// One listener on the button, kept in the subscription; nothing without a button.
template <typename Act>
void Listen(const Engine::Component& owner, const Engine::Ref<Engine::Button>& button, Engine::Subscription& subscription,
            Act act) {
    if (Engine::Button* control = button.Get()) subscription = control->onClick.Subscribe(owner, act);
}

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable) {
    if (Engine::Button* control = button.Get()) control->interactable = interactable;
}

}  // namespace

void OtherSelectionsMenu::OnEnable() {
    Wire();
    Refresh();
}

void OtherSelectionsMenu::Refresh() {
    PlayerSpawnAnchor::TryCapture();
    PlayerSpawnAnchor::ApplyPersistedHeight();
    *heightSteps = PlayerSpawnAnchor::GetSavedHeightSteps(MaxHeightSteps);
    RefreshHeightButtons();
    RefreshHandednessButtons();
    SyncFollowToggle();
}

void OtherSelectionsMenu::Wire() {
    if (*wired) return;
    Listen(*this, resetVisualizationButton, resetVisualizationClicked, [this] { OnResetVisualization(); });
    Listen(*this, resetPlayerLocationButton, resetLocationClicked, [this] { OnResetPlayerLocation(); });
    Listen(*this, heightUpButton, heightUpClicked, [this] { OnHeightUp(); });
    Listen(*this, heightDownButton, heightDownClicked, [this] { OnHeightDown(); });
    Listen(*this, leftHandedButton, leftHandedClicked, [this] { OnLeftHanded(); });
    Listen(*this, rightHandedButton, rightHandedClicked, [this] { OnRightHanded(); });
    if (Engine::Toggle* toggle = followPlayerToggle.Get())
        followChanged = toggle->onValueChanged.Subscribe(*this, [this](bool follow) { OnFollowPlayerChanged(follow); });
    *wired = true;
}

void OtherSelectionsMenu::Unwire() {
    for (Engine::Subscription* subscription : {&resetVisualizationClicked, &followChanged, &resetLocationClicked,
                                               &heightUpClicked, &heightDownClicked, &leftHandedClicked, &rightHandedClicked})
        subscription->Unsubscribe();
    *wired = false;
}

void OtherSelectionsMenu::RefreshHeightButtons() {
    SetInteractable(heightUpButton, *heightSteps < MaxHeightSteps);
    SetInteractable(heightDownButton, *heightSteps > 0);
}

void OtherSelectionsMenu::RefreshHandednessButtons() {
    const bool left = PlayerHandedness::IsLeftHanded();
    SetInteractable(leftHandedButton, !left);
    SetInteractable(rightHandedButton, left);
}

void OtherSelectionsMenu::RefreshResetButton(bool follow) { SetInteractable(resetVisualizationButton, !follow); }

void OtherSelectionsMenu::SyncFollowToggle() {
    const bool follow = Stage::Resolve().FollowPlayer();
    if (Engine::Toggle* toggle = followPlayerToggle.Get()) toggle->SetIsOnWithoutNotify(follow);
    RefreshResetButton(follow);
}

void OtherSelectionsMenu::OnFollowPlayerChanged(bool follow) {
    Stage::Resolve().SetFollowPlayer(follow);
    RefreshResetButton(follow);
}

void OtherSelectionsMenu::OnResetVisualization() {
    Interaction::WorldSpaceDropdown::CloseAny();
    Stage::Resolve().ResetToOriginalPose();
}

void OtherSelectionsMenu::OnResetPlayerLocation() {
    Interaction::WorldSpaceDropdown::CloseAny();
    PlayerSpawnAnchor::TryCapture();
    Engine::PlayerRig* rig = Engine::PlayerRig::Instance();
    if (rig == nullptr || !PlayerSpawnAnchor::HasCapture()) return;
    rig->MoveTo(PlayerSpawnAnchor::Position(), PlayerSpawnAnchor::HeadRotation());
}

void OtherSelectionsMenu::AdjustHeight(int deltaSteps) {
    Interaction::WorldSpaceDropdown::CloseAny();
    PlayerSpawnAnchor::TryCapture();
    Engine::PlayerRig* rig = Engine::PlayerRig::Instance();
    if (rig == nullptr || !PlayerSpawnAnchor::HasHeightBaseline()) return;
    *heightSteps = std::clamp(*heightSteps + deltaSteps, 0, MaxHeightSteps);
    rig->SetHeightOffset(static_cast<float>(*heightSteps) * PlayerSpawnAnchor::HeightStepMeters + PlayerSpawnAnchor::HeightOffset());
    Engine::Preferences::SetInt(PlayerSpawnAnchor::HeightStepsPrefsKey, *heightSteps);
    Engine::Preferences::Save();
    RefreshHeightButtons();
}

void OtherSelectionsMenu::SetHandedness(bool leftHanded) {
    Interaction::WorldSpaceDropdown::CloseAny();
    PlayerHandedness::SetLeftHanded(leftHanded);
    RefreshHandednessButtons();
}

}  // namespace DataViz::Playground
