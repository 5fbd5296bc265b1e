#pragma once

namespace DataViz::Visualization::Views {

// Gives every kind of configuration the making of its view. The application calls it once at
// start-up, and tests after resetting the process statics.
class ViewRegistration {
public:
    static void RegisterAll();
};

}  // namespace DataViz::Visualization::Views
