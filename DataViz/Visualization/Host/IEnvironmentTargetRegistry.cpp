#include "DataViz/Visualization/Host/IEnvironmentTargetRegistry.h"

#include "Engine/Platform/ProcessStatic.h"

namespace DataViz::Visualization {

namespace {

class NoTargets final : public IEnvironmentTargetRegistry {
public:
    bool HasTargets() const override { return false; }
    bool HasMatch(const Data::DataSet*) const override { return false; }
    std::vector<std::string> AvailableDataTags() const override { return {}; }
};

struct Installed {
    const IEnvironmentTargetRegistry* registry = nullptr;
};

Installed& Slot() {
    static Engine::ProcessStatic<Installed> slot;
    return *slot;
}

}  // namespace

const IEnvironmentTargetRegistry& IEnvironmentTargetRegistry::Current() {
    static const NoTargets none;
    const IEnvironmentTargetRegistry* installed = Slot().registry;
    return installed != nullptr ? *installed : none;
}

void IEnvironmentTargetRegistry::Install(const IEnvironmentTargetRegistry* registry) { Slot().registry = registry; }

}  // namespace DataViz::Visualization
