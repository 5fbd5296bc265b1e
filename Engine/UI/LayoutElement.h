#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutValue.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// Authored sizes for the layout group above: each value at -1 (or any negative) is unset and leaves
// the size to the object's other elements (a text label's preferred size, a nested group's). It
// wins over them (priority 1). With ignoreLayout the object takes no part in its parent's layout.
class LayoutElement final : public Component, public ILayoutElement {
public:
    using RequiredComponents = ComponentList<RectTransform>;

    LayoutValue<bool> ignoreLayout{false};
    LayoutValue<float> minWidth{-1};
    LayoutValue<float> minHeight{-1};
    LayoutValue<float> preferredWidth{-1};
    LayoutValue<float> preferredHeight{-1};
    LayoutValue<float> flexibleWidth{-1};
    LayoutValue<float> flexibleHeight{-1};
    LayoutValue<int> layoutPriority{1};

    float MinWidth() const override { return Read(minWidth); }
    float PreferredWidth() const override { return Read(preferredWidth); }
    float FlexibleWidth() const override { return Read(flexibleWidth); }
    float MinHeight() const override { return Read(minHeight); }
    float PreferredHeight() const override { return Read(preferredHeight); }
    float FlexibleHeight() const override { return Read(flexibleHeight); }
    int LayoutPriority() const override { return layoutPriority; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float Read(float value) const;

    mutable bool warned_ = false;
};

}  // namespace Engine
