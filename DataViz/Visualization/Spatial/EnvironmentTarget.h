#pragma once

#include <string>
#include <string_view>

#include "DataViz/Visualization/Host/IEnvironmentTarget.h"
#include "Engine/Core/Component.h"

namespace DataViz::Visualization::Spatial {

// The part every environment target shares: it offers its scene capability and is listed in the
// target registry while enabled, reacts to data sets carrying its tag, and gives the scene its
// default back when disabled.
class EnvironmentTarget : public Engine::Component, public IEnvironmentTarget {
public:
    // Authored.
    std::string capabilityId;
    std::string dataTag;

    const std::string& CapabilityId() const override { return capabilityId; }
    const std::string& DataTag() const override { return dataTag; }
    // The data set carries the tag, ignoring case.
    bool Matches(const Data::DataSet* data) const override;

protected:
    EnvironmentTarget(std::string_view capability, std::string_view tag) : capabilityId(capability), dataTag(tag) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace DataViz::Visualization::Spatial
