#pragma once

namespace DataViz::Visualization::Views {

// Gives each kind of configuration the view it makes. The application registers them once at
// start-up; a test registers them again after the runtime's reset, which forgets them.
class ViewFactories {
public:
    static void RegisterAll();
};

}  // namespace DataViz::Visualization::Views
