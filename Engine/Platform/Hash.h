#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// Hashes that stay the same on every run and every machine, for seeds and keys that persist.
class Hash {
public:
    // 32-bit FNV-1a over the UTF-8 bytes of text.
    static std::uint32_t Text(std::string_view text);
};

}  // namespace Engine
