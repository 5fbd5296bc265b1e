/*
 * Mixes the text into a 32-bit value byte by byte; empty text returns the offset basis itself.
 */
#include "Engine/Platform/Hash.h"

namespace Engine {

std::uint32_t Hash::Text(std::string_view text) {
    constexpr std::uint32_t OffsetBasis = 2166136261u;
    constexpr std::uint32_t Prime = 16777619u;
    std::uint32_t hash = OffsetBasis;
    for (const char c : text) {
        // Where char is signed, a byte above 0x7F would otherwise sign-extend into the upper bits.
        hash ^= static_cast<unsigned char>(c);
        hash *= Prime;
    }
    return hash;
}

}  // namespace Engine
