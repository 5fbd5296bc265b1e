#include "Engine/Animation/AnimationClip.h"

#include <cmath>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"

namespace Engine {

float AnimationClip::TimeAt(float normalizedTime) const {
    if (!(length > 0) || !std::isfinite(length) || !std::isfinite(normalizedTime)) return 0;
    if (wrapMode == WrapMode::Loop) return Mathf::Repeat(normalizedTime, 1.0f) * length;
    return Mathf::Clamp01(normalizedTime) * length;
}

void AnimationClip::Apply(Transform& root, float normalizedTime) const {
    const float time = TimeAt(normalizedTime);
    for (const TransformCurves& target : curves) {
        SceneObject* object = target.path.empty() ? &root.GetSceneObject() : root.GetSceneObject().FindChild(target.path);
        if (object == nullptr) continue;
        Transform& transform = object->GetTransform();
        if (!target.localPosition.IsEmpty()) transform.SetLocalPosition(target.localPosition.Evaluate(time));
        if (!target.localRotation.IsEmpty()) transform.SetLocalRotation(target.localRotation.Evaluate(time));
        if (!target.localScale.IsEmpty()) transform.SetLocalScale(target.localScale.Evaluate(time));
    }
}

}  // namespace Engine
