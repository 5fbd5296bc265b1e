#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/LayoutHash.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// Sizes its own rectangle to what the object's layout elements ask for (its layout group's or text
// label's minimum or preferred size), keeping the anchors.
class ContentSizeFitter final : public Component, public ILayoutController, public ILayoutInput {
public:
    static constexpr bool AllowMultiple = false;
    using RequiredComponents = ComponentList<RectTransform>;

    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool ControlsItself() const override { return true; }
    void HashLayoutInputs(LayoutHash& hash) const override {
        hash.AddAll(static_cast<int>(horizontalFit), static_cast<int>(verticalFit));
    }

private:
    void Fit(int axis);
};

}  // namespace Engine
