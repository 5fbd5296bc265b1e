#pragma once

#include <string>
#include <vector>

#include "DataViz/Data/DataSet.h"
#include "DataViz/Visualization/Host/IEnvironmentTarget.h"
#include "Engine/Core/Object.h"

namespace DataViz::Visualization {

// The environment targets of the scene that are enabled, in registration order. Process-wide; while
// it holds targets it answers the environment kind's questions (IEnvironmentTargetRegistry).
class EnvironmentTargetRegistry {
public:
    // Appends the target unless it is missing or already listed.
    static void Register(IEnvironmentTarget* target);
    // Nothing for a missing or unlisted target.
    static void Unregister(IEnvironmentTarget* target);
    // The list; a destroyed target reads as none.
    static const std::vector<Engine::Ref<IEnvironmentTarget>>& All();
    // The targets that are still there, in order.
    static std::vector<IEnvironmentTarget*> Present();
    // Some present target matches the data set.
    static bool HasMatch(const Data::DataSet* data);
    // The targets' data tags in order, blank ones skipped, each once ignoring case (as first seen).
    static std::vector<std::string> AvailableDataTags();
};

}  // namespace DataViz::Visualization
