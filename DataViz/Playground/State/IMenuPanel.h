#pragma once

namespace DataViz::Visualization {
class VisualizationHost;
}

namespace DataViz::Playground {

class VisualizationPlayground;

// A panel inside a menu that works on the stage's data services: when the stage adopts the menu,
// it hands the panel the host and the playground it keeps.
class IMenuPanel {
public:
    virtual ~IMenuPanel() = default;
    virtual void Bind(Visualization::VisualizationHost* host, VisualizationPlayground* playground) = 0;
};

}  // namespace DataViz::Playground
