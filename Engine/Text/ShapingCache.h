#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Text/PreparedText.h"
#include "Engine/Text/ShapedTextTable.h"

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
        return Get(text, ShapedTextTable::Hash(text), font);
    }
    // The text's width (em) and lines unwrapped: Get(text).width and .lines. A short text measured
    // again reads only its slot.
    ShapedTextTable::Extent Measure(std::string_view text, const Font& font) {
        const std::size_t hash = ShapedTextTable::Hash(text);
        if (const auto* extent = current_.FindExtent(text, hash)) return *extent;
        const PreparedText& prepared = Get(text, hash, font);
        return {prepared.width, prepared.lines};
    }
    // Brings the text's slot toward the processor ahead of a Measure or Get of it.
    void Prefetch(std::string_view text) const { current_.Prefetch(ShapedTextTable::Hash(text)); }
    void Clear() {
        current_.Clear();
        previous_.Clear();
        oversized_.reset();
        currentBytes_ = previousBytes_ = 0;
    }

    // What it holds: the texts and their shaping, roughly, in bytes.
    std::size_t Bytes() const { return currentBytes_ + previousBytes_; }
    // Whether the text is held, shaped.
    bool Holds(std::string_view text) const {
        const std::size_t hash = ShapedTextTable::Hash(text);
        return current_.Find(text, hash) != nullptr || previous_.Find(text, hash) != nullptr;
    }

private:
    // An entry's allocation and its slots (at most half of them filled), beyond the text and the
    // shaping.
    static constexpr std::size_t EntryBytes = sizeof(ShapedTextTable::Entry) + 2 * ShapedTextTable::SlotBytes;

    const PreparedText& Get(std::string_view text, std::size_t hash, const Font& font) {
        if (const auto* held = current_.Find(text, hash)) return held->prepared;
        std::unique_ptr<ShapedTextTable::Entry> entry = previous_.Take(text, hash);
        if (entry) {
            previousBytes_ -= entry->bytes;
        } else {
            entry = std::make_unique<ShapedTextTable::Entry>(
                ShapedTextTable::Entry{std::string(text), PreparedText::Prepare(text, font), 0});
            entry->bytes = entry->prepared.Bytes() + text.size() + EntryBytes;
        }
        if (entry->bytes > CapacityBytes) {
            oversized_ = std::move(entry);
            return oversized_->prepared;
        }
        if (currentBytes_ + entry->bytes > CapacityBytes) {
            previous_ = std::move(current_);
            previousBytes_ = currentBytes_;
            current_.Clear();
            currentBytes_ = 0;
        }
        currentBytes_ += entry->bytes;
        return current_.Add(hash, std::move(entry)).prepared;
    }

    ShapedTextTable current_;
    ShapedTextTable previous_;
    std::size_t currentBytes_ = 0;
    std::size_t previousBytes_ = 0;
    std::unique_ptr<ShapedTextTable::Entry> oversized_;
};

}  // namespace Engine
