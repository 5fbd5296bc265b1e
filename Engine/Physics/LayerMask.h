#pragma once

#include <cstdint>

namespace Engine {

// A set of the 32 layers, one bit per layer (bit n is layer n).
//
//   LayerMask ground = LayerMask::Of(Layers::NameToLayer("Water")) | LayerMask::Of(0);
//   if (mask.Contains(object.GetLayer())) ...
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    // The one layer; an index outside 0 to 31 (such as the -1 of an undefined name) gives Nothing.
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask{1u << layer} : Nothing();
    }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits & (1u << layer)) != 0; }
    constexpr bool IsEmpty() const { return bits == 0; }

    friend constexpr LayerMask operator|(LayerMask a, LayerMask b) { return {a.bits | b.bits}; }
    friend constexpr LayerMask operator&(LayerMask a, LayerMask b) { return {a.bits & b.bits}; }
    friend constexpr LayerMask operator~(LayerMask a) { return {~a.bits}; }
    friend constexpr bool operator==(LayerMask a, LayerMask b) = default;
};

}  // namespace Engine
