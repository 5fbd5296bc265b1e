#pragma once

#include <string>
#include <vector>

#include "DataViz/Data/Sources/Api/DataSourceBase.h"
#include "DataViz/Data/Sources/Catalog/DataCatalog.h"
#include "DataViz/Interaction/Widgets/VrWorldKeyboard.h"
#include "DataViz/Playground/ControlPanel/DataControlPanel.h"
#include "DataViz/Playground/State/VisualizationPlayground.h"
#include "DataViz/Visualization/Host/VisualizationConfig.h"
#include "DataViz/Visualization/Host/VisualizationHost.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Vector2.h"
#include "Engine/UI/RectTransform.h"

namespace DataViz::Scenes {

// The control panel's menu as a scene authors it, built in code: a root object carrying the
// DataControlPanel with every reference set, a login canvas (user name, masked password, sign in,
// sign out, status line, the in-world keyboard with its three inactive templates) and a data canvas
// (a vertical list of the thirteen choice rows with their captions, Go and the status line, and the
// shared inactive dropdown-list template), and optionally the menu's own data services, which the
// stage takes over when it adopts the menu. Canvases are authored in pixels and scaled to metres.
class ControlPanelTemplate {
public:
    struct Settings {
        std::string name = "ControlPanel";
        // A "Services" child with a catalog, a host and a playground; without it the panel is bound
        // to the stage's own services.
        bool withServices = true;
        // The catalog's primary source (an asset; not owned).
        Data::Sources::DataSourceBase* source = nullptr;
        // The kinds on offer, in menu order (assets; not owned).
        std::vector<Visualization::VisualizationConfig*> configs;
        float metresPerPixel = 0.001f;
    };

    // What was built; every control is also reachable through the panel's fields.
    struct Menu {
        Engine::SceneObject& root;
        Playground::DataControlPanel& panel;
        Interaction::VrWorldKeyboard& keyboard;
        Engine::RectTransform& loginCanvas;
        Engine::RectTransform& dataCanvas;
        Engine::RectTransform& dropdownListTemplate;
        // Set with withServices.
        Data::Sources::DataCatalog* catalog = nullptr;
        Visualization::VisualizationHost* host = nullptr;
        Playground::VisualizationPlayground* playground = nullptr;
    };

    // Canvas sizes, in pixels.
    static constexpr Engine::Vector2 LoginCanvasSize{620, 720};
    static constexpr Engine::Vector2 DataCanvasSize{620, 820};
    static constexpr float KeyWidth = 48;
    static constexpr float ActionKeyWidth = 122;
    static constexpr float KeyHeight = 46;
    static constexpr float KeySpacing = 6;

    // The whole menu under parent (none: a root of the active scene). It comes back inactive:
    // activate its root to start it, or keep it as a template to clone.
    static Menu Build(Engine::SceneObject* parent, const Settings& settings);

    // A keyboard filling a rectangle of size pixels whose centre is at position under parent, with
    // its row, key and action-key templates inactive inside it; it is built when it wakes.
    static Interaction::VrWorldKeyboard& BuildKeyboard(Engine::SceneObject& parent, Engine::Vector2 position, Engine::Vector2 size);

    // The dropdown-list template the data canvas's dropdowns clone, kept inactive under parent.
    static Engine::RectTransform& BuildDropdownListTemplate(Engine::SceneObject& parent);
};

}  // namespace DataViz::Scenes
