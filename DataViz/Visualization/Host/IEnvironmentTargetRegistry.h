#pragma once

#include <string>
#include <vector>

#include "DataViz/Data/DataSet.h"

namespace DataViz::Visualization {

// What the environment kind asks of the scene's environment targets (spawn volumes, water). The
// target registry answers once it is installed; until then the scene counts as having none.
class IEnvironmentTargetRegistry {
public:
    virtual ~IEnvironmentTargetRegistry() = default;

    // At least one target is registered.
    virtual bool HasTargets() const = 0;
    // Some registered target can show the data set.
    virtual bool HasMatch(const Data::DataSet* data) const = 0;
    // The targets' data tags in registration order, blank ones skipped, each once.
    virtual std::vector<std::string> AvailableDataTags() const = 0;

    // The installed registry, or one without targets.
    static const IEnvironmentTargetRegistry& Current();
    // The registry must outlive its installation; null installs the one without targets again.
    static void Install(const IEnvironmentTargetRegistry* registry);
};

}  // namespace DataViz::Visualization
