#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace DataViz {

// The feature ids the loaded scene offers, compared ignoring case. Process-wide: scene components add
// their ids while enabled and remove them when disabled; there is no counting of registrants, so one
// registrant's removal takes an id away from all.
class SceneCapabilities {
public:
    // A blank id is ignored; an id already held in any letter case changes nothing.
    static void Register(std::string_view id);
    // Removes the id in any letter case; a blank id is ignored.
    static void Unregister(std::string_view id);
    // False for a blank id.
    static bool Has(std::string_view id);
    // The live set, each id once, in the order registered.
    static const std::vector<std::string>& All();
};

}  // namespace DataViz
