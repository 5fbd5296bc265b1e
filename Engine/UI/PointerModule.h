#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "Engine/Math/Vector2.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RaycastResult.h"

namespace Engine {

class EventSystem;

// Turns one pointer's frames into the usual sequence of UI events. Each frame the pointer is
// ray-cast at its screen point through the event system (a mouse: its position; a hand: the centre
// of the pointer camera that stands at the hand), and the nearest hit in sorted order is the object
// under it:
// - hover: when that object changes, exit to the objects that took enter and are not above the new
//   one (deepest first), then enter to the new one and its parents that had none;
// - a press: down to the first handler from the hit up, which becomes the pressed object (else the
//   click handler found from the hit up); click eligibility on; the drag handler from the hit up gets
//   initialize-potential-drag;
// - held (and not released this frame): once the pointer has moved the drag threshold from where it
//   was pressed (at once when a handler turned useDragThreshold off), begin-drag, which ends click
//   eligibility; in later frames, drag;
// - a release: up to the pressed object; click when it is the click handler found from the hit up
//   and still eligible; else, after a drag, drop to the first drop handler from the hit up; end-drag
//   after a drag;
// - the wheel: scroll to the first scroll handler from the hit up.
// Whoever needs another object under the pointer than the nearest hit (a desktop mouse that looks
// past plain labels) chooses it from the sorted hits.
// A press and a release in one frame are a click. Objects that die or leave meanwhile get nothing.
class PointerModule {
public:
    struct Frame {
        // Where the pointer is cast: a screen point of the canvases' event cameras.
        Vector2 position;
        // Where the user sees the pointer, given what the cast hit (an invalid result for nothing):
        // the position its movement, the drag threshold and the handlers read. The cast point when
        // unset; a hand's pointer, always cast at the middle of a camera on the hand, is seen where
        // its hit appears from the head.
        std::function<Vector2(const RaycastResult& hit)> seenAt;
        bool pressed = false;
        bool released = false;
        // One per notch.
        Vector2 scroll;
        // Hits farther along the ray do not count.
        float maxDistance = std::numeric_limits<float>::infinity();
        // Which of the hits, in the event system's sorted order, is under the pointer (null: none).
        // Unset: the nearest within maxDistance.
        std::function<const RaycastResult*(const std::vector<RaycastResult>& hits)> choose;
    };

    explicit PointerModule(InputButton button = InputButton::Left) { data_.button = button; }

    // Whether a scroll handler took this frame's wheel.
    bool Process(EventSystem& system, const Frame& frame);
    // Ends hover, press and drag: exit, up and end-drag to the objects that have them.
    void Release();

    PointerEventData& Data() { return data_; }
    const PointerEventData& Data() const { return data_; }

private:
    void UpdateHover(SceneObject* target);
    void Press(SceneObject* target);
    void Drag(float threshold);
    void ReleasePress(SceneObject* target);
    void ClearPress();

    PointerEventData data_;
    std::vector<RaycastResult> hits_;
    bool hasPosition_ = false;
    bool held_ = false;
};

}  // namespace Engine
