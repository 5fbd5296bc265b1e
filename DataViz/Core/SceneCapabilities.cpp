/*
 * Keeps the ids in one process-wide vector, searched from the front by Find, which the query and
 * both changes go through. Register looks for a match before it appends, and that check is what
 * keeps the ids unique.
 */
#include "DataViz/Core/SceneCapabilities.h"

#include <algorithm>

#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Text/Text.h"

namespace DataViz {

namespace {

std::vector<std::string>& Ids() {
    static Engine::ProcessStatic<std::vector<std::string>> ids;
    return *ids;
}

std::vector<std::string>::iterator Find(std::string_view id) {
    auto& ids = Ids();
    return std::find_if(ids.begin(), ids.end(), [id](const std::string& held) { return Engine::Text::EqualsIgnoreCase(held, id); });
}

}  // namespace

void SceneCapabilities::Register(std::string_view id) {
    if (Engine::Text::IsBlank(id) || Find(id) != Ids().end()) return;
    Ids().emplace_back(id);
}

void SceneCapabilities::Unregister(std::string_view id) {
    if (Engine::Text::IsBlank(id)) return;
    // One erase is enough, since no second spelling of an id can have been added. It shifts the
    // later ids, so iterators into All() do not survive it.
    if (auto held = Find(id); held != Ids().end()) Ids().erase(held);
}

bool SceneCapabilities::Has(std::string_view id) { return !Engine::Text::IsBlank(id) && Find(id) != Ids().end(); }

const std::vector<std::string>& SceneCapabilities::All() { return Ids(); }

}  // namespace DataViz
