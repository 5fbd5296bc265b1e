#pragma once

#include "Engine/Core/Component.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/LayoutValue.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

// Sizes its own rectangle to what the object's layout elements ask for (its layout group's or text
// label's minimum or preferred size), keeping the anchors.
class ContentSizeFitter final : public Component, public ILayoutController {
public:
    static constexpr bool AllowMultiple = false;
    using RequiredComponents = ComponentList<RectTransform>;

    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    LayoutValue<FitMode> horizontalFit{FitMode::Unconstrained};
    LayoutValue<FitMode> verticalFit{FitMode::Unconstrained};

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool ControlsItself() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace Engine
