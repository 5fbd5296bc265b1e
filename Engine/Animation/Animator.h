#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimatorController.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Transient.h"

namespace Engine {

// Where a layer of an animator is: its state and how far through it, as a fraction of the state's
// length (0 at the start, 1 at the end; it goes on past 1, a finished state stays on its last pose).
struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;

    bool IsName(std::string_view state) const { return name == state; }
};

// Plays the states of its controller. Each layer starts in its first state at time 0; the current
// state's time advances once per frame, in the animation phase after Update, by the frame's scaled
// time, while the animator is active and enabled. Right after, a state that has a clip poses the
// animator's object and the objects below it that the clip names, as the clip stands at the state's
// normalized time (AnimationClip::Apply), layer by layer, a later layer winning where two animate
// one property. So a Play shows from the next animation phase on, and while a clip's state is
// current the animator keeps its properties in its pose. Bad requests (no controller, an unknown
// layer or state, a time that is not a finite number) warn and change nothing.
//
//   animator.Play("Open", 0, 1);                                  // at the end of "Open"
//   if (animator.GetCurrentStateInfo(0).normalizedTime < 1) ...   // still running
class Animator : public Component {
public:
    using EnabledLists = ComponentList<Animator>;

    Ref<AnimatorController> controller;

    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // An empty info (no name, time 0) for a bad layer, with a warning.
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0);

protected:
    void OnEnable() override;

private:
    struct LayerState {
        std::size_t state = 0;
        float normalizedTime = 0;
    };

    // Rebuilds the layers' run-time state when the controller is another one; null without one.
    AnimatorController* Bind();
    // The authored layer; null, with a warning that ends in asking, without a controller or layer.
    const AnimatorController::Layer* Layer(int layer, std::string_view asking);
    static void AdvanceAll();
    void Advance(float seconds);

    // A copy starts at the beginning.
    Transient<Ref<AnimatorController>> boundController_;
    Transient<std::vector<LayerState>> layers_;
};

}  // namespace Engine
