#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Text/PreparedText.h"

namespace Engine {

// Shaped texts by their raw string, in one open-addressed table. Each slot is one cache line: the
// text's hash, its entry, the text itself when it is short (up to KeyBytes bytes) and the text's
// unwrapped extent. So measuring a short text held here reads one slot and no entry; a full look-up
// reads the entry only once its slot matched. Entries are allocated one by one, so what Find hands
// out stays where it is while the table grows. The caller hashes once (Hash) and passes the hash
// along.
class ShapedTextTable {
public:
    struct Entry {
        std::string text;
        PreparedText prepared;
        std::size_t bytes = 0;
    };
    // A text's prepared width (em) and lines, without wrapping.
    struct Extent {
        float width = 0;
        float lines = 0;
        bool operator==(const Extent&) const = default;
    };

    static std::size_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

    Entry* Find(std::string_view text, std::size_t hash) const {
        const std::size_t at = IndexOf(text, hash);
        return at == None ? nullptr : slots_[at].entry.get();
    }
    // The held text's extent, as its entry's prepared width and lines; none when it is not held.
    const Extent* FindExtent(std::string_view text, std::size_t hash) const {
        const std::size_t at = IndexOf(text, hash);
        return at == None ? nullptr : &slots_[at].extent;
    }

    // Asks the processor for the slot where a look-up of the hash starts, ahead of the look-up; reads
    // nothing.
    void Prefetch(std::size_t hash) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[hash & Mask()]);
    }

    // The entry, out of the table; none when it is not held. The entries after it in its run move
    // back, so no look-up ever walks over a hole.
    std::unique_ptr<Entry> Take(std::string_view text, std::size_t hash) {
        std::size_t hole = IndexOf(text, hash);
        if (hole == None) return nullptr;
        std::unique_ptr<Entry> taken = std::move(slots_[hole].entry);
        --count_;
        for (std::size_t next = (hole + 1) & Mask(); slots_[next].entry; next = (next + 1) & Mask()) {
            const std::size_t home = slots_[next].hash & Mask();
            // An entry moves into the hole when the hole lies between its home and where it is.
            if (((next - home) & Mask()) >= ((next - hole) & Mask())) {
                slots_[hole] = std::move(slots_[next]);
                hole = next;
            }
        }
        return taken;
    }

    // Adds an entry whose text is not held yet. Its text and preparation stay as they are while held.
    Entry& Add(std::size_t hash, std::unique_ptr<Entry> entry) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        ++count_;
        return Place(Slot(hash, std::move(entry)));
    }

    std::size_t Count() const { return count_; }
    void Clear() {
        slots_.clear();
        count_ = 0;
    }

    // What one slot takes; a table is at least twice as many slots as entries.
    static constexpr std::size_t SlotBytes = 64;

private:
    // Texts up to this long are kept in their slot as well as in their entry.
    static constexpr std::size_t KeyBytes = SlotBytes - 2 * sizeof(void*) - sizeof(Extent) - 1;
    static constexpr std::uint8_t LongKey = 0xFF;

    struct alignas(SlotBytes) Slot {
        std::size_t hash = 0;
        std::unique_ptr<Entry> entry;
        Extent extent;
        // The text's length when the slot holds it, LongKey when only the entry does.
        std::uint8_t keyLength = LongKey;
        char key[KeyBytes] = {};

        Slot() = default;
        Slot(std::size_t textHash, std::unique_ptr<Entry> held)
            : hash(textHash), entry(std::move(held)), extent{entry->prepared.width, entry->prepared.lines} {
            if (entry->text.size() > KeyBytes) return;
            keyLength = static_cast<std::uint8_t>(entry->text.size());
            std::memcpy(key, entry->text.data(), entry->text.size());
        }
        bool Holds(std::string_view text) const {
            if (keyLength == LongKey) return entry->text == text;
            return text.size() == keyLength && std::memcmp(key, text.data(), keyLength) == 0;
        }
    };
    static_assert(sizeof(Slot) == SlotBytes && KeyBytes < LongKey);

    static constexpr std::size_t None = ~std::size_t{0};

    std::size_t Mask() const { return slots_.size() - 1; }

    std::size_t IndexOf(std::string_view text, std::size_t hash) const {
        if (slots_.empty()) return None;
        for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const Slot& slot = slots_[i];
            if (!slot.entry) return None;
            if (slot.hash == hash && slot.Holds(text)) return i;
        }
    }

    Entry& Place(Slot slot) {
        std::size_t i = slot.hash & Mask();
        while (slots_[i].entry) i = (i + 1) & Mask();
        slots_[i] = std::move(slot);
        return *slots_[i].entry;
    }

    void Grow() {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots_.empty() ? 16 : slots_.size() * 2));
        for (Slot& slot : old) {
            if (slot.entry) Place(std::move(slot));
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace Engine
