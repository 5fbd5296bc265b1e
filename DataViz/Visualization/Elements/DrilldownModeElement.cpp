/*
 * Shows and hides the element by switching its whole scene object, and looks up the Canvas on the
 * authored rectangle's object at each call, giving null without a rectangle.
 */
#include "DataViz/Visualization/Elements/DrilldownModeElement.h"

#include "Engine/Core/SceneObject.h"

namespace DataViz::Visualization::Elements {

Engine::Canvas* DrilldownModeElement::CanvasComponent() const {
    return canvas ? canvas->GetSceneObject().GetComponent<Engine::Canvas>() : nullptr;
}

void DrilldownModeElement::Show() { GetSceneObject().SetActive(true); }

void DrilldownModeElement::Hide() { GetSceneObject().SetActive(false); }

}  // namespace DataViz::Visualization::Elements
