/*
 * Stores a text either inside the object's 24 bytes or in a reference-counted heap block, with the
 * last byte telling which. Copies of a long text add a reference, moves hand it over, and Release
 * frees the block when the last one goes.
 */
#include "DataViz/Data/SharedText.h"

#include <new>
#include <ostream>

namespace DataViz::Data {

SharedText::Block* SharedText::MakeBlock(std::string_view text) {
    // One allocation holds the count and the characters, which begin right behind it.
    Block* block = new (::operator new(sizeof(Block) + text.size())) Block;
    block->references.store(1, std::memory_order_relaxed);
    std::memcpy(block->Chars(), text.data(), text.size());
    return block;
}

SharedText::SharedText(std::string_view text) {
    // Up to 23 bytes fit before the tag; 24 need a block.
    if (text.size() <= TagIndex) {
        if (!text.empty()) std::memcpy(raw_, text.data(), text.size());
        raw_[TagIndex] = static_cast<unsigned char>(text.size());
        return;
    }
    const Heap heap{MakeBlock(text), text.size()};
    std::memcpy(raw_, &heap, sizeof heap);
    raw_[TagIndex] = HeapTag;
}

SharedText::SharedText(const SharedText& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    // Relaxed order suffices because the source's own reference keeps the block alive.
    if (!IsInline()) HeapPart().block->references.fetch_add(1, std::memory_order_relaxed);
}

SharedText::SharedText(SharedText&& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    // The source becomes an empty inline text, so its destructor releases nothing.
    other.raw_[TagIndex] = 0;
}

SharedText& SharedText::operator=(const SharedText& other) noexcept {
    if (this != &other) {
        SharedText copy(other);
        *this = std::move(copy);
    }
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept {
    if (this != &other) {
        Release();
        std::memcpy(raw_, other.raw_, sizeof raw_);
        other.raw_[TagIndex] = 0;
    }
    return *this;
}

void SharedText::Release() noexcept {
    if (IsInline()) return;
    Block* block = HeapPart().block;
    // fetch_sub returns the earlier count, so 1 means this was the last reference. Acquire-release
    // order makes other threads' use of the block finish before it is freed.
    if (block->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block->~Block();
        ::operator delete(block);
    }
    raw_[TagIndex] = 0;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.View(); }

}  // namespace DataViz::Data
