#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.h"

namespace DataViz {

// Offers scene capabilities that no environment target registers itself, while enabled.
class SceneCapabilityRegistry : public Engine::Component {
public:
    // Authored.
    std::vector<std::string> additionalCapabilities;

    bool Has(std::string_view id) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace DataViz
