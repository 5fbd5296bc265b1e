#pragma once

#include <string>

#include "DataViz/Scenes/DropdownListTemplate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

// The production dropdown list template (DataViz::Scenes::DropdownListTemplate) under its older names.
namespace DropdownTesting {

inline Engine::UiTextLabel& AddLabel(Engine::SceneObject& parent, const std::string& name, float fontSize = 14) {
    return DataViz::Scenes::DropdownListTemplate::AddLabel(parent, name, fontSize);
}

inline Engine::RectTransform& AuthorListTemplate(Engine::SceneObject& parent, float rowHeight, bool withLabel = true) {
    using DataViz::Scenes::DropdownListTemplate;
    return DropdownListTemplate::Author(parent, rowHeight,
                                        withLabel ? DropdownListTemplate::ItemLabel::With : DropdownListTemplate::ItemLabel::Without);
}

}  // namespace DropdownTesting
