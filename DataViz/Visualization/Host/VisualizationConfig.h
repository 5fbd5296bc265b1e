#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataViz/Data/Fwd.h"
#include "DataViz/Visualization/Host/Fwd.h"
#include "DataViz/Visualization/Host/VisualizationKind.h"
#include "Engine/Core/Fwd.h"
#include "Engine/Core/Object.h"

namespace DataViz::Visualization {

// An authored choice of visualization: its kind, its name, what a data set and the scene must offer
// for it, a few look settings, and the making of its view. Assets hold no run-time state, so one
// configuration may serve several views at once.
class VisualizationConfig : public Engine::Object {
public:
    // Makes the view of a configuration under parent (none: the scene's root), usually by
    // InstantiateView or InstantiateTemplateOrView. The views' room gives each kind its factory when
    // the program loads, so every configuration can make its view from the start.
    using ViewFactory = std::function<Views::VisualizationBase*(const VisualizationConfig& config, Engine::Transform* parent)>;

    // Authored.
    std::string displayName;
    // Every tag must be on the data set.
    std::vector<std::string> requiredDataTags;
    // Every id must be a current scene capability.
    std::vector<std::string> requiredSceneCapabilities;
    // The stage's header shows the data title.
    bool showTitle = true;
    // The uniform local scale a view gives itself when bound.
    float worldScale = 1.0f;

    using Engine::Object::Object;

    // displayName as authored unless it is blank; then the asset's own name.
    const std::string& DisplayName() const;
    const std::vector<std::string>& RequiredDataTags() const { return requiredDataTags; }
    const std::vector<std::string>& RequiredSceneCapabilities() const { return requiredSceneCapabilities; }
    bool ShowTitle() const { return showTitle; }
    float WorldScale() const { return worldScale; }

    virtual VisualizationKind Kind() const = 0;
    // The new view under parent, made by the factory of this kind; none (with a warning) while the
    // kind has no factory.
    virtual Views::VisualizationBase* CreateView(Engine::Transform* parent) const;
    // The kind's own test; the last of the compatibility rules.
    virtual bool IsRuntimeCompatible(const Data::DataSet* data) const;
    // Whether the control panel lists the configuration at all.
    virtual bool OfferInMenu() const;
    // Whether the control panel lists it for the selected aspect.
    virtual bool OffersForDataId(std::string_view dataId) const;
    // The kind's own reason when IsRuntimeCompatible fails; none in general.
    virtual std::optional<std::string> RuntimeIncompatibilityReason(const Data::DataSet* data, std::string_view dataTitle) const;

    bool IsCompatible(const Data::DataSet* data) const;
    // dataTitle + " cannot be visualized as " + DisplayName() + "." and, unless blank, " " + detail: the
    // shape of every reason.
    std::string CannotShowText(std::string_view dataTitle, std::string_view detail) const;

    // For configurations built in code.
    // Sets displayName and the asset's own name.
    void SetIdentity(const std::string& value);
    void SetRequirements(std::vector<std::string> dataTags, std::vector<std::string> sceneCapabilities);
    void SetLook(bool title, float scale);

    // Replaces the view factory of a kind (an empty factory removes it) and returns the one it
    // replaced, so that whoever stands in for a kind's views can put the real ones back.
    static ViewFactory SetViewFactory(VisualizationKind kind, ViewFactory factory);

    // A new object named DisplayName() under parent at its local origin, unrotated and unscaled, with
    // a new View component, which it returns.
    template <typename View>
    View& InstantiateView(Engine::Transform* parent) const;
    // Without a template, InstantiateView. With one, a clone of the template's object under parent,
    // named DisplayName(), activated (templates stay inactive) and put at its local origin, unrotated
    // and unscaled; returns the clone's counterpart of the template.
    template <typename View>
    View& InstantiateTemplateOrView(Engine::Transform* parent, const View* viewTemplate) const;

private:
    // The untyped halves of the two above, so that this header needs no scene classes: the new
    // object, and the placed clone of the template's object with the clone's counterpart of it.
    Engine::SceneObject& CreateViewObject(Engine::Transform* parent) const;
    Engine::Component& CloneViewTemplate(const Engine::Component& viewTemplate, Engine::Transform* parent) const;
    // The object's type is a parameter, so the call compiles where the view's header (and with it the
    // scene classes) is included.
    template <typename View, typename Object>
    static View& AddViewTo(Object& object) {
        return object.template AddComponent<View>();
    }
};

template <typename View>
View& VisualizationConfig::InstantiateView(Engine::Transform* parent) const {
    return AddViewTo<View>(CreateViewObject(parent));
}

template <typename View>
View& VisualizationConfig::InstantiateTemplateOrView(Engine::Transform* parent, const View* viewTemplate) const {
    if (viewTemplate == nullptr) return InstantiateView<View>(parent);
    return dynamic_cast<View&>(CloneViewTemplate(*viewTemplate, parent));
}

}  // namespace DataViz::Visualization
