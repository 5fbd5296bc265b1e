/*
 * Owns assets in one process-wide list and hands out plain references and pointers to them. A
 * destroyed asset stays in the list until the next Live or Reset frees it.
 */
#include "Engine/Platform/AssetRegistry.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {

std::vector<std::unique_ptr<Object>>& Assets() {
    static std::vector<std::unique_ptr<Object>> assets;
    return assets;
}

}  // namespace

Object& AssetRegistry::Add(std::unique_ptr<Object> asset) {
    if (!asset) throw std::invalid_argument("an asset cannot be null");
    // Taken before the move empties the pointer; the object itself stays put when the vector
    // grows.
    Object& added = *asset;
    Assets().push_back(std::move(asset));
    return added;
}

std::vector<Object*> AssetRegistry::Live() {
    auto& assets = Assets();
    // Erasing frees the dead objects, so pointers to them from earlier calls dangle afterwards.
    assets.erase(std::remove_if(assets.begin(), assets.end(), [](const auto& asset) { return !asset->IsAlive(); }),
                 assets.end());
    std::vector<Object*> live;
    live.reserve(assets.size());
    for (const auto& asset : assets) live.push_back(asset.get());
    return live;
}

void AssetRegistry::Reset() {
    auto& assets = Assets();
    // Handles read as unset from here on; then the memory goes.
    for (const auto& asset : assets) DestroyImmediate(asset.get());
    assets.clear();
}

}  // namespace Engine
