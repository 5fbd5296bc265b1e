#pragma once

#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/SceneObject.h"

// The production table and summary templates (DataViz::Scenes) under their older names.
namespace ViewTemplatesTesting {

using TableParts = DataViz::Scenes::TableTemplate::Parts;

inline TableParts AuthorTableTemplate(Engine::SceneObject* parent = nullptr, float canvasWidth = 720) {
    return DataViz::Scenes::TableTemplate::Author(parent, canvasWidth);
}

inline DataViz::Visualization::Views::SummaryView& AuthorSummaryTemplate(Engine::SceneObject* parent = nullptr) {
    return DataViz::Scenes::SummaryTemplate::Author(parent);
}

}  // namespace ViewTemplatesTesting
