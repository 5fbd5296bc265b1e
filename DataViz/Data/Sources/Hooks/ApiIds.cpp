#include "DataViz/Data/Sources/Hooks/ApiIds.h"

#include <string>

#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

bool ApiIds::Owns(std::string_view datasetId, std::string_view hookId) {
    if (datasetId.empty() || hookId.empty()) return false;
    return Engine::Text::EqualsIgnoreCase(datasetId, hookId) ||
           Engine::Text::StartsWithIgnoreCase(datasetId, std::string(hookId) + "-");
}

}  // namespace DataViz::Data::Sources
