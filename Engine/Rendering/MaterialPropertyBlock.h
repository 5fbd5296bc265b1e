#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Engine/Math/Color.h"

namespace Engine {

// Colours that one renderer draws instead of its material's, by property name, without touching the
// material (which other renderers may share).
//
//   MaterialPropertyBlock block;
//   renderer.GetPropertyBlock(block);
//   block.SetColor("_BaseColor", hot);
//   renderer.SetPropertyBlock(block);
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color color) { colors_.insert_or_assign(std::string(name), color); }
    // Color::Clear when the block has no such colour.
    Color GetColor(std::string_view name) const {
        const auto it = colors_.find(name);
        return it != colors_.end() ? it->second : Color::Clear;
    }
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    void Clear() { colors_.clear(); }
    bool IsEmpty() const { return colors_.empty(); }

    friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;

private:
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace Engine
