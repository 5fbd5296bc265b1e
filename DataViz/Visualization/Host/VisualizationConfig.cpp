#include "DataViz/Visualization/Host/VisualizationConfig.h"

#include <array>
#include <utility>

#include "DataViz/Visualization/Host/VisualizationCompatibility.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Text.h"

namespace DataViz::Visualization {

namespace {

// One factory per kind, by value. Filled while the program loads and kept for its whole run (not
// process state that a reset forgets): which view a kind makes is part of the program.
using FactoryTable = std::array<VisualizationConfig::ViewFactory, 8>;

FactoryTable& Factories() {
    static FactoryTable factories;
    return factories;
}

VisualizationConfig::ViewFactory* FactoryFor(VisualizationKind kind) {
    const auto value = static_cast<std::int32_t>(kind);
    if (value < 0 || static_cast<std::size_t>(value) >= Factories().size()) return nullptr;
    return &Factories()[static_cast<std::size_t>(value)];
}

}  // namespace

const std::string& VisualizationConfig::DisplayName() const {
    return Engine::Text::IsBlank(displayName) ? GetName() : displayName;
}

Views::VisualizationBase* VisualizationConfig::CreateView(Engine::Transform* parent) const {
    const ViewFactory* factory = FactoryFor(Kind());
    if (factory == nullptr || !*factory) {
        Engine::Log::Warning("VisualizationConfig '" + DisplayName() + "': no view is registered for " +
                                 VisualizationKindName(Kind()) + ".",
                             this);
        return nullptr;
    }
    return (*factory)(*this, parent);
}

bool VisualizationConfig::IsRuntimeCompatible(const Data::DataSet*) const { return true; }

bool VisualizationConfig::OfferInMenu() const { return true; }

bool VisualizationConfig::OffersForDataId(std::string_view) const { return true; }

std::optional<std::string> VisualizationConfig::RuntimeIncompatibilityReason(const Data::DataSet*, std::string_view) const {
    return std::nullopt;
}

bool VisualizationConfig::IsCompatible(const Data::DataSet* data) const { return VisualizationCompatibility::IsCompatible(this, data); }

std::string VisualizationConfig::CannotShowText(std::string_view dataTitle, std::string_view detail) const {
    std::string text = std::string(dataTitle) + " cannot be visualized as " + DisplayName() + ".";
    if (!Engine::Text::IsBlank(detail)) text.append(" ").append(detail);
    return text;
}

Engine::SceneObject& VisualizationConfig::CreateViewObject(Engine::Transform* parent) const {
    return Engine::SceneObject::Create(DisplayName(), parent != nullptr ? &parent->GetSceneObject() : nullptr);
}

Engine::Component& VisualizationConfig::CloneViewTemplate(const Engine::Component& viewTemplate,
                                                          Engine::Transform* parent) const {
    Engine::Component& view = Engine::Instantiate(viewTemplate, parent != nullptr ? &parent->GetSceneObject() : nullptr,
                                                  Engine::ParentPose::KeepLocal);
    Engine::SceneObject& object = view.GetSceneObject();
    object.SetName(DisplayName());
    object.SetActive(true);
    Engine::Transform& transform = object.GetTransform();
    transform.SetLocalPosition(Engine::Vector3::Zero);
    transform.SetLocalRotation(Engine::Quaternion::Identity);
    transform.SetLocalScale(Engine::Vector3::One);
    return view;
}

void VisualizationConfig::SetIdentity(const std::string& value) {
    displayName = value;
    SetName(value);
}

void VisualizationConfig::SetRequirements(std::vector<std::string> dataTags, std::vector<std::string> sceneCapabilities) {
    requiredDataTags = std::move(dataTags);
    requiredSceneCapabilities = std::move(sceneCapabilities);
}

void VisualizationConfig::SetLook(bool title, float scale) {
    showTitle = title;
    worldScale = scale;
}

VisualizationConfig::ViewFactory VisualizationConfig::SetViewFactory(VisualizationKind kind, ViewFactory factory) {
    ViewFactory* slot = FactoryFor(kind);
    if (slot == nullptr) return {};
    std::swap(*slot, factory);
    return factory;
}

}  // namespace DataViz::Visualization
