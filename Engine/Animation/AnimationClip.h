#pragma once

#include <string>
#include <vector>

#include "Engine/Animation/AnimationCurve.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Transform;

// An authored motion: keyframed local positions, rotations and scales of an animator's object and of
// objects below it, over length seconds. An animator state that has the clip plays it (see
// Animator); kept as an asset (AssetRegistry) so that many states and animators share one.
//
//   auto& open = AssetRegistry::Create<AnimationClip>("Door Open");
//   open.curves = {{"Hinge", {}, {{0, Quaternion::Identity}, {1, Quaternion::Euler(0, 90, 0)}}, {}}};
class AnimationClip : public Object {
public:
    // What the clip does past its end (and before its start): stay on its first and last pose, or
    // start over.
    enum class WrapMode { Clamp, Loop };

    // The curves of one object; an empty curve leaves that property alone.
    struct TransformCurves {
        // "" for the animator's own object; "Frame/Hinge" for a descendant, one child name per step.
        std::string path;
        AnimationCurve<Vector3> localPosition;
        AnimationCurve<Quaternion> localRotation;
        AnimationCurve<Vector3> localScale;
    };

    // Seconds; the length of the states that play it.
    float length = 1;
    WrapMode wrapMode = WrapMode::Clamp;
    std::vector<TransformCurves> curves;

    // The clip's time, in seconds, at a state's normalized time: normalizedTime × length clamped
    // to [0, length]; looping, the fraction of normalizedTime × length (1 is the start again). 0
    // for a length that is not positive and finite, or a time that is not finite.
    float TimeAt(float normalizedTime) const;
    // Poses root and the objects below it that the curves name as the clip stands at the normalized
    // time. A path that names no object is skipped.
    void Apply(Transform& root, float normalizedTime) const;
};

}  // namespace Engine
