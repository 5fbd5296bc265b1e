#pragma once

#include <string>

#include "DataViz/Data/DataSet.h"

namespace DataViz::Visualization {

class EnvironmentConfig;

// A scene feature that the environment kind drives instead of drawing a chart (spawn volumes,
// water). Implemented by scene components, which register while enabled.
class IEnvironmentTarget {
public:
    virtual ~IEnvironmentTarget() = default;

    // The scene capability the target provides.
    virtual const std::string& CapabilityId() const = 0;
    // The data-set tag it reacts to.
    virtual const std::string& DataTag() const = 0;
    virtual bool Matches(const Data::DataSet* data) const = 0;
    // Shows the data set; config may be none.
    virtual void Apply(const Data::DataSetPtr& data, const EnvironmentConfig* config) = 0;
    // Gives the scene back its authored look.
    virtual void ResetToDefault() = 0;
};

}  // namespace DataViz::Visualization
