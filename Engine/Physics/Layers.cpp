/*
 * Keeps one process-wide table of layer names and looks it up by index or by a linear search for
 * an exact name. An empty entry means an unnamed layer, so an empty string is not searched for.
 * Define makes all its checks before it stores, so a throw leaves the table as it was.
 */
#include "Engine/Physics/Layers.h"

#include <array>
#include <stdexcept>

#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Text/Text.h"

namespace Engine {

namespace {

struct LayerNames {
    std::array<std::string, Layers::Count> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

LayerNames& Table() {
    static ProcessStatic<LayerNames> table;
    return *table;
}

bool IsBuiltIn(int layer) {
    // A separate table that Define does not touch, so an application's own names do not count as
    // built in.
    static const LayerNames builtIn;
    return !builtIn.names[static_cast<std::size_t>(layer)].empty();
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this an empty name would match the first unnamed layer, 3 in a fresh table.
    if (name.empty()) return -1;
    const auto& names = Table().names;
    for (int layer = 0; layer < Count; ++layer)
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    return Table().names[static_cast<std::size_t>(layer)];
}

void Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= Count) throw std::invalid_argument("a layer is 0 to 31, not " + std::to_string(layer));
    if (Text::IsBlank(name)) throw std::invalid_argument("a layer name cannot be blank");
    auto& slot = Table().names[static_cast<std::size_t>(layer)];
    // Comes before the built-in check, so naming layer 0 "Default" again is accepted.
    if (slot == name) return;
    if (IsBuiltIn(layer)) throw std::invalid_argument("layer " + std::to_string(layer) + " is the built-in '" + slot + "'");
    if (const int other = NameToLayer(name); other >= 0)
        throw std::invalid_argument("layer " + std::to_string(other) + " is already named '" + name + "'");
    slot = std::move(name);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, which LayerMask::Of turns into no bits.
    for (std::string_view name : names) mask = mask | LayerMask::Of(NameToLayer(name));
    return mask;
}

}  // namespace Engine
