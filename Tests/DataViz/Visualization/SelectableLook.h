#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>
#include <vector>

#include "DataViz/Interaction/Selection/DataElementView.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"

namespace VisualizationTesting {

// What a selectable UI element (a table row, a summary card) is made of, as text to compare: its
// components' types in order, then its image, button and element view settings. Two elements that
// differ here would select, highlight or draw differently.
inline std::vector<std::string> SelectableLook(const Engine::SceneObject& object) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i) {
        const Engine::Component& part = object.GetComponentAt(i);
        parts.push_back(typeid(part).name());
    }
    const auto* image = object.GetComponent<Engine::Image>();
    const auto* button = object.GetComponent<Engine::Button>();
    const auto* element = object.GetComponent<DataViz::Interaction::DataElementView>();
    if (image == nullptr || button == nullptr || element == nullptr) return parts;
    parts.push_back("image " + std::to_string(image->raycastTarget) + " " + std::to_string(image->color.r) + " " +
                    std::to_string(image->color.g) + " " + std::to_string(image->color.b) + " " + std::to_string(image->color.a));
    parts.push_back("button " + std::to_string(button->targetGraphic.Get() == image) + " " +
                    std::to_string(static_cast<int>(button->transition)) + " " + std::to_string(button->interactable) +
                    " " + std::to_string(button->onClick.HandlerCount()));
    parts.push_back("element " + std::to_string(element->IsHighlighted()) + " " + std::to_string(element->IsEnabled()));
    return parts;
}

}  // namespace VisualizationTesting
