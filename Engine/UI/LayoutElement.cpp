/*
 * Passes authored sizes through a finite-value check and marks the object's layout for rebuild
 * when the element is enabled or disabled.
 */
#include "Engine/UI/LayoutElement.h"

#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/SafeValue.h"

namespace Engine {

float LayoutElement::Read(float value) const { return SafeValue::Finite(value, *this, warned_, "a layout size"); }

void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject()); }

void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetSceneObject()); }

}  // namespace Engine
