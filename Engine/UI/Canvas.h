#pragma once

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

class Graphic;

// The root of a piece of UI: the graphics below it (down to a nested canvas) are drawn by it, in
// the order of the hierarchy. In world space its rectangle is in canvas pixels, scaled to metres by
// the transform (a uniform scale of metres per pixel).
//
// Pending layout (layout groups, fitters, text sizes) runs every frame after LateUpdate, before
// rendering, and at once through ForceUpdateCanvases.
class Canvas final : public Component {
public:
    static constexpr bool AllowMultiple = false;
    using RequiredComponents = ComponentList<RectTransform>;
    using EnabledLists = ComponentList<Canvas>;

    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::WorldSpace;
    // The camera pointer events on this canvas are seen from (unset: the main camera's).
    Ref<Camera> worldCamera;
    // A nested canvas sorts as its root does unless it overrides sorting.
    bool overrideSorting = false;
    int sortingOrder = 0;
    int sortingLayerID = 0;

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }
    // The topmost enabled canvas among this one and its parents.
    Canvas& RootCanvas() const;
    bool IsRootCanvas() const { return &RootCanvas() == this; }
    // What the canvas sorts by: its own values when it is a root or overrides sorting, else its
    // parent canvas's.
    int EffectiveSortingOrder() const;
    int EffectiveSortingLayerID() const;

    // Runs the pending layout now.
    static void ForceUpdateCanvases();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class GraphicRegistry;

    const Canvas* SortingSource() const;
    void GraphicsChanged();

    // What it draws, kept until it changes (see GraphicRegistry).
    mutable Transient<std::vector<Ref<Graphic>>> graphics_;
    mutable Transient<bool> graphicsCurrent_;
};

}  // namespace Engine
