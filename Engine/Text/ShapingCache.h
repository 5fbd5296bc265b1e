#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Text/PreparedText.h"

namespace Engine {

// The texts one face has shaped, by their raw string (tags included). Bounded in two generations:
// when the current one is full it becomes the previous one and the older is dropped; a text found
// in the previous one moves back. So a working set below Capacity stays shaped, and a stream of
// ever new texts holds at most twice Capacity.
class ShapingCache {
public:
    static constexpr std::size_t Capacity = 16384;

    // The prepared text, shaped now when it is not held. The reference lasts until the next call.
    const PreparedText& Get(std::string_view text, const Font& font) {
        if (const auto it = current_.find(text); it != current_.end()) return *it->second;
        std::unique_ptr<const PreparedText> prepared;
        if (const auto it = previous_.find(text); it != previous_.end()) {
            prepared = std::move(it->second);
            previous_.erase(it);
        } else {
            prepared = std::make_unique<const PreparedText>(PreparedText::Prepare(text, font));
        }
        if (current_.size() >= Capacity) {
            previous_ = std::move(current_);
            current_.clear();
        }
        return *current_.emplace(std::string(text), std::move(prepared)).first->second;
    }
    void Clear() {
        current_.clear();
        previous_.clear();
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Map = std::unordered_map<std::string, std::unique_ptr<const PreparedText>, Hash, std::equal_to<>>;
    Map current_;
    Map previous_;
};

}  // namespace Engine
