#include "Engine/UI/LayoutElement.h"

#include "Engine/UI/SafeValue.h"

namespace Engine {

float LayoutElement::Read(float value) const { return SafeValue::Finite(value, *this, warned_, "a layout size"); }

void LayoutElement::HashLayoutInputs(LayoutHash& hash) const {
    hash.AddAll(ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight,
                layoutPriority);
}

}  // namespace Engine
