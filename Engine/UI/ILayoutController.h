#pragma once


namespace Engine {

// A component that sets rectangles: a layout group its children's, a size fitter its own. Widths are
// set before heights.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;

    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // A fitter sets its own rectangle, so it runs before the groups of its object.
    virtual bool ControlsItself() const { return false; }

protected:
    // The first controller made puts the pending layout into the frame (Phase::Layout).
    ILayoutController();
    ILayoutController(const ILayoutController&) = default;
};

}  // namespace Engine
