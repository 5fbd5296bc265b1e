#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Engine/Text/PreparedText.h"

namespace Engine {

// The texts one face has shaped, by their raw string (tags included). Bounded by the bytes it holds,
// in two generations: when the current one is full it becomes the previous one and the older is
// dropped; a text found in the previous one moves back. So a working set below CapacityBytes stays
// shaped (the labels of the largest chart: 10,000 short labels take a few megabytes), and a stream
// of ever new texts holds at most twice CapacityBytes, however long each text is. A text larger than
// a generation is shaped and handed out but not kept.
class ShapingCache {
public:
    static constexpr std::size_t CapacityBytes = std::size_t{16} << 20;

    // The prepared text, shaped now when it is not held. The reference lasts until the next call.
    const PreparedText& Get(std::string_view text, const Font& font) {
        if (const auto it = current_.find(text); it != current_.end()) return *it->second.prepared;
        Entry entry;
        if (const auto it = previous_.find(text); it != previous_.end()) {
            entry = std::move(it->second);
            previousBytes_ -= entry.bytes;
            previous_.erase(it);
        } else {
            entry.prepared = std::make_unique<const PreparedText>(PreparedText::Prepare(text, font));
            entry.bytes = entry.prepared->Bytes() + text.size() + NodeBytes;
        }
        if (entry.bytes > CapacityBytes) {
            oversized_ = std::move(entry.prepared);
            return *oversized_;
        }
        if (currentBytes_ + entry.bytes > CapacityBytes) {
            previous_ = std::move(current_);
            previousBytes_ = currentBytes_;
            current_.clear();
            currentBytes_ = 0;
        }
        currentBytes_ += entry.bytes;
        return *current_.emplace(std::string(text), std::move(entry)).first->second.prepared;
    }
    void Clear() {
        current_.clear();
        previous_.clear();
        oversized_.reset();
        currentBytes_ = previousBytes_ = 0;
    }

    // What it holds: the texts and their shaping, roughly, in bytes.
    std::size_t Bytes() const { return currentBytes_ + previousBytes_; }
    // Whether the text is held, shaped.
    bool Holds(std::string_view text) const { return current_.contains(text) || previous_.contains(text); }

private:
    // A map node and its bucket, beyond the key and the shaping.
    static constexpr std::size_t NodeBytes = 64;

    struct Entry {
        std::unique_ptr<const PreparedText> prepared;
        std::size_t bytes = 0;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Map = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
    Map current_;
    Map previous_;
    std::size_t currentBytes_ = 0;
    std::size_t previousBytes_ = 0;
    std::unique_ptr<const PreparedText> oversized_;
};

}  // namespace Engine
