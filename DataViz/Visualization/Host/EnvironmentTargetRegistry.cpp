#include "DataViz/Visualization/Host/EnvironmentTargetRegistry.h"

#include <algorithm>

#include "DataViz/Visualization/Host/IEnvironmentTargetRegistry.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Text/Text.h"

namespace DataViz::Visualization {

namespace {

using TargetList = std::vector<Engine::Ref<IEnvironmentTarget>>;

TargetList& Targets() {
    static Engine::ProcessStatic<TargetList> targets;
    return *targets;
}

// The registry as the compatibility rules see it.
class RegistryView final : public IEnvironmentTargetRegistry {
public:
    bool HasTargets() const override { return !EnvironmentTargetRegistry::Present().empty(); }
    bool HasMatch(const Data::DataSet* data) const override { return EnvironmentTargetRegistry::HasMatch(data); }
    std::vector<std::string> AvailableDataTags() const override { return EnvironmentTargetRegistry::AvailableDataTags(); }
};

}  // namespace

void EnvironmentTargetRegistry::Register(IEnvironmentTarget* target) {
    if (target == nullptr) return;
    static const RegistryView view;
    // Installed again on every registration: a reset of the process statics forgets it.
    IEnvironmentTargetRegistry::Install(&view);
    TargetList& targets = Targets();
    if (std::find(targets.begin(), targets.end(), target) == targets.end()) targets.emplace_back(target);
}

void EnvironmentTargetRegistry::Unregister(IEnvironmentTarget* target) {
    if (target == nullptr) return;
    TargetList& targets = Targets();
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [target](const Engine::Ref<IEnvironmentTarget>& entry) { return entry.Raw() == target; }),
                  targets.end());
}

const std::vector<Engine::Ref<IEnvironmentTarget>>& EnvironmentTargetRegistry::All() { return Targets(); }

std::vector<IEnvironmentTarget*> EnvironmentTargetRegistry::Present() {
    std::vector<IEnvironmentTarget*> present;
    for (const auto& entry : Targets())
        if (IEnvironmentTarget* target = entry.Get()) present.push_back(target);
    return present;
}

bool EnvironmentTargetRegistry::HasMatch(const Data::DataSet* data) {
    const auto present = Present();
    return std::any_of(present.begin(), present.end(), [data](const IEnvironmentTarget* target) { return target->Matches(data); });
}

std::vector<std::string> EnvironmentTargetRegistry::AvailableDataTags() {
    std::vector<std::string> tags;
    for (const IEnvironmentTarget* target : Present()) {
        const std::string& tag = target->DataTag();
        if (Engine::Text::IsBlank(tag)) continue;
        const bool known = std::any_of(tags.begin(), tags.end(),
                                       [&tag](const std::string& listed) { return Engine::Text::EqualsIgnoreCase(listed, tag); });
        if (!known) tags.push_back(tag);
    }
    return tags;
}

}  // namespace DataViz::Visualization
