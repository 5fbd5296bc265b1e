#include "DataViz/Visualization/Host/ChartStyle.h"

#include <string>

#include "Engine/Core/Scene.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Platform/SceneManager.h"

namespace DataViz::Visualization {

namespace {

Engine::Ref<ChartStyle>& Cached() {
    static Engine::ProcessStatic<Engine::Ref<ChartStyle>> cached;
    return *cached;
}

}  // namespace

ChartStyle& ChartStyle::Instance() {
    Engine::Ref<ChartStyle>& cached = Cached();
    if (!cached) cached = Engine::SceneManager::GetActiveScene().FindFirst<ChartStyle>(true);
    if (!cached)
        throw Engine::InvalidOperationException("ChartStyle is required in the scene (VisualizationStage/VisualizationTemplate).");
    return *cached;
}

template <typename T>
T& ChartStyle::Require(const Engine::Ref<T>& value, std::string_view field, std::string_view child) {
    if (T* present = value.Get()) return *present;
    throw Engine::InvalidOperationException("ChartStyle." + std::string(field) +
                                            " is required (VisualizationStage/VisualizationTemplate/" + std::string(child) +
                                            ").");
}

Engine::Canvas& ChartStyle::CanvasTemplate() { return Require(Instance().Canvas, "Canvas", "CreateCanvas"); }

Engine::Image& ChartStyle::ImageTemplate() { return Require(Instance().Image, "Image", "CreateImage"); }

Engine::UiTextLabel& ChartStyle::TextTemplate() { return Require(Instance().Text, "Text", "CreateText"); }

Engine::WorldTextLabel& ChartStyle::WorldTextTemplate() {
    return Require(Instance().WorldText, "WorldText", "CreateWorldText");
}

}  // namespace DataViz::Visualization
